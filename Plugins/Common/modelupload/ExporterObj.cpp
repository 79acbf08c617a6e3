/*
 * Turns the host project's geometry into OBJ text: a shared vertex block, MTL materials and one
 * group of faces per object id. The constructor does all host reads in two passes: the grid-item
 * pass numbers every position, texture coordinate, normal and colour and stores each grid's
 * encoded content with its material, then the object pass encodes each object grid with the same
 * numbering and matches it against those stored contents to find its material, recording a fault
 * when it cannot. The const export methods only format that collected state, so they can run in
 * any order after construction.
 */
#include "ExporterObj.h"

#include "GridData.h"
#include "ObjText.h"
#include "PercentProgress.h"

#include <HostStrings.h>
#include <LogText.h>
#include <PluginLog.h>

#include <algorithm>
#include <utility>

namespace {

using ObjText::appendInteger;
using ObjText::appendReal;

// Logs each new whole percent of a pass over `count` items.
class PassProgress final
{
public:
    explicit PassProgress(LONG count)
        : m_count(count)
    {}

    void at(LONG index)
    {
        // The loop calls at() only for indices 0 to count - 1, so with no items it is never called
        // and the division never sees zero; with 200 items, index 3 gives 1.5, truncated to 1.
        const int percent = static_cast<int>(100.0 * index / m_count);
        if (m_progress.changedTo(percent))
            qCDebug(pluginVorinLog) << "progress" << percent << "%";
    }

private:
    LONG m_count;
    PercentProgress m_progress;
};

// A grid's content as numbers: the vertex count and each vertex's position number, the texture
// coordinate count and their numbers, the normal count and their numbers, then the triangle
// count and each triangle's three vertex indices. `numberOf` gives a value's number in its table;
// the lists are numbered from their last item to their first.
template<typename Positions, typename Coordinates, typename Normals, typename NumberOf>
void contentOf(const GridData &grid, Positions &positions, Coordinates &textureCoordinates,
               Normals &normals, NumberOf numberOf, GridMaterials::Content &content)
{
    // The buffer is reused across grids, so each call starts it empty.
    content.clear();
    // Each list becomes its count followed by one number per item; resizing first lets the numbers
    // be produced from the last item back while still being stored in item order. Both passes walk
    // the lists in this same order, so an object grid equal to a grid item encodes to the same
    // content.
    const auto appendNumbers = [&](const auto &values, auto &table) {
        content.push_back(static_cast<std::uint32_t>(values.size()));
        const std::size_t first = content.size();
        content.resize(first + values.size());
        for (std::size_t index = values.size(); index-- > 0;)
            content[first + index] = numberOf(table, values[index]);
    };
    appendNumbers(grid.positions, positions);
    appendNumbers(grid.textureCoordinates, textureCoordinates);
    appendNumbers(grid.normals, normals);
    // Corners are indices into this grid's own vertex list, not table numbers; writeGridFaces maps
    // them through the position, texture and normal numbers.
    content.push_back(static_cast<std::uint32_t>(grid.triangles.size()));
    for (const GridData::Triangle &triangle : grid.triangles) {
        for (const std::int32_t corner : triangle)
            content.push_back(static_cast<std::uint32_t>(corner));
    }
}

// The parts of a grid content.
struct ContentLayout
{
    // For 3 vertices with 3 texture coordinates, 3 normals and one triangle, the content is [3, p0
    // p1 p2, 3, t0 t1 t2, 3, n0 n1 n2, 1, a b c]; each list pointer starts just after its count,
    // so pointer[-1] reads that count.
    explicit ContentLayout(const std::uint32_t *content)
        : vertexCount(content[0])
        , positions(content + 1)
        , textureCoordinates(positions + vertexCount + 1)
        , normals(textureCoordinates + textureCoordinates[-1] + 1)
        , triangleCount(normals[normals[-1]])
        , triangles(normals + normals[-1] + 1)
        , fullCorners(textureCoordinates[-1] == vertexCount && normals[-1] == vertexCount)
    {}

