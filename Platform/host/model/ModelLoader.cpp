/*
 * Parses a JSON model document into ModelData. It checks every member it reads and throws
 * ModelLoadError with a path such as objects[2].quantities.Volume at the first fault. loadJson
 * reads the top level in a fixed order: project, material tables, reinforcement styles, property
 * definitions, objects, and then the selection and hidden lists. Those two lists are checked
 * against the objects already read. Tables keyed by id reject duplicates. Missing arrays, texts
 * and maps mostly give empty values, while a member present with the wrong JSON kind fails.
 */
#include "ModelLoader.h"

#include "GeometryReader.h"
#include "ObjectTypes.h"
#include "QuantityKinds.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace Host {
namespace {

[[noreturn]] void fail(const QString &where, const QString &what)
{
    throw ModelLoadError((where + QStringLiteral(": ") + what).toStdString());
}

// An empty where gives the bare key, so top-level members appear as "materials" rather than
// ".materials".
QString memberPath(const QString &where, const QString &key)
{
    return where.isEmpty() ? key : where + QLatin1Char('.') + key;
}

QJsonObject objectAt(const QJsonValue &value, const QString &where)
{
    if (!value.isObject())
        fail(where, QStringLiteral("an object is expected"));
    return value.toObject();
}

// Only a missing member gives an empty array, which makes top-level lists such as materials
// optional. An explicit null, or any other kind, fails.
QJsonArray arrayMember(const QJsonObject &object, const QString &key, const QString &where)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        fail(memberPath(where, key), QStringLiteral("an array is expected"));
    return value.toArray();
}

// A missing member gives an empty text, so a caller cannot tell it from an empty string;
// readObject tests contains() first where that difference matters.
QString textMember(const QJsonObject &object, const QString &key, const QString &where)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isString())
        fail(memberPath(where, key), QStringLiteral("a text is expected"));
    return value.toString();
}

double numberValue(const QJsonValue &value, const QString &where)
{
    if (!value.isDouble())
        fail(where, QStringLiteral("a number is expected"));
    return value.toDouble();
}

// JSON numbers arrive as doubles: 3.0 is accepted as 3, while 2.5 or 3e9 fails. The range is
// checked before the cast, because converting an out-of-range double to an integer is undefined
// behaviour.
std::int32_t integerValue(const QJsonValue &value, const QString &where)
{
    const double number = numberValue(value, where);
    if (number != std::floor(number) || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        fail(where, QStringLiteral("a 32-bit integer is expected"));
    return static_cast<std::int32_t>(number);
}

// An absent key fails with "is missing" instead of taking a default.
std::int32_t requiredInteger(const QJsonObject &object, const QString &key, const QString &where)
{
    if (!object.contains(key))
        fail(memberPath(where, key), QStringLiteral("is missing"));
    return integerValue(object.value(key), memberPath(where, key));
}

std::optional<std::int32_t> optionalInteger(const QJsonObject &object, const QString &key,
                                            const QString &where)
{
    if (!object.contains(key))
        return std::nullopt;
    return integerValue(object.value(key), memberPath(where, key));
}

// Text that QUuid cannot parse yields a null id, which fails here with the text quoted.
QUuid uuidValue(const QString &text, const QString &where)
{
    const QUuid id(text);
    if (id.isNull())
        fail(where, QStringLiteral("a GUID is expected, not \"%1\"").arg(text));
    return id;
}

// Names are mapped through objectTypeFromText; a name it does not know fails, and that name is
// quoted in the message.
QUuid objectType(const QString &text, const QString &where)
{
    const std::optional<QUuid> type = objectTypeFromText(text);
    if (!type)
        fail(where, QStringLiteral("unknown object type \"%1\"").arg(text));
    return *type;
}

// Quantities by name or id; null stands for a quantity that the host has but cannot compute.
QuantitySet readQuantities(const QJsonObject &owner, const QString &where)
{
    QuantitySet quantities;
    const QString path = memberPath(where, QStringLiteral("quantities"));
    const QJsonValue value = owner.value(QStringLiteral("quantities"));
    if (value.isUndefined())
        return quantities;
    const QJsonObject object = objectAt(value, path);
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QString entryPath = memberPath(path, entry.key());
        // A key is first looked up as a known quantity name, and only when that fails must it
        // parse as a GUID. A JSON null is kept as an empty optional, distinct from an absent
        // quantity. If a name and its GUID both appear, the entry iterated later overwrites the
        // other.
        const std::optional<QUuid> named = quantityIdByName(entry.key());
        const QUuid id = named ? *named : uuidValue(entry.key(), entryPath);
        quantities[id] = entry.value().isNull()
                             ? std::nullopt
                             : std::optional<double>(numberValue(entry.value(), entryPath));
    }
    return quantities;
}

