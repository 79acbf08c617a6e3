#pragma once

#include <map>
#include <string>

// Writes the triangle geometry of a host project as UTF-8 text for the geometry upload.
class IExporter
{
public:
    virtual ~IExporter() = default;

    // The vertex block shared by the whole model.
    virtual std::string exportGeometry() const = 0;
    // The material library: one colour material per distinct colour.
    virtual std::string exportMaterials() const = 0;
    // Per exported object id, the object's faces over the shared vertex block.
    virtual std::map<int, std::string> exportObjectMeshes() const = 0;
};
