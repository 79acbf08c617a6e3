#include "GridData.h"

#include <boost/functional/hash.hpp>

#include <algorithm>

namespace {

// Reads `count` values through `get`, from the last index to the first, into their indices.
template<typename Value, typename Get>
std::vector<Value> readBackwards(LONG count, Get get)
{
    std::vector<Value> values(static_cast<std::size_t>(std::max<LONG>(count, 0)));
    for (LONG index = count - 1; index >= 0; --index)
        values[static_cast<std::size_t>(index)] = get(index);
    return values;
}

} // namespace

GridData GridData::read(Tolvo::IGridPtr grid)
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
    data.grid = std::move(grid);
    return data;
}

std::size_t GridDataHash::operator()(const GridData &data) const
{
    std::size_t seed = 0;
    for (const GeometryKeys::Position &position : data.positions)
        boost::hash_combine(seed, GeometryKeys::FloatsHash()(position));
    return seed;
}

bool GridDataEqual::operator()(const GridData &left, const GridData &right) const
{
    return left.positions.size() == right.positions.size() &&
           std::equal(left.positions.begin(), left.positions.end(), right.positions.begin(),
                      GeometryKeys::FloatsEqual());
}