    std::uint32_t vertexCount;
    const std::uint32_t *positions;
    const std::uint32_t *textureCoordinates;
    const std::uint32_t *normals;
    std::uint32_t triangleCount;
    const std::uint32_t *triangles;
    bool fullCorners; // each corner carries position, texture and normal numbers
};

} // namespace

ExporterObj::ExporterObj(Tolvo::IProjectPtr project)
    : m_project(std::move(project))
{
    // collectGridItems must run first: it fills the tables and grid materials that collectObjects
    // only looks up and matches against.
    const Tolvo::IGeometryExporterPtr geometry = m_project->GetGeometryExporter();
    collectGridItems(geometry);
    collectObjects(geometry);
    // The lookups are released only after both passes, since the object pass still looks values up
    // in the tables.
    m_gridMaterials.releaseLookup();
    m_positions.releaseLookup();
    m_textureCoordinates.releaseLookup();
    m_normals.releaseLookup();
    m_colors.releaseLookup();
}

void ExporterObj::collectGridItems(const Tolvo::IGeometryExporterPtr &geometry)
{
    qCDebug(pluginVorinLog) << "ExporterObj::collectProjectGeometry()";
    const Tolvo::IGridItemCollectionPtr items = geometry->GetGridItems();
    const LONG count = items->GetCount();
    // Clamping a negative count to 0 keeps the size_t cast from wrapping to a huge reservation.
    m_gridMaterials.reserve(static_cast<std::size_t>(std::max<LONG>(count, 0)));
    PassProgress progress(count);
    GridMaterials::Content content;
    for (LONG index = 0; index < count; ++index) {
        progress.at(index);
        const Tolvo::IGridItemPtr item = items->Get(index);
        const GridData grid = GridData::read(item->GetGrid());
        // Its values stay out of the vertex block; an object's grid like it is left out with a
        // warning that names the object.
        if (!grid.coordinatesFinite())
            continue;
        // add gives new values the next number, so this pass is the only one that grows the
        // tables.
        contentOf(
            grid, m_positions, m_textureCoordinates, m_normals,
            [](auto &table, const auto &value) { return table.add(value); }, content);
        const Tolvo::Color color = item->GetMaterial()->GetColor();
        // The grid item's index is passed as a candidate material number.
        m_gridMaterials.add(content, materialOfColor(color, static_cast<Number>(index)));
    }
    qCDebug(pluginVorinLog) << "progress 100%";
}

// Colour numbers from m_colors start at 1 and a new colour gets the next one. With grid items 0
// red, 1 blue, 2 red: red is 1 and stores 0, blue is 2 and stores 1, red again returns 0, so the
// materials are mtl_0 and mtl_1.
ExporterObj::Number ExporterObj::materialOfColor(const Tolvo::Color &color, Number gridItemIndex)
{
    const Number colorNumber = m_colors.add(color);
    // A colour is numbered after the first grid item that has it.
    if (colorNumber > m_materialNumbers.size())
        m_materialNumbers.push_back(gridItemIndex);
    return m_materialNumbers[colorNumber - 1];
}

void ExporterObj::collectObjects(const Tolvo::IGeometryExporterPtr &geometry)
{
    qCDebug(pluginVorinLog) << "ExporterObj::collectProjectMaterials()";
    const Tolvo::IExportedObjectCollectionPtr objects = geometry->GetObjects();
    const LONG count = objects->GetCount();
    m_objects.reserve(static_cast<std::size_t>(std::max<LONG>(count, 0)));
    // Most exported objects have one grid.
    m_objectGrids.reserve(m_objects.capacity());
    PassProgress progress(count);
    GridMaterials::Content content;
    for (LONG index = 0; index < count; ++index) {
        progress.at(index);
        const Tolvo::IExportedObjectPtr object = objects->Get(index);
        ExportedObject exported;
        exported.id = object->GetId();
        exported.name = ObjText::singleLine(toQString(object->GetName().GetBSTR()));
        // An object's grids occupy m_objectGrids from firstGrid for gridCount entries, in mesh
        // order and then grid order.
        exported.firstGrid = m_objectGrids.size();
        const LONG meshCount = object->GetMeshCount();
        for (LONG meshIndex = 0; meshIndex < meshCount; ++meshIndex) {
            const Tolvo::IMeshPtr mesh = object->GetMesh(meshIndex);
            const LONG gridCount = mesh->GetGridCount();
            for (LONG gridIndex = 0; gridIndex < gridCount; ++gridIndex)
                addObjectGrid(GridData::read(mesh->GetGrid(gridIndex)), content);
        }
        exported.gridCount = m_objectGrids.size() - exported.firstGrid;
        m_objects.push_back(std::move(exported));
    }
    qCDebug(pluginVorinLog) << "progress 100%";
}

