#include "ExporterObj.h"

#include "UploadTestHost.h"

#include "LogCapture.h"

#include <model/GeometryReader.h>
#include <model/ObjectTypes.h>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace UploadTestModels;

namespace {

// Colour components run to 65535: 65535 is written as 1 and 32768 as 32768/65535, about 0.5000076;
// a fourth component of 65535 gives "d 1".
const Host::GridColor purple{65535, 0, 32768, 65535};
const Host::GridColor black{0, 0, 0, 65535};

// Adds nothing to UploadHostTest; startHost, host() and the fault controls come from there.
class ExporterObjTest : public UploadHostTest
{
};

// Values are numbered in the order first met, each grid's lists read from the last item to the
// first; positions and texture coordinates are written in metres, normals as they are.
TEST_F(ExporterObjTest, WritesTheSharedVertexBlockOnceForEachDistinctValue)
{
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(twoObjectGeometry()));
    // Each list is preceded by its count, texture coordinates get a third value of 0, and the
    // block appears once however many objects use a value.
    EXPECT_EQ(exporter->exportGeometry(), "# 7 vertex positions\n"
                                          "v 0 0.100000001490116 0\n"
                                          "v 1.5 0 -0.25\n"
                                          "v 0 0 0\n"
                                          "v 1.5 0.100000001490116 0\n"
                                          "v 0 0.100000001490116 3\n"
                                          "v 1.5 0 3\n"
                                          "v 0 0 3\n"
                                          "# 3 UV coordinates\n"
                                          "vt 0 1 0\n"
                                          "vt 1 0 0\n"
                                          "vt 0 0 0\n"
                                          "# 2 vertex normals\n"
                                          "vn 0 0 1\n"
                                          "vn 0 0 -1\n");
}

// A colour is numbered after the first grid item that has it; the third grid repeats the first
// one's colour and adds no material.
TEST_F(ExporterObjTest, WritesOneMaterialPerDistinctColour)
{
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(twoObjectGeometry()));
    // Each material gives Kd from the colour's first three components, then d and illum lines, and
    // a blank line to end it.
    EXPECT_EQ(exporter->exportMaterials(), "newmtl mtl_0\n"
                                           "Kd 1 0 0.500007629510948\n"
                                           "d 1\n"
                                           "illum 1\n"
                                           "\n"
                                           "newmtl mtl_1\n"
                                           "Kd 0 0 0\n"
                                           "d 1\n"
                                           "illum 1\n"
                                           "\n");
}

// Faces refer to the vertex block's numbers; grids with normals and texture coordinates for
// every vertex get the full form, the quad only positions. Grids go from the last to the first.
TEST_F(ExporterObjTest, WritesEachObjectsFacesOverTheSharedVertexBlock)
{
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(twoObjectGeometry()));
    const std::map<int, std::string> meshes = exporter->exportObjectMeshes();
    ASSERT_EQ(meshes.size(), 2u);
    // Map keys are object ids; each mesh names a group component_mesh_<id>, puts the object's name
    // in the comment line, and switches usemtl before the faces of each grid. A full corner reads
    // position/texture/normal, as in 7/3/2.
    EXPECT_EQ(meshes.at(2), "# Mesh 'component_mesh_2' (Стена)\n"
                            "g component_mesh_2\n"
                            "usemtl mtl_0\n"
                            "f 7/3/2 5/1/2 6/2/2\n"
                            "usemtl mtl_1\n"
                            "f 3 2 4\n"
                            "f 3 4 1\n");
    EXPECT_EQ(meshes.at(5), "# Mesh 'component_mesh_5' (Плита)\n"
                            "g component_mesh_5\n"
                            "usemtl mtl_0\n"
                            "f 3/3/1 2/2/1 1/1/1\n");
}

