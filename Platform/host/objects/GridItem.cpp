/*
 * Exposes one grid of a snapshot. get_Grid wraps the referenced grid in a new ExportedGrid that
 * shares the snapshot, which keeps the grid alive. get_Material wraps the grid's colour in a new
 * GridMaterial. Each call creates a fresh object.
 */
#include "GridItem.h"

#include "ExportedGrid.h"
#include "GridMaterial.h"

namespace Host {

GridItem::GridItem(std::shared_ptr<HostSession> session,
                   std::shared_ptr<const GeometrySnapshot> snapshot, const Grid &grid)
    : SnapshotObject(std::move(session), std::move(snapshot))
    , m_grid(grid)
{}

HRESULT GridItem::get_Grid(Tolvo::IGrid **result)
{
    return getObject<Tolvo::IGridItem>("IGridItem::GetGrid", result, [this] {
        return ExportedGrid::create(sharedSession(), snapshot(), m_grid)
            ->newReferenceAs<Tolvo::IGrid>();
    });
}

HRESULT GridItem::get_Material(Tolvo::IGridMaterial **result)
{
    return getObject<Tolvo::IGridItem>("IGridItem::GetMaterial", result, [this] {
        return GridMaterial::create(sharedSession(), m_grid.color)
            ->newReferenceAs<Tolvo::IGridMaterial>();
    });
}

} // namespace Host
