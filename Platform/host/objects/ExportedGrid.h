/*
 * Declares the IGrid view of a single grid that lives inside a shared geometry snapshot.
 */
#pragma once

#include "SnapshotObject.h"

#include <Tolvo.h>

namespace Host {

// One grid of the exported geometry: triangles, vertices, normals, texture coordinates.
class ExportedGrid final : public SnapshotObject<ExportedGrid, Tolvo::IGrid>
{
public:
    // The grid must be part of the given snapshot, since only a reference to it is kept.
    ExportedGrid(std::shared_ptr<HostSession> session,
                 std::shared_ptr<const GeometrySnapshot> snapshot, const Grid &grid);

    HRESULT STDMETHODCALLTYPE get_TriangleCount(LONG *result) override;
    HRESULT STDMETHODCALLTYPE raw_GetTriangle(LONG index, Tolvo::Triangle *result) override;
    HRESULT STDMETHODCALLTYPE get_VertexCount(LONG *result) override;
    HRESULT STDMETHODCALLTYPE raw_GetVertex(LONG index, Tolvo::Vector3F *result) override;
    HRESULT STDMETHODCALLTYPE get_NormalCount(LONG *result) override;
    HRESULT STDMETHODCALLTYPE raw_GetNormal(LONG index, Tolvo::Vector3F *result) override;
    HRESULT STDMETHODCALLTYPE get_TextureCoordinateCount(LONG *result) override;
    HRESULT STDMETHODCALLTYPE raw_GetTextureCoordinate(LONG index,
                                                       Tolvo::Vector2F *result) override;

private:
    // A reference, not a copy: it stays valid as long as the snapshot that this object shares
    // through its base.
    const Grid &m_grid; // inside the snapshot
};

} // namespace Host
