/*
 * Builds an immutable copy of the model's geometry: the objects that have meshes, and a flat list
 * of pointers to the grids inside those copies.
 */
#include "GeometrySnapshot.h"

namespace Host {

std::shared_ptr<const GeometrySnapshot> takeGeometrySnapshot(const ModelData &data)
{
    auto snapshot = std::make_shared<GeometrySnapshot>();
    for (const ObjectData &object : data.objects) {
        if (!object.meshes.empty())
            snapshot->objects.push_back({object.id, object.name, object.meshes});
    }
    // This runs only once objects is complete, so no later push_back can move the grids that are
    // pointed to.
    for (const ExportedObjectData &object : snapshot->objects) {
        for (const Mesh &mesh : object.meshes) {
            for (const Grid &grid : mesh.grids)
                snapshot->gridItems.push_back(&grid);
        }
    }
    return snapshot;
}

} // namespace Host
