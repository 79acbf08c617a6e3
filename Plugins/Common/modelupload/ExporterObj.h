#pragma once

#include "GeometryKeys.h"
#include "GridMaterials.h"
#include "IExporter.h"
#include "NumberedValues.h"

#include <Tolvo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GridData;

// Writes a project's triangle geometry as Wavefront OBJ text: one vertex block for the whole
// model, one colour material per distinct colour, and per exported object a face group over
// the shared vertex block. Positions, texture coordinates and normals are de-duplicated over
// the whole model. The whole geometry is read from the host once, when the writer is made, and
// kept as numbers, so writing the texts reads nothing from the host; host failures are not
// caught.
class ExporterObj final : public IExporter
{
public:
    explicit ExporterObj(Tolvo::IProjectPtr project);

    std::string exportGeometry() const override;
    std::string exportMaterials() const override;
    std::map<int, std::string> exportObjectMeshes() const override;

private:
    using Number = std::uint32_t;
    template<typename Key>
    using NumberTable = NumberedValues<Key, GeometryKeys::FloatsHash, GeometryKeys::FloatsEqual>;

    // One grid of an exported object: the grid item content it matched, or why it is left out.
    struct ObjectGrid
    {
        enum class Fault : std::uint8_t { None, NoMaterial, TriangleOutOfRange, NotFinite };

        Fault fault = Fault::None;
        Number material = 0;
        const std::uint8_t *content = nullptr; // in m_gridMaterials
    };

    // One exported object: its grids are m_objectGrids[firstGrid, firstGrid + gridCount), in
    // the host's order of meshes and grids.
    struct ExportedObject
    {
        TolvoObjectId id = 0;
        std::string name; // on one line, UTF-8
        std::size_t firstGrid = 0;
        std::size_t gridCount = 0;
    };

    void collectGridItems(const Tolvo::IGeometryExporterPtr &geometry);
    void collectObjects(const Tolvo::IGeometryExporterPtr &geometry);
    void addObjectGrid(const GridData &grid, GridMaterials::Content &content);
    Number materialOfColor(const Tolvo::Color &color, Number gridItemIndex);
    std::string objectMesh(const ExportedObject &object, GridMaterials::Content &content) const;
    void writeGridFaces(std::string &text, const ObjectGrid &grid, const ExportedObject &object,
                        GridMaterials::Content &content) const;

    Tolvo::IProjectPtr m_project;
    NumberTable<GeometryKeys::Position> m_positions;
    NumberTable<GeometryKeys::TextureCoordinate> m_textureCoordinates;
    NumberTable<GeometryKeys::Normal> m_normals;
    NumberedValues<Tolvo::Color, GeometryKeys::ColorHash, GeometryKeys::ColorEqual> m_colors;
    // Per colour number - 1: its material number, the index of the first grid item with it.
    std::vector<Number> m_materialNumbers;
    GridMaterials m_gridMaterials;
    std::vector<ExportedObject> m_objects;
    std::vector<ObjectGrid> m_objectGrids;
};

// A writer of the project's geometry; reads the whole geometry at once.
std::unique_ptr<IExporter> createExporter(Tolvo::IProjectPtr project);
