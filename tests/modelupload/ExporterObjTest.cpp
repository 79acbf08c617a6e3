#include "ExporterObj.h"

#include "UploadTestHost.h"

#include "LogCapture.h"

#include <model/GeometryReader.h>
#include <model/ObjectTypes.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace UploadTestModels;

namespace {

const Host::GridColor purple{65535, 0, 32768, 65535};
const Host::GridColor black{0, 0, 0, 65535};

class ExporterObjTest : public UploadHostTest
{
};

// Values are numbered in the order first met, each grid's lists read from the last item to the
// first; positions and texture coordinates are written in metres, normals as they are.
TEST_F(ExporterObjTest, WritesTheSharedVertexBlockOnceForEachDistinctValue)
{
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(twoObjectGeometry()));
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
    const QMap<int, QString> meshes = exporter->exportObjectMeshes();
    ASSERT_EQ(meshes.keys(), QList<int>({2, 5}));
    EXPECT_EQ(meshes.value(2), "# Mesh 'component_mesh_2' (Стена)\n"
                               "g component_mesh_2\n"
                               "usemtl mtl_0\n"
                               "f 7/3/2 5/1/2 6/2/2\n"
                               "usemtl mtl_1\n"
                               "f 3 2 4\n"
                               "f 3 4 1\n");
    EXPECT_EQ(meshes.value(5), "# Mesh 'component_mesh_5' (Плита)\n"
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
    const QStringList vertexBlock = exporter->exportGeometry().split('\n');
    EXPECT_EQ(vertexBlock.filter(QRegExp("^v ")).size(), 8);
    EXPECT_EQ(vertexBlock.filter(QRegExp("^vn ")).size(), 6);
    EXPECT_EQ(vertexBlock.first(), "# 8 vertex positions");
    const QStringList faces = exporter->exportObjectMeshes().value(1).split('\n').filter("f ");
    ASSERT_EQ(faces.size(), 12);
    for (const QString &face : faces) {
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
    EXPECT_EQ(exporter->exportGeometry(),
              "# 0 vertex positions\n# 0 UV coordinates\n# 0 vertex normals\n");
    EXPECT_EQ(exporter->exportMaterials(), "");
    EXPECT_TRUE(exporter->exportObjectMeshes().isEmpty());
}

// The per-object text is read from the host anew: a grid whose positions changed since the
// writer was made has no material, so its faces are left out with a warning.
TEST_F(ExporterObjTest, LeavesOutAGridThatMatchesNoCollectedGrid)
{
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(twoObjectGeometry()));
    host().model()->writeObject(5, [](Host::ObjectData *slab) {
        slab->meshes[0].grids[0].vertices[0] = {1, 2, 3};
    });
    const LogCapture log;
    const QMap<int, QString> meshes = exporter->exportObjectMeshes();
    EXPECT_EQ(meshes.value(5), "# Mesh 'component_mesh_5' (Плита)\ng component_mesh_5\n");
    EXPECT_EQ(log.linesContaining("Material not loaded for grid of object with id 5").size(), 1);
    EXPECT_TRUE(meshes.value(2).contains("f 3 4 1\n"));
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
        {"IGridMaterial::GetColor", false},
        {"IGeometryExporter::GetGridItems", true},
        {"IGridItem::GetMaterial", true},
    };
    for (const auto &failure : cases) {
        SCOPED_TRACE(failure.method);
        const Tolvo::IProjectPtr project = startHost(twoObjectGeometry());
        if (failure.nullResult)
            host().faults().returnNullNext(failure.method);
        else
            host().faults().failNext(failure.method, E_FAIL, "host broke");
        EXPECT_THROW(createExporter(project), std::runtime_error);
    }
}

TEST_F(ExporterObjTest, HostFailureWhileWritingFacesEndsTheCall)
{
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(twoObjectGeometry()));
    host().faults().failNext("IGrid::GetTriangle", E_FAIL, "host broke");
    EXPECT_THROW(exporter->exportObjectMeshes(), std::runtime_error);
    // The next call reads the host afresh and succeeds.
    EXPECT_EQ(exporter->exportObjectMeshes().size(), 2);
}

// A triangle corner beyond the grid's vertices would otherwise be written with a wrong number.
TEST_F(ExporterObjTest, ATriangleNamingAMissingVertexFailsInsteadOfWritingAWrongFace)
{
    Host::ModelData model;
    model.objects.push_back(object(4, Host::ObjectTypes::beam, "Балка",
                                   {grid({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 7}}, black)}));
    const std::unique_ptr<IExporter> exporter = createExporter(startHost(model));
    EXPECT_THROW(exporter->exportObjectMeshes(), std::out_of_range);
}

} // namespace
