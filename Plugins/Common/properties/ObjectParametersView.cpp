/*
 * Shows the parameter groups for a selection of one type. One builder serves every object, and
 * each object's lists are collected per group and then folded group by group with mergeProperties.
 * A count row for the selected objects is added to the calculated group, and the four groups are
 * keyed by their translated titles.
 */
#include "ObjectParametersView.h"

#include "MergeProperties.h"
#include "PropertyTexts.h"

#include <PluginFunctors.h>

#include <array>

namespace PropertyView {

namespace {

// The lists of one object, in the order of the groups.
enum GroupIndex {
    parametersGroup,
    calculatedGroup,
    propertiesGroup,
    reinforcementGroup,
    // The number of groups. It sizes GroupLists and bounds the fold loop.
    groupCount
};
using GroupLists = std::array<PropertyBuilder::PropertyRecordList, groupCount>;

GroupLists listsOf(const PropertyBuilder::ObjectPropertyViewBuilder &builder,
                   const Tolvo::IModelObjectPtr &object)
{
    GroupLists lists;
    // The properties group is never filled, so it stays empty and fillGrouped leaves it out.
    lists[reinforcementGroup] = builder.reinforcementProperties(object);
    lists[calculatedGroup] = builder.calculatedCharacteristics(object);
    lists[parametersGroup] = builder.objectParameters(object);
    return lists;
}

PropertyBuilder::PropertyRecord countRow(std::size_t objectCount)
{
    // The count is stored as an unsigned 64-bit variant rather than a double, so the view shows it
    // through the text manager; three objects show 3.
    return {PropertyBuilder::Texts::elementsCountId,
            QString::fromUtf8("Количество выбранных объектов"),
            QVariant::fromValue<quint64>(objectCount), PropertyBuilder::Texts::quantityUnit};
}

} // namespace

ObjectParametersView::ObjectParametersView(QWidget *parent)
    : ObjectPropertyView(parent)
{}

boost::optional<ObjectPropertyView::GroupMap>
ObjectParametersView::buildProperties(const std::vector<Tolvo::IModelObjectPtr> &objects)
{
    const auto builder = builderFor(objects);
    if (!builder)
        return boost::none;
    std::vector<GroupLists> listsOfObjects;
    for (const Tolvo::IModelObjectPtr &object : objects)
        listsOfObjects.push_back(listsOf(*builder, object));

    // Seeding with the first object's lists and folding them again leaves them unchanged, so a
    // single object shows its own lists.
    GroupLists folded = listsOfObjects.front();
    for (const GroupLists &lists : listsOfObjects) {
        for (int group = 0; group < groupCount; ++group)
            folded[group] = PropertyBuilder::mergeProperties(folded[group], lists[group]);
    }
    // The row is added after the fold, so the count can never turn into the multi-value marker.
    folded[calculatedGroup].append(countRow(objects.size()));

    GroupMap groups;
    groups.emplace(translate("propertyView", "Object parameters"), folded[parametersGroup]);
    groups.emplace(translate("propertyView", "Calculated characteristics"),
                   folded[calculatedGroup]);
    groups.emplace(translate("propertyView", "Object properties"), folded[propertiesGroup]);
    groups.emplace(translate("propertyView", "reinforcementsCategory"), folded[reinforcementGroup]);
    return groups;
}

} // namespace PropertyView
