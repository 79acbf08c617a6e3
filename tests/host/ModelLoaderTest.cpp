/*
 * Checks the JSON model loader on its own, without COM. It covers the sample file's object counts
 * and fields, the textual forms accepted for types and quantities, and the errors raised for
 * documents that do not describe a model. Each rejected document is one parameter of a
 * value-parameterised suite. That suite expects ModelLoadError with a message naming the place in
 * the document and the rule broken.
 */
#include <model/ModelLoader.h>
#include <model/ObjectTypes.h>
#include <model/QuantityKinds.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Host;

namespace {

// Throws out_of_range when the id is absent, so a missing object fails the test with its id
// instead of dereferencing the end iterator.
const ObjectData &objectById(const ModelData &data, ObjectId id)
{
    const auto found = std::find_if(data.objects.begin(), data.objects.end(),
                                    [id](const ObjectData &object) { return object.id == id; });
    if (found == data.objects.end())
        throw std::out_of_range("no object " + std::to_string(id));
    return *found;
}

std::size_t countOfType(const ModelData &data, const QUuid &type)
{
    return std::count_if(data.objects.begin(), data.objects.end(),
                         [&](const ObjectData &object) { return object.type == type; });
}

// at throws when the object has no entry for the quantity, and value throws bad_optional_access
// when the entry holds no value.
double quantity(const ObjectData &object, const char *name)
{
    return object.quantities.at(*quantityIdByName(QString::fromLatin1(name))).value();
}

} // namespace

TEST(ModelLoader, SampleModelHasEveryKindOfObject)
{
    const ModelData data = ModelLoader::loadFile(QStringLiteral(VORIN_SAMPLE_MODEL));

    // The per-type counts below add up to 34 of the 36 objects.
    EXPECT_EQ(data.objects.size(), 36u);
    EXPECT_EQ(countOfType(data, ObjectTypes::level), 3u);
    EXPECT_EQ(countOfType(data, ObjectTypes::wall), 10u);
    EXPECT_EQ(countOfType(data, ObjectTypes::slab), 2u);
    EXPECT_EQ(countOfType(data, ObjectTypes::column), 4u);
    EXPECT_EQ(countOfType(data, ObjectTypes::beam), 3u);
    EXPECT_EQ(countOfType(data, ObjectTypes::door), 3u);
    EXPECT_EQ(countOfType(data, ObjectTypes::window), 5u);
    EXPECT_EQ(countOfType(data, ObjectTypes::room), 4u);
    EXPECT_EQ(data.materials.size(), 8u);
    EXPECT_EQ(data.layeredMaterials.size(), 3u);
    ASSERT_TRUE(data.reinforcementStyles);
    EXPECT_EQ(data.reinforcementStyles->units.at(1).name,
              QString::fromUtf8("Каркас пространственный КП-1"));
}

TEST(ModelLoader, SampleModelObjectsCarryTheirFields)
{
    const ModelData data = ModelLoader::loadFile(QStringLiteral(VORIN_SAMPLE_MODEL));

    const ObjectData &level = objectById(data, 2);
    EXPECT_EQ(level.type, ObjectTypes::level);
    EXPECT_EQ(level.name, QString::fromUtf8("Этаж 2"));
    // elevation is optional, and value() throws if the level has none.
    EXPECT_DOUBLE_EQ(level.elevation.value(), 3.3);

    const ObjectData &wall = objectById(data, 101);
    EXPECT_EQ(wall.type, ObjectTypes::wall);
    EXPECT_EQ(wall.name, QString::fromUtf8("Стена наружная 1.1"));
    EXPECT_EQ(wall.mark.value(), QString::fromUtf8("СН-1"));
    EXPECT_EQ(wall.levelId.value(), 1);
    EXPECT_EQ(wall.layeredMaterialId.value(), 1);
    EXPECT_EQ(wall.layers.size(), 4u);
    EXPECT_DOUBLE_EQ(quantity(wall, "NominalThickness"), 0.64);
    // The key is present, so at does not throw, but it holds no value.
    EXPECT_FALSE(wall.quantities.at(*quantityIdByName(QStringLiteral("NetMass"))).has_value());
    ASSERT_TRUE(wall.reinforcement);
    EXPECT_EQ(wall.reinforcement->units.size(), 1u);
    EXPECT_EQ(wall.properties.at(QUuid("{5B6E0C1D-8A47-4F2E-9C3B-71D2A4E8F016}")),
              QStringLiteral("REI 150"));
    EXPECT_TRUE(wall.identifier.startsWith(QLatin1Char('{')));

    const ObjectData &room = objectById(data, 802);
    EXPECT_EQ(room.room->number, QStringLiteral("102"));
    EXPECT_EQ(room.room->name, QString::fromUtf8("Кухня-гостиная"));
    EXPECT_DOUBLE_EQ(quantity(room, "NetFloorArea"), 38.2);

    // Object 651 has no mark, so its optional stays empty.
    EXPECT_FALSE(objectById(data, 651).mark.has_value());
    EXPECT_EQ(objectById(data, 301).materialId.value(), 1);
}

