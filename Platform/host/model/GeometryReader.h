#pragma once

#include "ModelData.h"

#include <QJsonObject>
#include <QString>

namespace Host {

// Reads an object's geometry from a model file: either "box" (origin and size in millimetres,
// colour) or "meshes" with explicit grids. Throws ModelLoadError naming the place of a fault.
std::vector<Mesh> readGeometry(const QJsonObject &object, const QString &where);

// A box as one grid: four vertices per face with the face's normal and texture coordinates,
// two triangles per face.
Grid boxGrid(const std::array<float, 3> &origin, const std::array<float, 3> &size,
             const GridColor &color);

} // namespace Host
