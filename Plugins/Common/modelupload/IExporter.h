#pragma once

#include <QMap>
#include <QString>

// Writes the triangle geometry of a host project as text for the geometry upload.
class IExporter
{
public:
    virtual ~IExporter() = default;

    // The vertex block shared by the whole model.
    virtual QString exportGeometry() const = 0;
    // The material library: one colour material per distinct colour.
    virtual QString exportMaterials() const = 0;
    // Per exported object id, the object's faces over the shared vertex block.
    virtual QMap<int, QString> exportObjectMeshes() const = 0;
};
