#include "ExporterObj.h"

#include "PercentProgress.h"

#include <HostStrings.h>
#include <PluginLog.h>

#include <QTextStream>

#include <stdexcept>

namespace {

// Real numbers are written with 15 significant digits, as short as they allow.
constexpr int realNumberPrecision = 15;

// Visits every grid item of the project's geometry, logging the progress.
template<typename Visit>
void forEachGridItem(const Tolvo::IProjectPtr &project, Visit visit)
{
    const Tolvo::IGridItemCollectionPtr items = project->GetGeometryExporter()->GetGridItems();
    const LONG count = items->GetCount();
    PercentProgress progress;
    for (LONG index = 0; index < count; ++index) {
        const int percent = static_cast<int>(100.0 * index / count);
        if (progress.changedTo(percent))
            qCDebug(pluginVorinLog) << "progress" << percent << "%";
        visit(index, items->Get(index));
    }
    qCDebug(pluginVorinLog) << "progress 100%";
}

// The number of a value in its table. Every value of an exported grid was collected from the
// same grids, so a missing one means the host gave inconsistent geometry: writing a face with a
// made-up number would corrupt the model, so the export fails instead.
template<typename Table, typename Key>
typename Table::Value numberOf(const Table &table, const Key &key)
{
    if (const auto *number = table.find(key))
        return *number;
    throw std::runtime_error("A grid of an exported object refers to geometry not collected");
}

// The value at a triangle corner's vertex index, which the host gives.
template<typename Value>
const Value &cornerValue(const std::vector<Value> &values, LONG index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
        throw std::out_of_range("A triangle of a grid refers to a vertex the grid does not have");
    return values[static_cast<std::size_t>(index)];
}

} // namespace

ExporterObj::ExporterObj(Tolvo::IProjectPtr project)
    : m_project(std::move(project))
{
    collectProjectGeometry();
    collectProjectMaterials();
}

void ExporterObj::collectProjectGeometry()
{
    qCDebug(pluginVorinLog) << "ExporterObj::collectProjectGeometry()";
    // A value's number is its place in its table, counted from 1.
    const auto add = [](auto &table, const auto &values) {
        for (auto value = values.rbegin(); value != values.rend(); ++value)
            table.insert(*value, static_cast<Number>(table.size() + 1));
    };
    forEachGridItem(m_project, [&](LONG, const Tolvo::IGridItemPtr &item) {
        const GridData grid = GridData::read(item->GetGrid());
        add(m_positions, grid.positions);
        add(m_textureCoordinates, grid.textureCoordinates);
        add(m_normals, grid.normals);
    });
}

void ExporterObj::collectProjectMaterials()
{
    qCDebug(pluginVorinLog) << "ExporterObj::collectProjectMaterials()";
    forEachGridItem(m_project, [&](LONG index, const Tolvo::IGridItemPtr &item) {
        const Tolvo::IGridMaterialPtr material = item->GetMaterial();
        GridData grid = GridData::read(item->GetGrid());
        const Tolvo::Color color = material->GetColor();
        m_gridMaterials.insert(grid, color);
        // A colour is numbered after the first grid item that has it.
        m_materials.insert(color, static_cast<Number>(index));
    });
}

QString ExporterObj::exportGeometry() const
{
    QString text;
    QTextStream stream(&text);
    stream.setRealNumberPrecision(realNumberPrecision);
    stream << "# " << m_positions.size() << " vertex positions\n";
    for (const auto &entry : m_positions.entries()) {
        const GeometryKeys::Position &position = entry.first;
        stream << "v " << position[0] / 1000.0f << " " << position[1] / 1000.0f << " "
               << position[2] / 1000.0f << "\n";
    }
    stream << "# " << m_textureCoordinates.size() << " UV coordinates\n";
    for (const auto &entry : m_textureCoordinates.entries()) {
        const GeometryKeys::TextureCoordinate &coordinate = entry.first;
        stream << "vt " << coordinate[0] / 1000.0f << " " << coordinate[1] / 1000.0f << " " << 0
               << "\n";
    }
    stream << "# " << m_normals.size() << " vertex normals\n";
    for (const auto &entry : m_normals.entries()) {
        const GeometryKeys::Normal &normal = entry.first;
        stream << "vn " << normal[0] << " " << normal[1] << " " << normal[2] << "\n";
    }
    stream.flush();
    return text;
}

