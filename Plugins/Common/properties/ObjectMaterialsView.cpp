/*
 * Shows the rows of each material for a selection. A material map is built for each object, and
 * nothing is shown unless every object has the same material names. Each material's rows are then
 * folded across the objects with mergeProperties.
 */
#include "ObjectMaterialsView.h"

#include "MergeProperties.h"

namespace PropertyView {

namespace {

bool sameMaterials(const PropertyBuilder::MaterialPropertyMap &first,
                   const PropertyBuilder::MaterialPropertyMap &other)
{
    // Equal size plus every name of other being found in first means the two name sets are equal;
    // the rows themselves are not compared.
    if (other.size() != first.size())
        return false;
    for (const auto &material : other) {
        if (first.count(material.first) == 0)
            return false;
    }
    return true;
}

} // namespace

ObjectMaterialsView::ObjectMaterialsView(QWidget *parent)
    : ObjectPropertyView(parent)
{}

boost::optional<ObjectPropertyView::GroupMap>
ObjectMaterialsView::buildProperties(const std::vector<Tolvo::IModelObjectPtr> &objects)
{
    const auto builder = builderFor(objects);
    if (!builder)
        return boost::none;
    std::vector<PropertyBuilder::MaterialPropertyMap> maps;
    for (const Tolvo::IModelObjectPtr &object : objects) {
        maps.push_back(builder->materialProperties(object));
        // Each new map is checked against the first one, so a single object with a different set
        // makes the view show nothing.
        if (!sameMaterials(maps.front(), maps.back()))
            return boost::none;
    }

    // Folding starts from the first map and merges it with itself as well, which changes no
    // values. at() cannot miss, because every map has the same names.
    GroupMap folded = maps.front();
    for (const PropertyBuilder::MaterialPropertyMap &map : maps) {
        for (auto &[material, rows] : folded)
            rows = PropertyBuilder::mergeProperties(rows, map.at(material));
    }
    return folded;
}

} // namespace PropertyView
