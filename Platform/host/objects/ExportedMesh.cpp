/*
 * Exposes one mesh of a snapshot as its grid count and a getter that wraps the chosen grid in a
 * new ExportedGrid.
 */
#include "ExportedMesh.h"

#include "ExportedGrid.h"

namespace Host {

ExportedMesh::ExportedMesh(std::shared_ptr<HostSession> session,
                           std::shared_ptr<const GeometrySnapshot> snapshot, const Mesh &mesh)
    : SnapshotObject(std::move(session), std::move(snapshot))
    , m_mesh(mesh)
{}

HRESULT ExportedMesh::get_GridCount(LONG *result)
{
    return getValue<Tolvo::IMesh>("IMesh::GetGridCount", result,
                                  [this] { return static_cast<LONG>(m_mesh.grids.size()); });
}

HRESULT ExportedMesh::raw_GetGrid(LONG index, Tolvo::IGrid **result)
{
    return getObject<Tolvo::IMesh>("IMesh::GetGrid", result, [&] {
        const Grid &grid = m_mesh.grids[checkedIndex(index, m_mesh.grids.size())];
        // The same snapshot is handed down, so the new grid's reference into it stays valid after
        // this mesh is released.
        return ExportedGrid::create(sharedSession(), snapshot(), grid)
            ->newReferenceAs<Tolvo::IGrid>();
    });
}

} // namespace Host
