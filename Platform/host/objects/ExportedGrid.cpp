/*
 * Exposes one grid of a geometry snapshot through IGrid. Each count is the size of the matching
 * vector, and each indexed getter passes the index through checkedIndex against that same size
 * before subscripting. Nothing is copied up front: every getter reads the referenced grid inside
 * the snapshot when it is called.
 */
#include "ExportedGrid.h"

namespace Host {
namespace {

// Copies the three floats of a stored vertex or normal into the interface's vector struct, in
// their stored order.
Tolvo::Vector3F vector3(const std::array<float, 3> &value)
{
    return {value[0], value[1], value[2]};
}

} // namespace

ExportedGrid::ExportedGrid(std::shared_ptr<HostSession> session,
                           std::shared_ptr<const GeometrySnapshot> snapshot, const Grid &grid)
    : SnapshotObject(std::move(session), std::move(snapshot))
    , m_grid(grid)
{}

HRESULT ExportedGrid::get_TriangleCount(LONG *result)
{
    // Sizes are narrowed to LONG, the count type of the interface.
    return getValue<Tolvo::IGrid>("IGrid::GetTriangleCount", result,
                                  [this] { return static_cast<LONG>(m_grid.triangles.size()); });
}

HRESULT ExportedGrid::raw_GetTriangle(LONG index, Tolvo::Triangle *result)
{
    return getValue<Tolvo::IGrid>("IGrid::GetTriangle", result, [&] {
        // A triangle is three stored corner values, returned in their stored order.
        const auto &corners = m_grid.triangles[checkedIndex(index, m_grid.triangles.size())];
        return Tolvo::Triangle{corners[0], corners[1], corners[2]};
    });
}

HRESULT ExportedGrid::get_VertexCount(LONG *result)
{
    return getValue<Tolvo::IGrid>("IGrid::GetVertexCount", result,
                                  [this] { return static_cast<LONG>(m_grid.vertices.size()); });
}

HRESULT ExportedGrid::raw_GetVertex(LONG index, Tolvo::Vector3F *result)
{
    return getValue<Tolvo::IGrid>("IGrid::GetVertex", result, [&] {
        return vector3(m_grid.vertices[checkedIndex(index, m_grid.vertices.size())]);
    });
}

HRESULT ExportedGrid::get_NormalCount(LONG *result)
{
    return getValue<Tolvo::IGrid>("IGrid::GetNormalCount", result,
                                  [this] { return static_cast<LONG>(m_grid.normals.size()); });
}

HRESULT ExportedGrid::raw_GetNormal(LONG index, Tolvo::Vector3F *result)
{
    return getValue<Tolvo::IGrid>("IGrid::GetNormal", result, [&] {
        return vector3(m_grid.normals[checkedIndex(index, m_grid.normals.size())]);
    });
}

HRESULT ExportedGrid::get_TextureCoordinateCount(LONG *result)
{
    return getValue<Tolvo::IGrid>("IGrid::GetTextureCoordinateCount", result, [this] {
        return static_cast<LONG>(m_grid.textureCoordinates.size());
    });
}

HRESULT ExportedGrid::raw_GetTextureCoordinate(LONG index, Tolvo::Vector2F *result)
{
    return getValue<Tolvo::IGrid>("IGrid::GetTextureCoordinate", result, [&] {
        // Texture coordinates have two components, unlike vertices and normals, so they are
        // converted inline.
        const auto &value =
            m_grid.textureCoordinates[checkedIndex(index, m_grid.textureCoordinates.size())];
        return Tolvo::Vector2F{value[0], value[1]};
    });
}

} // namespace Host