void ExporterObj::addObjectGrid(const GridData &grid, GridMaterials::Content &content)
{
    ObjectGrid written;
    // A faulted grid still takes a slot, so the object's grid count includes it and writeGridFaces
    // can name the object in its warning.
    if (!grid.coordinatesFinite()) {
        written.fault = ObjectGrid::Fault::NotFinite;
        m_objectGrids.push_back(written);
        return;
    }
    // The tables are const here and numberOf only looks values up.
    contentOf(
        grid, std::as_const(m_positions), std::as_const(m_textureCoordinates),
        std::as_const(m_normals),
        [](const auto &table, const auto &value) { return table.numberOf(value); }, content);
    const std::optional<GridMaterials::Match> match = m_gridMaterials.take(content);
    // The material check comes first, so a grid without a match is reported as NoMaterial even if
    // a triangle is out of range.
    if (!match) {
        written.fault = ObjectGrid::Fault::NoMaterial;
    } else if (!grid.trianglesInRange()) {
        written.fault = ObjectGrid::Fault::TriangleOutOfRange;
    } else {
        written.material = match->material;
        written.content = match->content;
    }
    m_objectGrids.push_back(written);
}

std::string ExporterObj::exportGeometry() const
{
    std::string text;
    // Reserves an estimate of bytes per line for each table so the text grows without repeated
    // reallocation.
    text.reserve(64 + 56 * m_positions.size() + 48 * m_textureCoordinates.size() +
                 56 * m_normals.size());
    text += "# ";
    appendInteger(text, m_positions.size());
    text += " vertex positions\n";
    for (const GeometryKeys::Position &position : m_positions.values()) {
        text += "v ";
        // Positions and texture coordinates are divided by 1000 on output; normals are written as
        // stored.
        appendReal(text, position[0] / 1000.0f);
        text += ' ';
        appendReal(text, position[1] / 1000.0f);
        text += ' ';
        appendReal(text, position[2] / 1000.0f);
        text += '\n';
    }
    text += "# ";
    appendInteger(text, m_textureCoordinates.size());
    text += " UV coordinates\n";
    for (const GeometryKeys::TextureCoordinate &coordinate : m_textureCoordinates.values()) {
        text += "vt ";
        appendReal(text, coordinate[0] / 1000.0f);
        text += ' ';
        appendReal(text, coordinate[1] / 1000.0f);
        // Each texture coordinate gets a third component of 0.
        text += " 0\n";
    }
    text += "# ";
    appendInteger(text, m_normals.size());
    text += " vertex normals\n";
    for (const GeometryKeys::Normal &normal : m_normals.values()) {
        text += "vn ";
        appendReal(text, normal[0]);
        text += ' ';
        appendReal(text, normal[1]);
        text += ' ';
        appendReal(text, normal[2]);
        text += '\n';
    }
    return text;
}

std::string ExporterObj::exportMaterials() const
{
    std::string text;
    // Colour components run from 0 to 65535, so 65535 becomes 1 and 32768 about 0.5.
    const double scale = 1.0 / 65535;
    for (std::size_t index = 0; index < m_colors.size(); ++index) {
        const Tolvo::Color &color = m_colors.values()[index];
        text += "newmtl mtl_";
        // The name comes from the material number at the colour's index, the same number
        // writeGridFaces puts after usemtl.
        appendInteger(text, m_materialNumbers[index]);
        text += "\nKd ";
        appendReal(text, color.red * scale);
        text += ' ';
        appendReal(text, color.green * scale);
        text += ' ';
        appendReal(text, color.blue * scale);
        text += "\nd ";
        appendReal(text, color.alpha * scale);
        text += "\nillum 1\n\n";
    }
    return text;
}