// Entry needs an id field, and read receives each element with its path. A repeated id fails at
// the later element, for example "materials[4]: duplicate id 7".
template<class Entry, class Read>
std::map<std::int32_t, Entry> readById(const QJsonArray &array, const QString &where, Read read)
{
    std::map<std::int32_t, Entry> entries;
    for (int index = 0; index < array.size(); ++index) {
        const QString path = QStringLiteral("%1[%2]").arg(where).arg(index);
        const Entry entry = read(objectAt(array.at(index), path), path);
        if (!entries.emplace(entry.id, entry).second)
            fail(path, QStringLiteral("duplicate id %1").arg(entry.id));
    }
    return entries;
}

// The id is required. The name is optional, and the density defaults to 0.0 when absent.
MaterialData readMaterial(const QJsonObject &object, const QString &where)
{
    MaterialData material;
    material.id = requiredInteger(object, QStringLiteral("id"), where);
    material.name = textMember(object, QStringLiteral("name"), where);
    material.density = object.contains(QStringLiteral("density"))
                           ? numberValue(object.value(QStringLiteral("density")),
                                         memberPath(where, QStringLiteral("density")))
                           : 0.0;
    return material;
}

LayeredMaterial readLayeredMaterial(const QJsonObject &object, const QString &where)
{
    return {requiredInteger(object, QStringLiteral("id"), where),
            textMember(object, QStringLiteral("name"), where)};
}

ReinforcementStyle readStyle(const QJsonObject &object, const QString &where)
{
    return {requiredInteger(object, QStringLiteral("id"), where),
            textMember(object, QStringLiteral("name"), where)};
}

// An absent section gives nullopt, which is different from a section present with no styles. A
// present section that lacks units or rebars gets an empty map for that list.
std::optional<ReinforcementStyles> readReinforcementStyles(const QJsonObject &root)
{
    const QString where = QStringLiteral("reinforcementStyles");
    if (!root.contains(where))
        return std::nullopt;
    const QJsonObject object = objectAt(root.value(where), where);
    ReinforcementStyles styles;
    styles.units = readById<ReinforcementStyle>(arrayMember(object, QStringLiteral("units"), where),
                                                memberPath(where, "units"), readStyle);
    styles.rebars =
        readById<ReinforcementStyle>(arrayMember(object, QStringLiteral("rebars"), where),
                                     memberPath(where, "rebars"), readStyle);
    return styles;
}

// A missing id reads as empty text, which cannot parse as a GUID, so the id is in effect required.
// valueType defaults to 2 when absent. A type named twice is stored once in the set.
PropertyDefinition readPropertyDefinition(const QJsonObject &object, const QString &where)
{
    PropertyDefinition definition;
    definition.id = uuidValue(textMember(object, QStringLiteral("id"), where),
                              memberPath(where, QStringLiteral("id")));
    definition.name = textMember(object, QStringLiteral("name"), where);
    definition.valueType = optionalInteger(object, QStringLiteral("valueType"), where).value_or(2);
    const QString typesPath = memberPath(where, QStringLiteral("objectTypes"));
    const QJsonArray types = arrayMember(object, QStringLiteral("objectTypes"), where);
    for (int index = 0; index < types.size(); ++index) {
        const QString path = QStringLiteral("%1[%2]").arg(typesPath).arg(index);
        if (!types.at(index).isString())
            fail(path, QStringLiteral("a text is expected"));
        definition.objectTypes.insert(objectType(types.at(index).toString(), path));
    }
    return definition;
}

