#pragma once

#include "model/ModelData.h"

#include <memory>

namespace Host {

struct ExportedObjectData
{
    ObjectId id = 0;
    QString name;
    std::vector<Mesh> meshes;
};

// The model's geometry as it was when an exporter was asked for: the objects that have
// geometry, in model order, and every grid of the model (pointing into those objects).
struct GeometrySnapshot
{
    std::vector<ExportedObjectData> objects;
    std::vector<const Grid *> gridItems;
};

std::shared_ptr<const GeometrySnapshot> takeGeometrySnapshot(const ModelData &data);

} // namespace Host