TEST_F(ExporterObjTest, CubeCornersAreWrittenOnceForAllItsFaces)
{
    Host::ModelData model;
    model.objects.push_back(object(1, Host::ObjectTypes::column, "Куб",
                                   {Host::boxGrid({0, 0, 0}, {1000, 1000, 1000}, purple)}));
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(model));
    const QStringList vertexBlock = QString::fromStdString(exporter->exportGeometry()).split('\n');
    // Eight corners and six face directions survive de-duplication, although twelve triangles use
    // them.
    EXPECT_EQ(vertexBlock.filter(QRegExp("^v ")).size(), 8);
    EXPECT_EQ(vertexBlock.filter(QRegExp("^vn ")).size(), 6);
    EXPECT_EQ(vertexBlock.first(), "# 8 vertex positions");
    const QStringList faces =
        QString::fromStdString(exporter->exportObjectMeshes().at(1)).split('\n').filter("f ");
    ASSERT_EQ(faces.size(), 12);
    for (const QString &face : faces) {
        // mid(2) drops the leading "f ", and only the position number before any slash is checked
        // against the 8 written positions.
        for (const QString &corner : face.mid(2).split(' ')) {
            const int position = corner.split('/').first().toInt();
            EXPECT_TRUE(position >= 1 && position <= 8) << face.toStdString();
        }
    }
}

TEST_F(ExporterObjTest, AModelWithoutGeometryGivesCountsOfZeroAndNoObjects)
{
    Host::ModelData model;
    model.objects.push_back(object(1, Host::ObjectTypes::level, "Этаж 1"));
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(model));
    // The count lines are written even when every list is empty, and an object with no grids gets
    // no entry in the mesh map.
    EXPECT_EQ(exporter->exportGeometry(),
              "# 0 vertex positions\n# 0 UV coordinates\n# 0 vertex normals\n");
    EXPECT_EQ(exporter->exportMaterials(), "");
    EXPECT_TRUE(exporter->exportObjectMeshes().empty());
}

TEST_F(ExporterObjTest, HostFailuresWhileCollectingEndTheWriter)
{
    const struct
    {
        const char *method;
        bool nullResult;
    } cases[] = {
        {"IProject::GetGeometryExporter", false},
        {"IGridItemCollection::GetCount", false},
        {"IGrid::GetVertex", false},
        {"IGrid::GetTriangle", false},
        {"IExportedObject::GetName", false},
        {"IGridMaterial::GetColor", false},
        {"IGeometryExporter::GetGridItems", true},
        {"IGridItem::GetMaterial", true},
    };
    for (const auto &failure : cases) {
        SCOPED_TRACE(failure.method);
        // Each case starts a fresh host so one injected fault cannot leak into the next; failNext
        // makes the next call fail with E_FAIL, returnNullNext makes it return null, and both must
        // make createExporter throw.
        const Tolvo::IProjectPtr project = startHost(twoObjectGeometry());
        if (failure.nullResult)
            host().faults().returnNullNext(failure.method);
        else
            host().faults().failNext(failure.method, E_FAIL, "host broke");
        EXPECT_THROW(createExporter(project), std::runtime_error);
    }
}

// The host is read once, when the writer is made: the texts come from what was read then.
TEST_F(ExporterObjTest, WritingTheTextsReadsNothingFromTheHost)
{
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(twoObjectGeometry()));
    const std::map<int, std::string> meshes = exporter->exportObjectMeshes();
    for (const char *method : {"IGrid::GetTriangle", "IGrid::GetVertex", "IExportedObject::GetName",
                               "IProject::GetGeometryExporter"})
        host().faults().failAlways(method, E_FAIL, "host broke");
    // The results match those made before every listed host call was set to fail, so the texts use
    // only what was read at creation.
    EXPECT_EQ(exporter->exportObjectMeshes(), meshes);
    // 21 characters: the 20 of "# 7 vertex positions" plus the line feed.
    EXPECT_EQ(exporter->exportGeometry().substr(0, 21), "# 7 vertex positions\n");
}

