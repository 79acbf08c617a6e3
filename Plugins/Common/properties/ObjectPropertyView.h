#pragma once

#include "MaterialPropertyMap.h"
#include "ObjectPropertyViewBuilder.h"
#include "PropertyNameLess.h"

#include <QtTreePropertyBrowser.h>
#include <Tolvo.h>

#include <boost/optional.hpp>

#include <memory>
#include <set>
#include <vector>

class QtGroupPropertyManager;
class QtIntPropertyManager;
class QtStringPropertyManager;

namespace PropertyView {

// A read-only panel of the selected host objects' rows: resolves the ids to objects of one
// type, has the concrete panel build titled groups of rows and shows them under bold group
// rows, or in view mode 1 as one flat list ordered by caption. Rows with a caption already
// shown in the same list are left out.
class ObjectPropertyView : public QtTreePropertyBrowser
{
    Q_OBJECT

public:
    void setObjects(const std::vector<TolvoObjectId> &objectIds);
    void setViewMode(int mode);

protected:
    // Group title to rows.
    using GroupMap = PropertyBuilder::MaterialPropertyMap;

    explicit ObjectPropertyView(QWidget *parent);

    // The groups to show for the objects, all of one type; nothing leaves the panel empty.
    virtual boost::optional<GroupMap>
    buildProperties(const std::vector<Tolvo::IModelObjectPtr> &objects) = 0;

    // The builder that serves all the objects: that of the first one. Logs and gives null when
    // there are no objects or their type has no builder.
    static std::unique_ptr<PropertyBuilder::ObjectPropertyViewBuilder>
    builderFor(const std::vector<Tolvo::IModelObjectPtr> &objects);

private:
    using PropertySet = std::set<QtProperty *, PropertyNameLess>;

    void rebuild();
    void clearProperties();
    std::vector<Tolvo::IModelObjectPtr> resolveObjects() const;
    void fillGrouped(const GroupMap &groups);
    void fillFlat(const GroupMap &groups);
    void addToSet(const PropertyBuilder::PropertyRecordList &rows, PropertySet &properties);
    QtProperty *createProperty(const PropertyBuilder::PropertyRecord &row);

    QtGroupPropertyManager *const m_groupManager;
    QtIntPropertyManager *const m_intManager;
    // Rows holding a double go to the numeric manager, every other row to the text manager.
    QtStringPropertyManager *const m_numberManager;
    QtStringPropertyManager *const m_textManager;
    QtStringPropertyManager *const m_editableNumberManager;
    QtStringPropertyManager *const m_editableTextManager;
    std::vector<TolvoObjectId> m_objectIds;
    int m_viewMode = 0;
};

} // namespace PropertyView
