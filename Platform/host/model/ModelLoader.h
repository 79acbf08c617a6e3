#pragma once

#include "ModelData.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace Host {

// A model file that cannot be read or does not describe a model; the text says where.
class ModelLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a building model from its JSON description (sample-model.json beside this folder is a
// full example). The document is an object with:
// - "project": {"name", "filePath"};
// - "materials": [{"id", "name", "density"}], "layeredMaterials": [{"id", "name"}];
// - "reinforcementStyles": {"units": [{"id", "name"}], "rebars": [...]} (absent: the project
//   has no reinforcement style manager);
// - "propertyDefinitions": [{"id" (GUID), "name", "valueType", "objectTypes": [type...]}];
// - "objects": [{"id", "type" (a kind name such as "wall" or a type GUID), "name", "identifier",
//   "mark", "level" (level object id), "elevation" (levels), "room": {"number", "name"},
//   "material", "layeredMaterial", "layers": [{"material", "quantities"}], "quantities":
//   {name or GUID: number, or null for a quantity without value}, "properties": {GUID: text},
//   "reinforcement": {"units": [{"style", "quantities"}], "rebars": [...]}, "box": {"origin",
//   "size", "color"} or "meshes": [{"grids": [{"vertices", "normals", "textureCoordinates",
//   "triangles", "color"}]}]}];
// - "selection" and "hidden": object ids.
// Members other than "id" and "type" of an object may be left out.
class ModelLoader final
{
public:
    static ModelData loadFile(const QString &path);
    static ModelData loadJson(const QByteArray &json);
};

} // namespace Host
