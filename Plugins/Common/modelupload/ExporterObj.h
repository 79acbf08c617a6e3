#pragma once

#include "GeometryKeys.h"
#include "GridData.h"
#include "IExporter.h"
#include "InsertionOrderedTable.h"

#include <Tolvo.h>

#include <cstdint>
#include <memory>

class QTextStream;

// Writes a project's triangle geometry as Wavefront OBJ text: one vertex block for the whole
// model, one colour material per distinct colour, and per exported object a face group over
// the shared vertex block. Positions, texture coordinates and normals are de-duplicated over
// the whole model. The grids and their materials are read once, when the writer is made; host
// failures are not caught.
class ExporterObj final : public IExporter
{
public:
    explicit ExporterObj(Tolvo::IProjectPtr project);

    QString exportGeometry() const override;
    QString exportMaterials() const override;
    QMap<int, QString> exportObjectMeshes() const override;

private:
    using Number = std::uint32_t;
    template<typename Key>
    using NumberTable =
        InsertionOrderedTable<Key, Number, GeometryKeys::FloatsHash, GeometryKeys::FloatsEqual>;

    void collectProjectGeometry();
    void collectProjectMaterials();
    QString objectMesh(const Tolvo::IExportedObjectPtr &object, TolvoObjectId objectId) const;
    void writeGridFaces(QTextStream &stream, const GridData &grid, TolvoObjectId objectId) const;

    Tolvo::IProjectPtr m_project;
    NumberTable<GeometryKeys::Position> m_positions;
    NumberTable<GeometryKeys::TextureCoordinate> m_textureCoordinates;
    NumberTable<GeometryKeys::Normal> m_normals;
    InsertionOrderedTable<GridData, Tolvo::Color, GridDataHash, GridDataEqual> m_gridMaterials;
    InsertionOrderedTable<Tolvo::Color, Number, GeometryKeys::ColorHash, GeometryKeys::ColorEqual>
        m_materials;
};

// A writer of the project's geometry; reads the whole geometry at once.
std::unique_ptr<IExporter> createExporter(Tolvo::IProjectPtr project);