// A name can never start a line of its own in the OBJ text: every character that ends a line
// becomes one blank (a carriage return with its line feed counts once); other characters stay.
TEST_F(ExporterObjTest, ObjectNamesStayOnTheirCommentLine)
{
    const struct
    {
        const char16_t *name;
        const char *written;
    } cases[] = {
        {u"Стена\nv 9 9 9\nf 1 1 1", "Стена v 9 9 9 f 1 1 1"},
        {u"A\rusemtl mtl_9", "A usemtl mtl_9"},
        {u"A\r\ng x\r\n", "A g x "},
        {u"A\n\rB\n\nC", "A  B  C"},
        {u"A\vB\fC", "A B C"},
        {u"A\u0085B\u2028C\u2029D", "A B C D"},
        {u"Колонна «К-1» №\t2 ø", "Колонна «К-1» №\t2 ø"},
    };
    // A line feed followed by a carriage return is two separate line ends, so "A\n\rB" gives two
    // blanks; a tab and other non-line characters are kept as they are.
    for (const auto &named : cases) {
        const QString name = QString::fromUtf16(named.name);
        SCOPED_TRACE(name.toStdString());
        Host::ModelData model;
        model.objects.push_back(
            object(9, Host::ObjectTypes::column, name,
                   {grid({{0, 0, 0}, {1000, 0, 0}, {0, 2000, 0}}, {{0, 1, 2}}, purple)}));
        const std::unique_ptr<IExporter> exporter = createExporter(startHost(model));
        EXPECT_EQ(exporter->exportObjectMeshes().at(9), std::string("# Mesh 'component_mesh_9' (") +
                                                            named.written +
                                                            ")\n"
                                                            "g component_mesh_9\n"
                                                            "usemtl mtl_0\n"
                                                            "f 3 2 1\n");
        // Vertices are numbered from the last to the first: (0,2000,0) becomes 1 and is written as
        // 0 2 0 in metres, so triangle 0,1,2 becomes face 3 2 1.
        EXPECT_EQ(exporter->exportGeometry(), "# 3 vertex positions\n"
                                              "v 0 2 0\n"
                                              "v 1 0 0\n"
                                              "v 0 0 0\n"
                                              "# 0 UV coordinates\n"
                                              "# 0 vertex normals\n");
        EXPECT_EQ(exporter->exportMaterials(), "newmtl mtl_0\n"
                                               "Kd 1 0 0.500007629510948\n"
                                               "d 1\n"
                                               "illum 1\n"
                                               "\n");
    }
}

