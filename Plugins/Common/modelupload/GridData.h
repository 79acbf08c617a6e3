#pragma once

#include "GeometryKeys.h"

#include <Tolvo.h>

#include <array>
#include <cstdint>
#include <vector>

// One grid as the host gives it, read whole in one go: its vertex positions, texture coordinates
// and normals at the host's indices, and its triangles as three indices into those lists.
struct GridData
{
    using Triangle = std::array<std::int32_t, 3>;

    // Reads the lists from the host (each from its last item to its first), then the triangles.
    static GridData read(const Tolvo::IGridPtr &grid);

    // Triangles carry texture and normal numbers when the grid has both for every vertex.
    bool hasFullCorners() const
    {
        return normals.size() == positions.size() && textureCoordinates.size() == positions.size();
    }
    // Every triangle refers to vertices that the grid has.
    bool trianglesInRange() const;
    // Every position, texture coordinate and normal is a finite number: no reader of OBJ text
    // takes "nan" or "inf".
    bool coordinatesFinite() const;

    std::vector<GeometryKeys::Position> positions;
    std::vector<GeometryKeys::TextureCoordinate> textureCoordinates;
    std::vector<GeometryKeys::Normal> normals;
    std::vector<Triangle> triangles;
};
