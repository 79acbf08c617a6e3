#pragma once

#include "ObjectPropertyView.h"

namespace PropertyView {

// The rows of each material of the selected objects, one group per material. Objects made of
// different materials show nothing.
class ObjectMaterialsView final : public ObjectPropertyView
{
    Q_OBJECT

public:
    explicit ObjectMaterialsView(QWidget *parent = nullptr);

protected:
    boost::optional<GroupMap>
    buildProperties(const std::vector<Tolvo::IModelObjectPtr> &objects) override;
};

} // namespace PropertyView