// Each usage requires an integer style; the style is not looked up in the style tables here.
std::vector<ReinforcementUsage> readUsages(const QJsonArray &array, const QString &where)
{
    std::vector<ReinforcementUsage> usages;
    for (int index = 0; index < array.size(); ++index) {
        const QString path = QStringLiteral("%1[%2]").arg(where).arg(index);
        const QJsonObject object = objectAt(array.at(index), path);
        usages.push_back(
            {requiredInteger(object, QStringLiteral("style"), path), readQuantities(object, path)});
    }
    return usages;
}

// Both lists are optional; a missing list gives no usages.
Reinforcement readReinforcement(const QJsonObject &object, const QString &where)
{
    return {readUsages(arrayMember(object, QStringLiteral("units"), where),
                       memberPath(where, QStringLiteral("units"))),
            readUsages(arrayMember(object, QStringLiteral("rebars"), where),
                       memberPath(where, QStringLiteral("rebars")))};
}

// Each layer requires an integer material, which is not checked against the material tables here.
std::vector<ObjectLayer> readLayers(const QJsonArray &array, const QString &where)
{
    std::vector<ObjectLayer> layers;
    for (int index = 0; index < array.size(); ++index) {
        const QString path = QStringLiteral("%1[%2]").arg(where).arg(index);
        const QJsonObject object = objectAt(array.at(index), path);
        layers.push_back({requiredInteger(object, QStringLiteral("material"), path),
                          readQuantities(object, path)});
    }
    return layers;
}

// Keys must be GUIDs, with no name lookup as quantities have, and every value must be text.
std::map<QUuid, QString> readProperties(const QJsonObject &owner, const QString &where)
{
    std::map<QUuid, QString> properties;
    const QString path = memberPath(where, QStringLiteral("properties"));
    const QJsonValue value = owner.value(QStringLiteral("properties"));
    if (value.isUndefined())
        return properties;
    const QJsonObject object = objectAt(value, path);
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QString entryPath = memberPath(path, entry.key());
        if (!entry.value().isString())
            fail(entryPath, QStringLiteral("a text is expected"));
        properties[uuidValue(entry.key(), entryPath)] = entry.value().toString();
    }
    return properties;
}

// These members are read for any object that carries them; the object's type does not restrict
// them here.
void readKindSpecificFields(const QJsonObject &object, const QString &where, ObjectData &target)
{
    if (object.contains(QStringLiteral("elevation")))
        target.elevation = numberValue(object.value(QStringLiteral("elevation")),
                                       memberPath(where, QStringLiteral("elevation")));
    if (object.contains(QStringLiteral("room"))) {
        const QString path = memberPath(where, QStringLiteral("room"));
        const QJsonObject room = objectAt(object.value(QStringLiteral("room")), path);
        target.room = Room{textMember(room, QStringLiteral("number"), path),
                           textMember(room, QStringLiteral("name"), path)};
    }
    if (object.contains(QStringLiteral("reinforcement"))) {
        const QString path = memberPath(where, QStringLiteral("reinforcement"));
        target.reinforcement =
            readReinforcement(objectAt(object.value(QStringLiteral("reinforcement")), path), path);
    }
}

// Members are read in this order, so the first faulty member decides the message. A present mark
// is stored even when it is empty text.
ObjectData readObject(const QJsonObject &object, const QString &where)
{
    ObjectData target;
    target.id = requiredInteger(object, QStringLiteral("id"), where);
    target.type = objectType(textMember(object, QStringLiteral("type"), where),
                             memberPath(where, QStringLiteral("type")));
    target.name = textMember(object, QStringLiteral("name"), where);
    target.identifier = textMember(object, QStringLiteral("identifier"), where);
    target.properties = readProperties(object, where);
    target.quantities = readQuantities(object, where);
    if (object.contains(QStringLiteral("mark")))
        target.mark = textMember(object, QStringLiteral("mark"), where);
    target.levelId = optionalInteger(object, QStringLiteral("level"), where);
    target.materialId = optionalInteger(object, QStringLiteral("material"), where);
    target.layeredMaterialId = optionalInteger(object, QStringLiteral("layeredMaterial"), where);
    target.layers = readLayers(arrayMember(object, QStringLiteral("layers"), where),
                               memberPath(where, QStringLiteral("layers")));
    readKindSpecificFields(object, where, target);
    target.meshes = readGeometry(object, where);
    return target;
}

