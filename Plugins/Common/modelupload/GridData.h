#pragma once

#include "GeometryKeys.h"

#include <Tolvo.h>

#include <cstddef>
#include <vector>

// One grid as the geometry writer keys it: the grid and its vertex positions, texture
// coordinates and normals, each list at the host's indices. Two records are the same key when
// their positions are equal item by item; texture coordinates and normals take no part.
struct GridData
{
    // Reads the grid's lists from the host, each from its last item to its first.
    static GridData read(Tolvo::IGridPtr grid);

    Tolvo::IGridPtr grid;
    std::vector<GeometryKeys::Position> positions;
    std::vector<GeometryKeys::TextureCoordinate> textureCoordinates;
    std::vector<GeometryKeys::Normal> normals;
};

struct GridDataHash
{
    std::size_t operator()(const GridData &data) const;
};

struct GridDataEqual
{
    bool operator()(const GridData &left, const GridData &right) const;
};