std::map<int, std::string> ExporterObj::exportObjectMeshes() const
{
    std::map<int, std::string> meshes;
    // One decode buffer serves every grid of every object.
    GridMaterials::Content content; // one grid's numbers at a time
    // Of two objects with one id, the first one's text stays.
    for (const ExportedObject &object : m_objects) {
        // try_emplace leaves an existing entry untouched, which is what keeps the first object's
        // text.
        const auto [entry, added] = meshes.try_emplace(object.id);
        if (added)
            entry->second = objectMesh(object, content);
    }
    return meshes;
}

std::string ExporterObj::objectMesh(const ExportedObject &object,
                                    GridMaterials::Content &content) const
{
    std::string text;
    // Faulted grids carry no content and add no triangles to the reservation estimate.
    std::size_t triangles = 0;
    for (std::size_t index = 0; index < object.gridCount; ++index) {
        const ObjectGrid &grid = m_objectGrids[object.firstGrid + index];
        if (grid.content)
            triangles += GridMaterials::triangleCount(grid.content);
    }
    text.reserve(80 + object.name.size() + 24 * object.gridCount + 40 * triangles);
    text += "# Mesh 'component_mesh_";
    appendInteger(text, object.id);
    text += "' (";
    text += object.name;
    // The group name repeats the object id so each object's faces form their own OBJ group.
    text += ")\ng component_mesh_";
    appendInteger(text, object.id);
    text += '\n';
    // From the last mesh and grid to the first.
    for (std::size_t index = object.gridCount; index-- > 0;)
        writeGridFaces(text, m_objectGrids[object.firstGrid + index], object, content);
    return text;
}

void ExporterObj::writeGridFaces(std::string &text, const ObjectGrid &grid,
                                 const ExportedObject &object,
                                 GridMaterials::Content &content) const
{
    // A faulted grid contributes only a log warning and no text to the object.
    switch (grid.fault) {
    case ObjectGrid::Fault::NoMaterial:
        qCWarning(pluginVorinLog) << "Material not loaded for grid of object with id" << object.id;
        return;
    case ObjectGrid::Fault::TriangleOutOfRange:
        qCWarning(pluginVorinLog).noquote()
            << "Inconsistent geometry: a triangle refers to a vertex that its grid does not have;"
            << "the grid is left out of object with id" << object.id
            << QString::fromStdString(LogText::oneLine(object.name));
        return;
    case ObjectGrid::Fault::NotFinite:
        qCWarning(pluginVorinLog).noquote()
            << "Invalid geometry: a coordinate of a grid is not a finite number;"
            << "the grid is left out of object with id" << object.id
            << QString::fromStdString(LogText::oneLine(object.name));
        return;
    case ObjectGrid::Fault::None:
        break;
    }
    text += "usemtl mtl_";
    appendInteger(text, grid.material);
    text += '\n';
    // The stored content is decoded into the shared buffer before ContentLayout can read it.
    GridMaterials::decode(grid.content, content);
    const ContentLayout layout(content.data());
    // The corner pointer moves on three entries per triangle through the contiguous corner list.
    const std::uint32_t *corner = layout.triangles;
    for (std::uint32_t triangle = 0; triangle < layout.triangleCount; ++triangle) {
        text += 'f';
        for (int cornerIndex = 0; cornerIndex < 3; ++cornerIndex, ++corner) {
            text += ' ';
            // A corner of 2 with positions[2] = 17, texture coordinates[2] = 5 and normals[2] = 9
            // writes " 17/5/9", or " 17" when the corners are not full.
            appendInteger(text, layout.positions[*corner]);
            if (layout.fullCorners) {
                text += '/';
                appendInteger(text, layout.textureCoordinates[*corner]);
                text += '/';
                appendInteger(text, layout.normals[*corner]);
            }
        }
        text += '\n';
    }
}

// The returned exporter has already read all geometry, since its constructor does so.
std::unique_ptr<IExporter> createExporter(Tolvo::IProjectPtr project)
{
    return std::make_unique<ExporterObj>(std::move(project));
}
