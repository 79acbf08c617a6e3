/*
 * Reads one host grid into plain vectors and checks the copies before export. read fills the
 * positions, texture coordinates and normals through readBackwards, then the triangles in forward
 * order, keeping corner indices exactly as the host gives them. trianglesInRange and
 * coordinatesFinite look only at these copies, so a caller can test a grid and encode it without
 * calling the host again.
 */
#include "GridData.h"

#include <algorithm>
#include <cmath>

namespace {

template<typename Values>
bool allFinite(const Values &values)
{
    return std::all_of(values.begin(), values.end(), [](const auto &value) {
        return std::all_of(value.begin(), value.end(),
                           [](float component) { return std::isfinite(component); });
    });
}

// Reads `count` values through `get`, from the last index to the first, into their indices.
template<typename Value, typename Get>
std::vector<Value> readBackwards(LONG count, Get get)
{
    // A negative count from the host gives an empty list; the loop then starts at count - 1, below
    // zero, and reads nothing. A count of 0 reads nothing either.
    std::vector<Value> values(static_cast<std::size_t>(std::max<LONG>(count, 0)));
    for (LONG index = count - 1; index >= 0; --index)
        values[static_cast<std::size_t>(index)] = get(index);
    return values;
}

} // namespace

GridData GridData::read(const Tolvo::IGridPtr &grid)
{
    GridData data;
    data.positions = readBackwards<GeometryKeys::Position>(grid->GetVertexCount(), [&](LONG index) {
        const Tolvo::Vector3F vertex = grid->GetVertex(index);
        return GeometryKeys::Position{vertex.x, vertex.y, vertex.z};
    });
    data.textureCoordinates = readBackwards<GeometryKeys::TextureCoordinate>(
        grid->GetTextureCoordinateCount(), [&](LONG index) {
            const Tolvo::Vector2F coordinate = grid->GetTextureCoordinate(index);
            return GeometryKeys::TextureCoordinate{coordinate.u, coordinate.v};
        });
    data.normals = readBackwards<GeometryKeys::Normal>(grid->GetNormalCount(), [&](LONG index) {
        const Tolvo::Vector3F normal = grid->GetNormal(index);
        return GeometryKeys::Normal{normal.x, normal.y, normal.z};
    });
    const LONG triangleCount = grid->GetTriangleCount();
    // Same guard against a negative count; corners are stored unchecked, and trianglesInRange
    // tests them later.
    data.triangles.reserve(static_cast<std::size_t>(std::max<LONG>(triangleCount, 0)));
    for (LONG index = 0; index < triangleCount; ++index) {
        const Tolvo::Triangle triangle = grid->GetTriangle(index);
        data.triangles.push_back({triangle.a, triangle.b, triangle.c});
    }
    return data;
}

bool GridData::trianglesInRange() const
{
    // Compared as 64-bit signed numbers, so a negative int32 corner fails the first test instead
    // of wrapping. Example: 3 positions, corners 2 pass, 3 and -1 fail.
    const auto vertexCount = static_cast<std::int64_t>(positions.size());
    // A grid with no triangles passes, as all_of over nothing is true.
    return std::all_of(triangles.begin(), triangles.end(), [&](const Triangle &triangle) {
        return std::all_of(triangle.begin(), triangle.end(), [&](std::int32_t corner) {
            return corner >= 0 && corner < vertexCount;
        });
    });
}

bool GridData::coordinatesFinite() const
{
    // Texture coordinates and normals are tested only when the positions pass; empty lists pass.
    return allFinite(positions) && allFinite(textureCoordinates) && allFinite(normals);
}