// The duplicate check runs only after the whole object has been read, so a malformed member in the
// repeated object is reported first.
std::vector<ObjectData> readObjects(const QJsonObject &root)
{
    const QString where = QStringLiteral("objects");
    const QJsonArray array = arrayMember(root, where, {});
    std::vector<ObjectData> objects;
    std::set<ObjectId> ids;
    for (int index = 0; index < array.size(); ++index) {
        const QString path = QStringLiteral("%1[%2]").arg(where).arg(index);
        objects.push_back(readObject(objectAt(array.at(index), path), path));
        if (!ids.insert(objects.back().id).second)
            fail(path, QStringLiteral("duplicate object id %1").arg(objects.back().id));
    }
    return objects;
}

// Each id must name an object read earlier, found by a linear scan of all objects for every entry.
// Repeated ids are kept, and the list keeps its order.
std::vector<ObjectId> readIdList(const QJsonObject &root, const QString &key,
                                 const std::vector<ObjectData> &objects)
{
    std::vector<ObjectId> ids;
    const QJsonArray array = arrayMember(root, key, {});
    for (int index = 0; index < array.size(); ++index) {
        const QString path = QStringLiteral("%1[%2]").arg(key).arg(index);
        const ObjectId id = integerValue(array.at(index), path);
        if (std::none_of(objects.begin(), objects.end(),
                         [id](const ObjectData &object) { return object.id == id; }))
            fail(path, QStringLiteral("no object with id %1").arg(id));
        ids.push_back(id);
    }
    return ids;
}

} // namespace

// An open failure reports the file path with the system's error text. Faults from loadJson are
// thrown again with the file path in front, giving for example "model.json: objects[0].id: is
// missing".
ModelData ModelLoader::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    try {
        return loadJson(file.readAll());
    } catch (const ModelLoadError &error) {
        fail(path, QString::fromStdString(error.what()));
    }
}

ModelData ModelLoader::loadJson(const QByteArray &json)
{
    // Syntax errors are located by byte offset, because no member path exists yet.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        fail(QStringLiteral("offset %1").arg(parseError.offset), parseError.errorString());
    if (!document.isObject())
        fail(QStringLiteral("document"), QStringLiteral("an object is expected"));
    const QJsonObject root = document.object();

    ModelData data;
    // The project section is optional. Reading from an empty object leaves both project texts
    // empty.
    const QJsonObject project =
        root.contains(QStringLiteral("project"))
            ? objectAt(root.value(QStringLiteral("project")), QStringLiteral("project"))
            : QJsonObject();
    data.projectName = textMember(project, QStringLiteral("name"), QStringLiteral("project"));
    data.projectFilePath =
        textMember(project, QStringLiteral("filePath"), QStringLiteral("project"));
    data.materials = readById<MaterialData>(arrayMember(root, QStringLiteral("materials"), {}),
                                            QStringLiteral("materials"), readMaterial);
    data.layeredMaterials =
        readById<LayeredMaterial>(arrayMember(root, QStringLiteral("layeredMaterials"), {}),
                                  QStringLiteral("layeredMaterials"), readLayeredMaterial);
    data.reinforcementStyles = readReinforcementStyles(root);
    // Definitions are read here rather than through readById, because they are keyed by QUuid
    // instead of an integer id.
    const QJsonArray definitions = arrayMember(root, QStringLiteral("propertyDefinitions"), {});
    for (int index = 0; index < definitions.size(); ++index) {
        const QString path = QStringLiteral("propertyDefinitions[%1]").arg(index);
        const PropertyDefinition definition =
            readPropertyDefinition(objectAt(definitions.at(index), path), path);
        // A second definition under one id would silently replace the first one's name and types.
        if (!data.propertyDefinitions.emplace(definition.id, definition).second)
            fail(path, QStringLiteral("duplicate id %1").arg(definition.id.toString()));
    }
    // Objects must be read before the selection and hidden lists, because those lists are
    // validated against them.
    data.objects = readObjects(root);
    data.selection = readIdList(root, QStringLiteral("selection"), data.objects);
    const std::vector<ObjectId> hidden = readIdList(root, QStringLiteral("hidden"), data.objects);
    // Putting the hidden ids into a set merges repeated ones, whereas the selection keeps its
    // order and any repeats.
    data.hiddenObjects.insert(hidden.begin(), hidden.end());
    return data;
}

} // namespace Host
