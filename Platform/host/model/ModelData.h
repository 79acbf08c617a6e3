#pragma once

#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Host {

using ObjectId = std::int32_t;

// Quantities by the host's quantity id. A quantity that is present but has no value (the host
// could not compute it) is kept with an empty optional, so "missing" and "no value" differ.
using QuantitySet = std::map<QUuid, std::optional<double>>;

struct MaterialData
{
    std::int32_t id = 0;
    QString name;
    double density = 0.0; // kg/m3
};

struct LayeredMaterial
{
    std::int32_t id = 0;
    QString name;
};

// One layer of an object's layered material, with the quantities computed for that layer.
struct ObjectLayer
{
    std::int32_t materialId = 0;
    QuantitySet quantities;
};

struct ReinforcementStyle
{
    std::int32_t id = 0;
    QString name;
};

// One use of a reinforcement unit or rebar style inside an object.
struct ReinforcementUsage
{
    std::int32_t styleId = 0;
    QuantitySet quantities;
};

struct ReinforcementStyles
{
    std::map<std::int32_t, ReinforcementStyle> units;
    std::map<std::int32_t, ReinforcementStyle> rebars;
};

struct Reinforcement
{
    std::vector<ReinforcementUsage> units;
    std::vector<ReinforcementUsage> rebars;
};

struct Room
{
    QString number;
    QString name;
};

// Colour and opacity of a grid, each component from 0 to 65535.
struct GridColor
{
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t alpha = 65535;
};

// A triangulated surface in model coordinates (millimetres). Normals and texture coordinates,
// when present, are given per vertex.
struct Grid
{
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> textureCoordinates;
    std::vector<std::array<std::int32_t, 3>> triangles; // indices into the vertex list
    GridColor color;
};

struct Mesh
{
    std::vector<Grid> grids;
};

struct PropertyDefinition
{
    QUuid id;
    QString name;
    std::int32_t valueType = 0;
    std::set<QUuid> objectTypes; // the object types the property is assigned to
};

// A property value an open operation replaced: what the operation puts back when it ends
// without being applied (none: the object had no value).
struct ReplacedPropertyValue
{
    ObjectId object = 0;
    QUuid property;
    std::optional<QString> previous;
};

// An operation between its Start and its Apply, with the values its changes replaced.
struct OpenOperation
{
    std::uint64_t serial = 0;
    std::vector<ReplacedPropertyValue> replaced; // in the order of the changes
};

struct ObjectData
{
    ObjectId id = 0;
    QUuid type;
    QString name;
    QString identifier;
    std::map<QUuid, QString> properties;
    QuantitySet quantities;
    std::optional<QString> mark;
    std::optional<ObjectId> levelId; // the level the object stands on
    std::optional<double> elevation; // levels only, metres
    std::optional<Room> room;        // rooms only
    std::optional<std::int32_t> materialId;
    std::optional<std::int32_t> layeredMaterialId;
    std::vector<ObjectLayer> layers;
    std::optional<Reinforcement> reinforcement;
    std::vector<Mesh> meshes; // the object's geometry; empty for objects without one
};

struct ModelData
{
    QString projectName;
    QString projectFilePath;
    std::vector<ObjectData> objects; // in collection order
    std::map<std::int32_t, MaterialData> materials;
    std::map<std::int32_t, LayeredMaterial> layeredMaterials;
    // Absent when the project has no reinforcement style manager at all.
    std::optional<ReinforcementStyles> reinforcementStyles;
    std::map<QUuid, PropertyDefinition> propertyDefinitions;
    std::vector<ObjectId> selection;
    // The model is changed only inside a started operation; a change belongs to the operation
    // started last.
    std::vector<OpenOperation> openOperations;
    std::uint64_t lastOperationSerial = 0;
    std::set<ObjectId> hiddenObjects;
};

} // namespace Host
