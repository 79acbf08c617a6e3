/*
 * Lists the snapshot's grids. The count is the size of gridItems, and Get wraps the grid at an
 * index in a new GridItem that shares the same snapshot, so the items always match the count.
 */
#include "GridItemCollection.h"

#include "GridItem.h"

namespace Host {

GridItemCollection::GridItemCollection(std::shared_ptr<HostSession> session,
                                       std::shared_ptr<const GeometrySnapshot> snapshot)
    : SnapshotObject(std::move(session), std::move(snapshot))
{}

HRESULT GridItemCollection::get_Count(LONG *result)
{
    return getValue<Tolvo::IGridItemCollection>("IGridItemCollection::GetCount", result, [this] {
        return static_cast<LONG>(snapshot()->gridItems.size());
    });
}

HRESULT GridItemCollection::raw_Get(LONG index, Tolvo::IGridItem **result)
{
    return getObject<Tolvo::IGridItemCollection>("IGridItemCollection::Get", result, [&] {
        // The index goes through checkedIndex, with the current count, before the vector is
        // subscripted.
        const Grid &grid =
            *snapshot()->gridItems[checkedIndex(index, snapshot()->gridItems.size())];
        return GridItem::create(sharedSession(), snapshot(), grid)
            ->newReferenceAs<Tolvo::IGridItem>();
    });
}

} // namespace Host