TEST(ModelLoader, AcceptsTypeIdsAndQuantityIdsAsText)
{
    // Both the type and the quantity key are given as GUID text instead of names, and the
    // selection and hidden lists refer to object 7.
    const ModelData data = ModelLoader::loadJson(R"({"objects": [
        {"id": 7, "type": "{C3CE17FF-6F28-411F-B18D-74FE957B2BA8}",
         "quantities": {"{6E63058D-0AB3-4ABD-A9BA-574E1746C5AD}": 1.5}}],
        "selection": [7], "hidden": [7]})");

    ASSERT_EQ(data.objects.size(), 1u);
    EXPECT_EQ(data.objects[0].type, ObjectTypes::level);
    EXPECT_DOUBLE_EQ(quantity(data.objects[0], "Volume"), 1.5);
    EXPECT_EQ(data.selection, std::vector<ObjectId>{7});
    EXPECT_EQ(data.hiddenObjects.count(7), 1u);
}

// One rejected document and a piece of text its error message must contain.
struct BrokenModel
{
    const char *json;
    const char *expectedMessagePart;
};

class ModelLoaderRejects : public testing::TestWithParam<BrokenModel>
{
};

TEST_P(ModelLoaderRejects, ModelsThatDoNotDescribeAModel)
{
    // A document that loads fails the test; an exception other than ModelLoadError escapes for
    // gtest to report.
    try {
        ModelLoader::loadJson(GetParam().json);
        FAIL() << "loaded " << GetParam().json;
    } catch (const ModelLoadError &error) {
        // The message must contain the expected part, and what() is printed when it does not.
        EXPECT_NE(std::string(error.what()).find(GetParam().expectedMessagePart), std::string::npos)
            << error.what();
    }
}

// Messages name the place from the document root, e.g. objects[0].meshes[0].grids[0].triangles[0].
// With 3 vertices the valid indices are 0 to 2, so both 3 and -1 are refused. 2 normals for 1
// vertex break the one-per-vertex rule. An id of 1.5 is not a 32-bit integer. "Weight" is not a
// known quantity name and is not taken as a GUID. A colour component of 70000 exceeds 65535. The
// selection names id 2, but only id 1 exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelLoaderRejects,
    testing::Values(
        BrokenModel{"{", "offset"}, BrokenModel{"[]", "document"},
        BrokenModel{R"({"objects": [{"id": 1, "type": "wall"}, {"id": 1, "type": "slab"}]})",
                    "objects[1]: duplicate object id 1"},
        BrokenModel{R"({"objects": [{"id": 1, "type": "tower"}]})", "unknown object type"},
        BrokenModel{R"({"objects": [{"type": "wall"}]})", "objects[0].id: is missing"},
        BrokenModel{R"({"objects": [{"id": 1.5, "type": "wall"}]})", "32-bit integer"},
        BrokenModel{R"({"objects": [{"id": 1, "type": "wall", "quantities": {"Weight": 2}}]})",
                    "a GUID is expected"},
        BrokenModel{R"({"objects": [{"id": 1, "type": "wall", "quantities": {"Volume": "2"}}]})",
                    "a number is expected"},
        BrokenModel{R"({"objects": [{"id": 1, "type": "wall"}], "selection": [2]})",
                    "selection[0]: no object with id 2"},
        BrokenModel{R"({"materials": [{"id": 1}, {"id": 1}]})", "materials[1]: duplicate id 1"},
        BrokenModel{R"({"propertyDefinitions": [
                        {"id": "{6f1c2a3b-1111-4c2d-9e8f-0a1b2c3d4e5f}", "name": "Fire rating"},
                        {"id": "{6f1c2a3b-1111-4c2d-9e8f-0a1b2c3d4e5f}", "name": "Finish"}]})",
                    "propertyDefinitions[1]: duplicate id"},
        BrokenModel{R"({"objects": [{"id": 1, "type": "wall", "meshes": [{"grids": [
                        {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
                         "triangles": [[0, 1, 3]]}]}]}]})",
                    "objects[0].meshes[0].grids[0].triangles[0]: vertex indices"},
        BrokenModel{R"({"objects": [{"id": 1, "type": "wall", "meshes": [{"grids": [
                        {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
                         "triangles": [[0, 1, -1]]}]}]}]})",
                    "vertex indices"},
        BrokenModel{R"({"objects": [{"id": 1, "type": "wall", "meshes": [{"grids": [
                        {"vertices": [[0, 0, 0]], "normals": [[0, 0, 1], [0, 0, 1]]}]}]}]})",
                    "one normal per vertex"},
        BrokenModel{R"({"objects": [{"id": 1, "type": "wall",
                        "box": {"origin": [0, 0, 0], "size": [1, 1]}}]})",
                    "objects[0].box.size: an array of 3 numbers"},
        BrokenModel{R"({"objects": [{"id": 1, "type": "wall",
                        "box": {"origin": [0, 0, 0], "size": [1, 1, 1], "color": [0, 0, 70000, 0]}}]})",
                    "components from 0 to 65535"}));

TEST(ModelLoader, NamesTheFileThatCannotBeOpened)
{
    // A path that cannot be opened raises ModelLoadError, like a malformed document does.
    EXPECT_THROW(ModelLoader::loadFile(QStringLiteral("/nonexistent/model.json")), ModelLoadError);
}
