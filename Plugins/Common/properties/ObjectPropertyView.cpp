/*
 * Base tree property browser for the panels. setObjects and setViewMode store their state and call
 * rebuild. rebuild clears every manager, resolves the stored ids to live objects of one type, asks
 * the subclass's buildProperties for titled row groups, and shows them either grouped or flat.
 * Rows with double values go to the number manager and all other rows to the text manager. A host
 * failure during a rebuild leaves the panel empty.
 */
#include "ObjectPropertyView.h"

#include "ObjectPropertyViewBuilderFactory.h"

#include <HostApplication.h>
#include <PluginFunctors.h>
#include <PluginLog.h>
#include <QtGroupPropertyManager.h>
#include <QtIntPropertyManager.h>
#include <QtLineEditFactory.h>
#include <QtSpinBoxFactory.h>
#include <QtStringPropertyManager.h>

#include <QMetaType>

#include <exception>

namespace PropertyView {

namespace {

// Numbers shown in the panels: fixed form, at most six decimals, no trailing zeros.
constexpr int numberPrecision = 6;
constexpr int editableNumberPrecision = 15;
// The view mode that selects the flat list; any other value gives the grouped tree.
constexpr int flatViewMode = 1;

} // namespace

// Every manager and factory is parented to the view, so Qt deletes them together with it.
ObjectPropertyView::ObjectPropertyView(QWidget *parent)
    : QtTreePropertyBrowser(translate, parent)
    , m_groupManager(new QtGroupPropertyManager(this))
    , m_intManager(new QtIntPropertyManager(this))
    , m_numberManager(new QtStringPropertyManager(this, numberPrecision, false))
    , m_textManager(new QtStringPropertyManager(this))
    , m_editableNumberManager(new QtStringPropertyManager(this, editableNumberPrecision, true))
    , m_editableTextManager(new QtStringPropertyManager(this))
{
    setFactoryForManager(m_intManager, new QtSpinBoxFactory(this, true));
    setFactoryForManager(m_numberManager, new QtLineEditFactory(this, true));
    setFactoryForManager(m_editableNumberManager, new QtLineEditFactory(this, false));
    setFactoryForManager(m_textManager, new QtLineEditFactory(this, true));
    setFactoryForManager(m_editableTextManager, new QtLineEditFactory(this, false));
}

void ObjectPropertyView::setObjects(const std::vector<TolvoObjectId> &objectIds)
{
    // The ids are kept rather than the objects, so each rebuild looks them up afresh.
    m_objectIds = objectIds;
    rebuild();
}

void ObjectPropertyView::setViewMode(int mode)
{
    m_viewMode = mode;
    // A flat list has no rows to expand, so its captions start at the left edge.
    setRootIsDecorated(mode != flatViewMode);
    rebuild();
}

std::unique_ptr<PropertyBuilder::ObjectPropertyViewBuilder>
ObjectPropertyView::builderFor(const std::vector<Tolvo::IModelObjectPtr> &objects)
{
    // Input is empty when resolveObjects found mixed types or no live object.
    if (objects.empty()) {
        qCDebug(pluginVorinLog, "Objects with different type selected");
        return nullptr;
    }
    // The builder is chosen from the first object alone, which works because resolveObjects has
    // already made sure every object is of one type.
    auto builder =
        PropertyBuilder::ObjectPropertyViewBuilderFactory().createBuilder(objects.front());
    // A null builder is passed back unchanged, and the subclasses then return none.
    if (!builder)
        qCWarning(pluginVorinLog, "Unknown to \"Property Builder\" object selected");
    return builder;
}

void ObjectPropertyView::rebuild()
{
    // Clearing comes first, so every early return below leaves an empty panel rather than stale
    // rows.
    clearProperties();
    boost::optional<GroupMap> groups;
    try {
        // resolveObjects runs inside the try as well, because its host calls can also throw.
        groups = buildProperties(resolveObjects());
    } catch (const std::exception &) {
        // A failed host call, already logged by the COM error handler: the panel stays empty
        // rather than letting the exception into Qt's event handling.
        return;
    }
    // none means the subclass chose to show nothing, for example for objects with different
    // material sets.
    if (!groups)
        return;
    if (m_viewMode == flatViewMode)
        fillFlat(*groups);
    else
        fillGrouped(*groups);
}

void ObjectPropertyView::clearProperties()
{
    m_intManager->clear();
    m_numberManager->clear();
    m_editableNumberManager->clear();
    m_textManager->clear();
    m_editableTextManager->clear();
    m_groupManager->clear();
}

// The selected objects that still exist; none unless all are of one type.
std::vector<Tolvo::IModelObjectPtr> ObjectPropertyView::resolveObjects() const
{
    if (m_objectIds.empty())
        return {};
    const Tolvo::IModelObjectCollectionPtr collection =
        hostApplication()->GetProject()->GetModel()->GetObjects();
    std::vector<Tolvo::IModelObjectPtr> objects;
    for (const TolvoObjectId id : m_objectIds) {
        // An id whose lookup gives a null pointer is skipped, and the other ids still resolve.
        if (Tolvo::IModelObjectPtr object = collection->GetById(id))
            objects.push_back(object);
    }
    if (objects.empty())
        return {};
    // For example, three resolved objects of which one has another type give an empty list, so
    // nothing is shown.
    const GUID type = objects.front()->GetObjectType();
    for (const Tolvo::IModelObjectPtr &object : objects) {
        if (object->GetObjectType() != type)
            return {};
    }
    return objects;
}

void ObjectPropertyView::fillGrouped(const GroupMap &groups)
{
    for (const auto &[title, rows] : groups) {
        PropertySet properties;
        addToSet(rows, properties);
        // A group with no rows gets no title row.
        if (properties.empty())
            continue;
        QtProperty *const group = m_groupManager->addProperty(title);
        group->setBold(true);
        for (QtProperty *const property : properties)
            group->addSubProperty(property);
        addProperty(group);
    }
}

void ObjectPropertyView::fillFlat(const GroupMap &groups)
{
    // All groups feed one set, so in flat mode a caption that appears in two groups is shown only
    // once. In grouped mode each group has a set of its own.
    PropertySet properties;
    for (const auto &group : groups)
        addToSet(group.second, properties);
    for (QtProperty *const property : properties)
        addProperty(property);
}

// A property whose caption is already in the set stays unshown in its manager until the next
// rebuild clears it.
void ObjectPropertyView::addToSet(const PropertyBuilder::PropertyRecordList &rows,
                                  PropertySet &properties)
{
    for (const PropertyBuilder::PropertyRecord &row : rows)
        properties.insert(createProperty(row));
}

QtProperty *ObjectPropertyView::createProperty(const PropertyBuilder::PropertyRecord &row)
{
    QtProperty *property = nullptr;
    // Only a QVariant holding a double counts as a number. Integers, 64-bit counts and strings go
    // to the text manager through toString().
    if (row.value.userType() == QMetaType::Double) {
        property = m_numberManager->addProperty(row.caption);
        m_numberManager->setValue(property, row.value.toDouble());
    } else {
        property = m_textManager->addProperty(row.caption);
        m_textManager->setValue(property, row.value.toString());
    }
    // The row id is stored on the property next to its translated caption.
    property->setPropertyId(row.id);
    return property;
}

} // namespace PropertyView