QString ExporterObj::exportMaterials() const
{
    QString text;
    QTextStream stream(&text);
    stream.setRealNumberPrecision(realNumberPrecision);
    const double scale = 1.0 / 65535;
    for (const auto &entry : m_materials.entries()) {
        const Tolvo::Color &color = entry.first;
        stream << "newmtl mtl_" << entry.second << "\n";
        stream << "Kd " << color.red * scale << " " << color.green * scale << " "
               << color.blue * scale << "\n";
        stream << "d " << color.alpha * scale << "\n";
        stream << "illum 1\n\n";
    }
    stream.flush();
    return text;
}

QMap<int, QString> ExporterObj::exportObjectMeshes() const
{
    QMap<int, QString> meshes;
    const Tolvo::IExportedObjectCollectionPtr objects =
        m_project->GetGeometryExporter()->GetObjects();
    // From the last object to the first, so of two objects with one id the first one's text stays.
    for (LONG index = objects->GetCount() - 1; index >= 0; --index) {
        const Tolvo::IExportedObjectPtr object = objects->Get(index);
        const TolvoObjectId objectId = object->GetId();
        meshes.insert(objectId, objectMesh(object, objectId));
    }
    return meshes;
}

QString ExporterObj::objectMesh(const Tolvo::IExportedObjectPtr &object,
                                TolvoObjectId objectId) const
{
    QString text;
    QTextStream stream(&text);
    stream << "# Mesh 'component_mesh_" << objectId << "' ("
           << toQString(object->GetName().GetBSTR()) << ")\n";
    stream << "g component_mesh_" << objectId << "\n";
    for (LONG meshIndex = object->GetMeshCount() - 1; meshIndex >= 0; --meshIndex) {
        const Tolvo::IMeshPtr mesh = object->GetMesh(meshIndex);
        for (LONG gridIndex = mesh->GetGridCount() - 1; gridIndex >= 0; --gridIndex)
            writeGridFaces(stream, GridData::read(mesh->GetGrid(gridIndex)), objectId);
    }
    stream.flush();
    return text;
}

void ExporterObj::writeGridFaces(QTextStream &stream, const GridData &grid,
                                 TolvoObjectId objectId) const
{
    const Tolvo::Color *color = m_gridMaterials.find(grid);
    if (!color) {
        qCWarning(pluginVorinLog) << "Material not loaded for grid of object with id" << objectId;
        return;
    }
    const Number *material = m_materials.find(*color);
    if (!material) {
        qCWarning(pluginVorinLog) << "Color not loaded for grid of object with id" << objectId;
        return;
    }
    stream << "usemtl mtl_" << *material << "\n";
    const LONG triangleCount = grid.grid->GetTriangleCount();
    for (LONG index = 0; index < triangleCount; ++index) {
        const Tolvo::Triangle triangle = grid.grid->GetTriangle(index);
        const LONG vertexCount = grid.grid->GetVertexCount();
        const bool fullForm = grid.grid->GetNormalCount() == vertexCount &&
                              grid.grid->GetTextureCoordinateCount() == vertexCount;
        stream << "f";
        for (const LONG corner : {triangle.a, triangle.b, triangle.c}) {
            stream << " " << numberOf(m_positions, cornerValue(grid.positions, corner));
            if (fullForm)
                stream << "/"
                       << numberOf(m_textureCoordinates,
                                   cornerValue(grid.textureCoordinates, corner))
                       << "/" << numberOf(m_normals, cornerValue(grid.normals, corner));
        }
        stream << "\n";
    }
}

std::unique_ptr<IExporter> createExporter(Tolvo::IProjectPtr project)
{
    return std::make_unique<ExporterObj>(std::move(project));
}
