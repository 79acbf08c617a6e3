/*
 * Tests the builder that turns the project open in the test host into a SetModelObj request: the
 * model's name and ids, the materials and geometry texts, and one geometry entry per object. Each
 * test starts a host over a model, creates a builder from a ModelInfo with fixed ids, builds the
 * request and checks its fields. Injected host failures come out as std::runtime_error: from the
 * factory when normals are read, and from build() when the file path is read. So the geometry is
 * read when the builder is created, and the path only when it builds.
 */
#include "SetModelObjRequestBuilder.h"

#include "ExporterObj.h"
#include "UploadTestHost.h"

#include <model/ObjectTypes.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace UploadTestModels;
using WebService::ModelInfo;

namespace {

class SetModelObjRequestBuilderTest : public UploadHostTest
{
protected:
    // Fixed model and project ids, so the Id and IdProjectZ9 fields can be compared against these
    // literals. The project pointer is moved into the info.
    ModelInfo modelInfo(Tolvo::IProjectPtr project) const
    {
        return ModelInfo{"model-17", "project-42", std::move(project)};
    }
};

TEST_F(SetModelObjRequestBuilderTest, CarriesTheModelsNameIdsAndTheWritersTexts)
{
    Host::ModelData model = twoObjectGeometry();
    // The stem has an extra dot. The expected Name drops the directory and everything from the
    // first dot on (".v2.tpr"), not just the last suffix.
    model.projectFilePath = "/home/projects/Жилой дом.v2.tpr";
    const Tolvo::IProjectPtr project = startHost(model);
    const std::unique_ptr<WebService::ISetModelObjRequestBuilder> builder =
        WebService::createSetModelObjRequestBuilder(modelInfo(project));
    const _ns1__SetModelObj request = builder->build();

    ASSERT_NE(request.bimModelObj, nullptr);
    // The request is built without a soap context of its own.
    EXPECT_EQ(request.soap, nullptr);
    const ns2__bimModelObj &sent = *request.bimModelObj;
    EXPECT_EQ(sent.Name, "Жилой дом");
    EXPECT_EQ(sent.Id, "model-17");
    EXPECT_EQ(sent.IdProjectZ9, "project-42");
    // A writer of its own reads the same geometry, so its texts are what the request carries.
    const std::unique_ptr<IExporter> exporter = createExporter(project);
    ASSERT_NE(sent.Materials, nullptr);
    EXPECT_EQ(*sent.Materials, exporter->exportMaterials());
    ASSERT_NE(sent.GeometryBase, nullptr);
    EXPECT_EQ(*sent.GeometryBase, exporter->exportGeometry());
    // Two entries, and object 2 comes before object 5 even though the slab (id 5) was added to the
    // model first.
    ASSERT_EQ(sent.objectGeometry.size(), 2u);
    EXPECT_EQ(sent.objectGeometry[0]->ObjectId, "2");
    EXPECT_EQ(sent.objectGeometry[1]->ObjectId, "5");
    // The expected text fixes the exact per-object format: a comment with the mesh name and the
    // object's name, a group line, the material, and one face given as vertex/texture/normal
    // indices into the shared GeometryBase. All three corners use normal 1, matching the one
    // normal they share.
    EXPECT_EQ(sent.objectGeometry[1]->Geometry, "# Mesh 'component_mesh_5' (Плита)\n"
                                                "g component_mesh_5\n"
                                                "usemtl mtl_0\n"
                                                "f 3/3/1 2/2/1 1/1/1\n");
}

TEST_F(SetModelObjRequestBuilderTest, SendsTheObjectsInAscendingIdOrder)
{
    Host::ModelData model;
    // The ids are added out of order, and each column's first vertex height is set to its id so
    // the grids differ.
    for (const Host::ObjectId id : {12, 3, 7})
        model.objects.push_back(
            object(id, Host::ObjectTypes::column, QString("Колонна %1").arg(id),
                   {grid({{0, 0, float(id)}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {})}));
    const std::unique_ptr<WebService::ISetModelObjRequestBuilder> builder =
        WebService::createSetModelObjRequestBuilder(modelInfo(startHost(model)));
    const _ns1__SetModelObj request = builder->build();
    std::vector<std::string> ids;
    for (const ns2__bimObjectGeometry *entry : request.bimModelObj->objectGeometry)
        ids.push_back(entry->ObjectId);
    // The order is numeric: as strings, "12" would sort before "3".
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "7", "12"}));
}

TEST_F(SetModelObjRequestBuilderTest, AModelWithoutGeometrySendsOnlyTheCountLines)
{
    Host::ModelData model;
    // A level with no grids gets no mesh at all, because object() adds none when the list is
    // empty.
    model.objects.push_back(object(1, Host::ObjectTypes::level, "Этаж 1"));
    const std::unique_ptr<WebService::ISetModelObjRequestBuilder> builder =
        WebService::createSetModelObjRequestBuilder(modelInfo(startHost(model)));
    const _ns1__SetModelObj request = builder->build();
    EXPECT_TRUE(request.bimModelObj->objectGeometry.empty());
    // GeometryBase still carries its three count lines with zero counts. Materials is an empty
    // string, not a null pointer, since it is dereferenced here.
    EXPECT_EQ(*request.bimModelObj->GeometryBase,
              "# 0 vertex positions\n# 0 UV coordinates\n# 0 vertex normals\n");
    EXPECT_EQ(*request.bimModelObj->Materials, "");
}

TEST_F(SetModelObjRequestBuilderTest, HostFailuresReachTheCaller)
{
    const Tolvo::IProjectPtr project = startHost(twoObjectGeometry());
    // The next call to IGrid::GetNormal fails, and creating the builder throws, so normals are
    // read during creation.
    host().faults().failNext("IGrid::GetNormal", E_FAIL, "host broke");
    EXPECT_THROW(WebService::createSetModelObjRequestBuilder(modelInfo(project)),
                 std::runtime_error);

    const std::unique_ptr<WebService::ISetModelObjRequestBuilder> builder =
        WebService::createSetModelObjRequestBuilder(modelInfo(project));
    // This failure reaches the caller only from build(), which shows the file path is read there.
    host().faults().failNext("IProject::GetFilePath", E_FAIL, "host broke");
    EXPECT_THROW(builder->build(), std::runtime_error);

    // A null project is also rejected at creation with std::runtime_error.
    EXPECT_THROW(WebService::createSetModelObjRequestBuilder(modelInfo(nullptr)),
                 std::runtime_error);
}

} // namespace
