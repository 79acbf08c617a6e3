/*
 * Maps an object's host type index to a builder. It tests the level index first, then the room
 * index, then the three layered indices; every other recognised index gets the single-layered
 * builder.
 */
#include "ObjectPropertyViewBuilderFactory.h"

#include "LevelPropertyViewBuilder.h"
#include "MultiLayeredMaterialObjectPropertyViewBuilder.h"
#include "RoomPropertyViewBuilder.h"
#include "SingleLayeredMaterialObjectPropertyViewBuilder.h"

#include <ObjectTypeIndex.h>

namespace PropertyBuilder {
namespace {

constexpr int levelTypeIndex = 0;
constexpr int roomTypeIndex = 12;

bool isLayeredType(int typeIndex)
{
    return typeIndex == 1 || typeIndex == 2 || typeIndex == 5;
}

} // namespace

std::unique_ptr<ObjectPropertyViewBuilder>
ObjectPropertyViewBuilderFactory::createBuilder(Tolvo::IModelObjectPtr object) const
{
    if (!object)
        return nullptr;
    // Null comes back here only when objectTypeIndex does not recognise the type; every recognised
    // index gets some builder.
    const boost::optional<int> typeIndex = objectTypeIndex(object->GetObjectType());
    if (!typeIndex)
        return nullptr;
    if (*typeIndex == levelTypeIndex)
        return std::make_unique<LevelPropertyViewBuilder>();
    if (*typeIndex == roomTypeIndex)
        return std::make_unique<RoomPropertyViewBuilder>();
    if (isLayeredType(*typeIndex))
        return std::make_unique<MultiLayeredMaterialObjectPropertyViewBuilder>();
    return std::make_unique<SingleLayeredMaterialObjectPropertyViewBuilder>();
}

} // namespace PropertyBuilder
