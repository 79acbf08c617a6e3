/*
 * Turns the geometry part of one model-file object into meshes: either an explicit "meshes" array
 * of grids, or a single "box" that boxGrid expands into six four-vertex faces. Small path helpers
 * build locations such as objects[3].meshes[0].grids[1], so each ModelLoadError names the place of
 * the fault. Every reader checks counts, kinds and ranges before it stores a value, and it stops
 * at the first fault it finds.
 */
#include "GeometryReader.h"

#include "ModelLoader.h"

#include <QJsonArray>

#include <cmath>

namespace Host {
namespace {

// Every validation failure ends here, with the path and the complaint joined, for example
// "objects[0].box.size: an array of 3 numbers is expected".
[[noreturn]] void fail(const QString &where, const QString &what)
{
    throw ModelLoadError((where + QStringLiteral(": ") + what).toStdString());
}

// Appends an index to a path: at("x.grids", 2) gives "x.grids[2]".
QString at(const QString &where, int index)
{
    return QStringLiteral("%1[%2]").arg(where).arg(index);
}

// Always joins with a dot, even when where is empty, so an empty where gives ".key".
QString member(const QString &where, const char *key)
{
    return where + QLatin1Char('.') + QLatin1String(key);
}

// A size of -1 accepts any length. Otherwise the length must match exactly, so a four-number
// origin fails instead of being cut to three.
QJsonArray arrayOf(const QJsonValue &value, const QString &where, int size = -1)
{
    if (!value.isArray() || (size >= 0 && value.toArray().size() != size))
        fail(where, size >= 0 ? QStringLiteral("an array of %1 numbers is expected").arg(size)
                              : QStringLiteral("an array is expected"));
    return value.toArray();
}

// Count is fixed at compile time. Every component must be a JSON number: a string or null fails,
// naming its index. Each double is narrowed to float.
template<std::size_t Count>
std::array<float, Count> floats(const QJsonValue &value, const QString &where)
{
    const QJsonArray array = arrayOf(value, where, static_cast<int>(Count));
    std::array<float, Count> result{};
    for (std::size_t index = 0; index < Count; ++index) {
        const QJsonValue component = array.at(static_cast<int>(index));
        if (!component.isDouble())
            fail(at(where, static_cast<int>(index)), QStringLiteral("a number is expected"));
        result[index] = static_cast<float>(component.toDouble());
    }
    return result;
}

// An absent key gives an empty list rather than an error, but a present key that is not an array
// fails. Each element must hold exactly Count numbers.
template<std::size_t Count>
std::vector<std::array<float, Count>> floatList(const QJsonObject &object, const char *key,
                                                const QString &where)
{
    std::vector<std::array<float, Count>> list;
    if (!object.contains(QLatin1String(key)))
        return list;
    const QJsonArray array = arrayOf(object.value(QLatin1String(key)), member(where, key));
    for (int index = 0; index < array.size(); ++index)
        list.push_back(floats<Count>(array.at(index), at(member(where, key), index)));
    return list;
}

// An absent colour gives the default GridColor, which is black with alpha 65535. Components are
// read as floats and must be whole numbers from 0 to 65535, so 1.5 or 70000 fails. A float holds
// every integer in that range exactly, so the floor test is exact.
GridColor readColor(const QJsonObject &object, const QString &where)
{
    if (!object.contains(QStringLiteral("color")))
        return {};
    const std::array<float, 4> components =
        floats<4>(object.value(QStringLiteral("color")), member(where, "color"));
    std::array<std::uint16_t, 4> color{};
    for (std::size_t index = 0; index < 4; ++index) {
        if (components[index] < 0 || components[index] > 65535 ||
            components[index] != std::floor(components[index]))
            fail(member(where, "color"), QStringLiteral("components from 0 to 65535 are expected"));
        color[index] = static_cast<std::uint16_t>(components[index]);
    }
    return {color[0], color[1], color[2], color[3]};
}

// Corner indices arrive as floats and must be whole and below vertexCount. With 4 vertices, 3
// passes and 4 fails. triangles.size() names the failing triangle's position, because each
// triangle that passes is pushed before the next one is checked.
std::vector<std::array<std::int32_t, 3>>
readTriangles(const QJsonObject &object, const QString &where, std::size_t vertexCount)
{
    std::vector<std::array<std::int32_t, 3>> triangles;
    const QString path = member(where, "triangles");
    for (const std::array<float, 3> &corners : floatList<3>(object, "triangles", where)) {
        std::array<std::int32_t, 3> triangle{};
        for (std::size_t index = 0; index < 3; ++index) {
            if (corners[index] < 0 || corners[index] >= static_cast<float>(vertexCount) ||
                corners[index] != std::floor(corners[index]))
                fail(at(path, static_cast<int>(triangles.size())),
                     QStringLiteral("vertex indices of the grid are expected"));
            triangle[index] = static_cast<std::int32_t>(corners[index]);
        }
        triangles.push_back(triangle);
    }
    return triangles;
}

// Normals and texture coordinates are optional, but when present they must match the vertices one
// to one. Triangles are read after the vertices because their range check needs the vertex count.
Grid readGrid(const QJsonObject &object, const QString &where)
{
    Grid grid;
    grid.vertices = floatList<3>(object, "vertices", where);
    grid.normals = floatList<3>(object, "normals", where);
    grid.textureCoordinates = floatList<2>(object, "textureCoordinates", where);
    if (!grid.normals.empty() && grid.normals.size() != grid.vertices.size())
        fail(member(where, "normals"), QStringLiteral("one normal per vertex is expected"));
    if (!grid.textureCoordinates.empty() && grid.textureCoordinates.size() != grid.vertices.size())
        fail(member(where, "textureCoordinates"),
             QStringLiteral("one texture coordinate per vertex is expected"));
    grid.triangles = readTriangles(object, where, grid.vertices.size());
    grid.color = readColor(object, where);
    return grid;
}

// Each mesh must be an object with a "grids" array. A missing "grids" fails, because an undefined
// value is not an array. An empty grids array still yields an empty Mesh.
std::vector<Mesh> readMeshes(const QJsonValue &value, const QString &where)
{
    std::vector<Mesh> meshes;
    const QJsonArray array = arrayOf(value, where);
    for (int meshIndex = 0; meshIndex < array.size(); ++meshIndex) {
        const QString meshPath = at(where, meshIndex);
        if (!array.at(meshIndex).isObject())
            fail(meshPath, QStringLiteral("an object is expected"));
        const QJsonObject mesh = array.at(meshIndex).toObject();
        const QString gridsPath = member(meshPath, "grids");
        const QJsonArray grids = arrayOf(mesh.value(QStringLiteral("grids")), gridsPath);
        // The mesh is appended before its grids are read, so meshes.back() is the mesh being
        // filled.
        meshes.emplace_back();
        for (int gridIndex = 0; gridIndex < grids.size(); ++gridIndex) {
            if (!grids.at(gridIndex).isObject())
                fail(at(gridsPath, gridIndex), QStringLiteral("an object is expected"));
            meshes.back().grids.push_back(
                readGrid(grids.at(gridIndex).toObject(), at(gridsPath, gridIndex)));
        }
    }
    return meshes;
}

} // namespace

// When both "meshes" and "box" are present, "meshes" wins and the box is ignored. When neither is
// present, the result is an empty vector, which marks an object without geometry. A box requires
// an origin and a size of three numbers each; its colour is optional.
std::vector<Mesh> readGeometry(const QJsonObject &object, const QString &where)
{
    if (object.contains(QStringLiteral("meshes")))
        return readMeshes(object.value(QStringLiteral("meshes")), member(where, "meshes"));
    if (!object.contains(QStringLiteral("box")))
        return {};
    const QString path = member(where, "box");
    if (!object.value(QStringLiteral("box")).isObject())
        fail(path, QStringLiteral("an object is expected"));
    const QJsonObject box = object.value(QStringLiteral("box")).toObject();
    const Grid grid = boxGrid(
        floats<3>(box.value(QStringLiteral("origin")), member(path, "origin")),
        floats<3>(box.value(QStringLiteral("size")), member(path, "size")), readColor(box, path));
    return {Mesh{{grid}}};
}

Grid boxGrid(const std::array<float, 3> &origin, const std::array<float, 3> &size,
             const GridColor &color)
{
    Grid grid;
    grid.color = color;
    // Each face: the axis it is normal to, its side (0 low, 1 high) and the two axes across it.
    struct Face
    {
        int axis;
        int side;
        int across1;
        int across2;
    };
    // The faces in order are low x, high x, low y, high y, low z and high z. After all six faces
    // the grid holds 24 vertices and 12 triangles.
    const Face faces[] = {{0, 0, 1, 2}, {0, 1, 1, 2}, {1, 0, 0, 2},
                          {1, 1, 0, 2}, {2, 0, 0, 1}, {2, 1, 0, 1}};
    for (const Face &face : faces) {
        // This is the vertex count before the face is added, so the face's triangles point at its
        // own four vertices; the third face, for example, starts at 8.
        const auto first = static_cast<std::int32_t>(grid.vertices.size());
        std::array<float, 3> normal{0, 0, 0};
        // The normal points out of the box: -1 on the face's axis for the low side and +1 for the
        // high side.
        normal[static_cast<std::size_t>(face.axis)] = face.side ? 1.0f : -1.0f;
        // The corners go round the face in order, so the triangles (0,1,2) and (0,2,3) split the
        // square along one diagonal without overlapping.
        const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto &corner : corners) {
            std::array<float, 3> vertex = origin;
            const auto axis = static_cast<std::size_t>(face.axis);
            const auto across1 = static_cast<std::size_t>(face.across1);
            const auto across2 = static_cast<std::size_t>(face.across2);
            // Only the high side is pushed out by the full size. With origin (0,0,0), size
            // (2000,300,3000) and face {1,1,0,2}, every vertex has y 300, x 0 or 2000, and z 0 or
            // 3000.
            vertex[axis] += face.side * size[axis];
            vertex[across1] += static_cast<float>(corner[0]) * size[across1];
            vertex[across2] += static_cast<float>(corner[1]) * size[across2];
            grid.vertices.push_back(vertex);
            grid.normals.push_back(normal);
            // Texture coordinates are the offsets across the face in millimetres, not values from
            // 0 to 1; a 2000 mm edge spans u from 0 to 2000.
            grid.textureCoordinates.push_back({static_cast<float>(corner[0]) * size[across1],
                                               static_cast<float>(corner[1]) * size[across2]});
        }
        grid.triangles.push_back({first, first + 1, first + 2});
        grid.triangles.push_back({first, first + 2, first + 3});
    }
    return grid;
}

} // namespace Host
