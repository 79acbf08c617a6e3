#pragma once

#include "SnapshotObject.h"

#include <Tolvo.h>

namespace Host {

// One mesh of an exported object: its grids.
class ExportedMesh final : public SnapshotObject<ExportedMesh, Tolvo::IMesh>
{
public:
    ExportedMesh(std::shared_ptr<HostSession> session,
                 std::shared_ptr<const GeometrySnapshot> snapshot, const Mesh &mesh);

    HRESULT STDMETHODCALLTYPE get_GridCount(LONG *result) override;
    HRESULT STDMETHODCALLTYPE raw_GetGrid(LONG index, Tolvo::IGrid **result) override;

private:
    const Mesh &m_mesh; // inside the snapshot
};

} // namespace Host