// Coincident grids are the same numbers over the same vertex block; each keeps its own colour,
// whether the grids are equal in everything or differ in their normals only.
TEST_F(ExporterObjTest, CoincidentGridsOfDifferentColoursKeepTheirOwnMaterials)
{
    const Host::GridColor red{65535, 0, 0, 65535};
    const Host::GridColor blue{0, 0, 65535, 65535};
    const std::vector<std::array<float, 3>> corners{{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}};
    const std::vector<std::array<float, 3>> up{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const std::vector<std::array<float, 3>> down{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    const std::vector<std::array<float, 2>> uv{{0, 0}, {1000, 0}, {0, 1000}};
    // Runs once with identical grids and once with the second grid's normals flipped, to show that
    // only colour, not the vertex data, picks the material.
    for (const bool sameNormals : {true, false}) {
        SCOPED_TRACE(sameNormals ? "equal grids" : "grids with other normals");
        Host::ModelData model;
        model.objects.push_back(
            object(1, Host::ObjectTypes::slab, "Плита", {grid(corners, {{0, 1, 2}}, red, up, uv)}));
        model.objects.push_back(
            object(2, Host::ObjectTypes::slab, "Плита 2",
                   {grid(corners, {{0, 1, 2}}, blue, sameNormals ? up : down, uv)}));
        model.objects.push_back(object(3, Host::ObjectTypes::slab, "Плита 3",
                                       {grid(corners, {{0, 1, 2}}, red, up, uv)}));
        const std::unique_ptr<IExporter> exporter = createExporter(startHost(model));
        EXPECT_EQ(exporter->exportMaterials(), "newmtl mtl_0\n"
                                               "Kd 1 0 0\n"
                                               "d 1\n"
                                               "illum 1\n"
                                               "\n"
                                               "newmtl mtl_1\n"
                                               "Kd 0 0 1\n"
                                               "d 1\n"
                                               "illum 1\n"
                                               "\n");
        const std::map<int, std::string> meshes = exporter->exportObjectMeshes();
        // With equal normals all three grids share normal 1; with flipped normals the second
        // grid's down normal is a new value, numbered 2.
        const std::string secondNormal = sameNormals ? "1" : "2";
        EXPECT_EQ(meshes.at(1), "# Mesh 'component_mesh_1' (Плита)\n"
                                "g component_mesh_1\n"
                                "usemtl mtl_0\n"
                                "f 3/3/1 2/2/1 1/1/1\n");
        EXPECT_EQ(meshes.at(2), "# Mesh 'component_mesh_2' (Плита 2)\n"
                                "g component_mesh_2\n"
                                "usemtl mtl_1\n"
                                "f 3/3/" +
                                    secondNormal + " 2/2/" + secondNormal + " 1/1/" + secondNormal +
                                    "\n");
        // The third grid repeats the first grid's red, so it reuses mtl_0 instead of adding a
        // material.
        EXPECT_EQ(meshes.at(3), "# Mesh 'component_mesh_3' (Плита 3)\n"
                                "g component_mesh_3\n"
                                "usemtl mtl_0\n"
                                "f 3/3/1 2/2/1 1/1/1\n");
    }
}

// A triangle corner beyond its grid's vertices would be written with a wrong number: that grid
// is left out with a warning naming its object; the object's other grids and every other object
// are written.
TEST_F(ExporterObjTest, AGridWithATriangleOutOfRangeIsLeftOutWithAWarning)
{
    // Object 4 has two bad grids, one with corner 7 in a three-vertex grid and one with corner -1,
    // around a valid purple grid.
    Host::ModelData model;
    model.objects.push_back(
        object(1, Host::ObjectTypes::beam, "Балка 1",
               {grid({{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}}, {{0, 1, 2}}, black)}));
    model.objects.push_back(
        object(4, Host::ObjectTypes::beam, "Балка 4",
               {grid({{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}}, {{0, 1, 7}}, black),
                grid({{0, 0, 0}, {0, 0, 1000}, {0, 1000, 0}}, {{0, 1, 2}}, purple),
                grid({{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}}, {{-1, 1, 2}}, black)}));
    model.objects.push_back(
        object(6, Host::ObjectTypes::beam, "Балка 6",
               {grid({{0, 0, 0}, {0, 0, 1000}, {0, 1000, 0}}, {{2, 1, 0}}, purple)}));
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(model));
    // The capture starts only after the writer is made, and the test still expects both warnings
    // while exportObjectMeshes runs.
    const LogCapture log;
    const std::map<int, std::string> meshes = exporter->exportObjectMeshes();
    EXPECT_EQ(meshes.at(1), "# Mesh 'component_mesh_1' (Балка 1)\n"
                            "g component_mesh_1\n"
                            "usemtl mtl_0\n"
                            "f 3 2 1\n");
    // The purple grid is numbered mtl_2 although no mtl_1 appears: the number follows the grid
    // item's place, and the dropped black grid before it took place 1.
    EXPECT_EQ(meshes.at(4), "# Mesh 'component_mesh_4' (Балка 4)\n"
                            "g component_mesh_4\n"
                            "usemtl mtl_2\n"
                            "f 3 4 1\n");
    // Positions shared with earlier grids keep their numbers: (0,1000,0) is 1, (0,0,1000) is 4 and
    // (0,0,0) is 3, so corners 2,1,0 give face 1 4 3.
    EXPECT_EQ(meshes.at(6), "# Mesh 'component_mesh_6' (Балка 6)\n"
                            "g component_mesh_6\n"
                            "usemtl mtl_2\n"
                            "f 1 4 3\n");
    const QStringList warnings = log.linesContaining("Inconsistent geometry");
    ASSERT_EQ(warnings.size(), 2);
    for (const QString &warning : warnings)
        EXPECT_TRUE(warning.contains("object with id 4 Балка 4")) << warning.toStdString();
}

// Only finite numbers reach the OBJ text: a grid with a position, texture coordinate or normal
// that is not a finite number is left out of the vertex block and of its object's faces, with a
// warning naming the object; the other grids, of the same objects too, are written.
TEST_F(ExporterObjTest, AGridWithACoordinateThatIsNotAFiniteNumberIsLeftOutWithAWarning)
{
    // Object 2 has one grid with a NaN position and one valid grid; object 3 has three grids, with
    // an infinite position, a NaN normal and an infinite texture coordinate, so all three are
    // dropped.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::array<float, 3>> triangle{{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}};
    const std::vector<std::array<float, 2>> coordinates{{0, 0}, {1000, 0}, {0, 1000}};
    Host::ModelData model;
    model.objects.push_back(
        object(1, Host::ObjectTypes::beam, "Балка 1", {grid(triangle, {{0, 1, 2}}, black)}));
    model.objects.push_back(
        object(2, Host::ObjectTypes::beam, "Балка 2",
               {grid({{nan, 0, 0}, {1000, 0, 0}, {0, 1000, 0}}, {{0, 1, 2}}, purple),
                grid({{0, 0, 1000}, {1000, 0, 1000}, {0, 1000, 1000}}, {{0, 1, 2}}, purple)}));
    model.objects.push_back(object(
        3, Host::ObjectTypes::beam, "Балка 3",
        {grid({{inf, -inf, 0}, {1000, 0, 0}, {0, 1000, 0}}, {{0, 1, 2}}, black),
         grid(triangle, {{0, 1, 2}}, black, {{0, 0, 1}, {nan, 0, 1}, {0, 0, 1}}, coordinates),
         grid(triangle, {{0, 1, 2}}, black, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
              {{0, 0}, {1000, -inf}, {0, 1000}})}));
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(model));
    const LogCapture log;

    // Only the two kept grids give positions, and neither has normals or texture coordinates, so
    // those counts are 0.
    EXPECT_EQ(exporter->exportGeometry(), "# 6 vertex positions\n"
                                          "v 0 1 0\n"
                                          "v 1 0 0\n"
                                          "v 0 0 0\n"
                                          "v 0 1 1\n"
                                          "v 1 0 1\n"
                                          "v 0 0 1\n"
                                          "# 0 UV coordinates\n"
                                          "# 0 vertex normals\n");
    // The dropped NaN grid was the first purple item, so the kept purple grid at place 2 gives
    // mtl_2 and mtl_1 is missing.
    EXPECT_EQ(exporter->exportMaterials(), "newmtl mtl_0\nKd 0 0 0\nd 1\nillum 1\n\n"
                                           "newmtl mtl_2\nKd 1 0 0.500007629510948\nd 1\n"
                                           "illum 1\n\n");
    const std::map<int, std::string> meshes = exporter->exportObjectMeshes();
    EXPECT_EQ(meshes.at(1), "# Mesh 'component_mesh_1' (Балка 1)\n"
                            "g component_mesh_1\n"
                            "usemtl mtl_0\n"
                            "f 3 2 1\n");
    EXPECT_EQ(meshes.at(2), "# Mesh 'component_mesh_2' (Балка 2)\n"
                            "g component_mesh_2\n"
                            "usemtl mtl_2\n"
                            "f 6 5 4\n");
    // An object whose every grid is dropped still gets its header and group lines, with no faces.
    EXPECT_EQ(meshes.at(3), "# Mesh 'component_mesh_3' (Балка 3)\n"
                            "g component_mesh_3\n");
    const QStringList warnings = log.linesContaining("Invalid geometry");
    // One warning comes for each dropped grid: one for object 2 first, then three for object 3.
    ASSERT_EQ(warnings.size(), 4);
    EXPECT_TRUE(warnings[0].contains("object with id 2 Балка 2")) << warnings[0].toStdString();
    for (const QString &warning : warnings.mid(1))
        EXPECT_TRUE(warning.contains("object with id 3 Балка 3")) << warning.toStdString();
}

} // namespace
