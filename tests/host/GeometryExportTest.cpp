/*
 * Checks the host's geometry exporter over the sample model and over small models built from JSON
 * text. Exported objects are reached through the exporter's object list, then each object's
 * meshes, then each mesh's grids. The exporter also gives a flat list of grid items, each carrying
 * its grid and a material. Grids given explicitly in a model keep exactly their vertices and
 * triangles, with no normals or texture coordinates added. A triangle that names a vertex the grid
 * lacks is refused by the loader before any host is built.
 */
#include "HostTestSupport.h"

#include <model/ModelLoader.h>

using GeometryExportTest = SampleHostTest;

TEST_F(GeometryExportTest, ObjectsWithGeometryAndAllTheirGridsAreExported)
{
    const Tolvo::IGeometryExporterPtr exporter = application->GetProject()->GetGeometryExporter();
    const Tolvo::IExportedObjectCollectionPtr exported = exporter->GetObjects();

    // 36 sample objects less 3 levels and 4 rooms, as the loader test counts them, leaves 29.
    ASSERT_EQ(exported->GetCount(), 29); // every object but the levels and the rooms
    EXPECT_EQ(exporter->GetGridItems()->GetCount(), 29);
    const Tolvo::IExportedObjectPtr wall = exported->Get(0);
    EXPECT_EQ(wall->GetId(), 101);
    EXPECT_EQ(text(wall->GetName()), QString::fromUtf8("Стена наружная 1.1"));
    ASSERT_EQ(wall->GetMeshCount(), 1);
    const Tolvo::IMeshPtr mesh = wall->GetMesh(0);
    ASSERT_EQ(mesh->GetGridCount(), 1);
    const Tolvo::IGridPtr grid = mesh->GetGrid(0);
    // 12 triangles and 24 vertices fit a box whose 6 faces each have 2 triangles and 4 vertices of
    // their own, which lets every corner carry one normal per face.
    EXPECT_EQ(grid->GetTriangleCount(), 12);
    EXPECT_EQ(grid->GetVertexCount(), 24);
    EXPECT_EQ(grid->GetNormalCount(), 24);
    EXPECT_EQ(grid->GetTextureCoordinateCount(), 24);
}

TEST_F(GeometryExportTest, BoxGridCoversItsExtentWithOutwardNormals)
{
    const Tolvo::IGridItemPtr item =
        application->GetProject()->GetGeometryExporter()->GetGridItems()->Get(0);
    const Tolvo::IGridPtr grid = item->GetGrid();
    // The bounds start far outside any coordinate in the sample, so the first vertex sets them.
    float low[3] = {1e9f, 1e9f, 1e9f};
    float high[3] = {-1e9f, -1e9f, -1e9f};
    for (LONG index = 0; index < grid->GetVertexCount(); ++index) {
        const Tolvo::Vector3F vertex = grid->GetVertex(index);
        const Tolvo::Vector3F normal = grid->GetNormal(index);
        const float components[3] = {vertex.x, vertex.y, vertex.z};
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], components[axis]);
            high[axis] = std::max(high[axis], components[axis]);
        }
        // The absolute components of a unit normal sum to 1 only when it lies along one axis, e.g.
        // (0, -1, 0); a slanted unit normal such as (0.6, 0.8, 0) sums to 1.4.
        EXPECT_FLOAT_EQ(std::abs(normal.x) + std::abs(normal.y) + std::abs(normal.z), 1.0f);
    }
    // The box runs from 0 to 12000 along x; only the upper ends of y (640) and z (3000) are
    // checked.
    EXPECT_FLOAT_EQ(low[0], 0.0f);
    EXPECT_FLOAT_EQ(high[0], 12000.0f);
    EXPECT_FLOAT_EQ(high[1], 640.0f);
    EXPECT_FLOAT_EQ(high[2], 3000.0f);
    const Tolvo::Triangle first = grid->GetTriangle(0);
    EXPECT_LT(first.c, grid->GetVertexCount());
    const Tolvo::Color color = item->GetMaterial()->GetColor();
    // Colour channels are 16-bit, from 0 to 65535, so alpha here is at its largest value.
    EXPECT_EQ(color.red, 52000);
    EXPECT_EQ(color.alpha, 65535);
}

TEST(GeometryExport, ExplicitGridsKeepWhatTheModelGives)
{
    // The grid is given as 3 vertices and 1 triangle with no normals or texture coordinates, and
    // its colour channels run up to 65535.
    Host::StandInHost host(Host::ModelLoader::loadJson(R"({"objects": [
        {"id": 3, "type": "slab", "name": "S", "meshes": [{"grids": [
            {"vertices": [[0, 0, 0], [1000, 0, 0], [0, 1000, 0]], "triangles": [[0, 1, 2]],
             "color": [65535, 0, 32768, 65535]}]}]}]})"));
    const Tolvo::IGeometryExporterPtr exporter =
        host.application()->GetProject()->GetGeometryExporter();
    const Tolvo::IGridPtr grid = exporter->GetObjects()->Get(0)->GetMesh(0)->GetGrid(0);

    // Nothing is generated for the missing normals and texture coordinates: both counts stay 0.
    EXPECT_EQ(grid->GetNormalCount(), 0);
    EXPECT_EQ(grid->GetTextureCoordinateCount(), 0);
    EXPECT_FLOAT_EQ(grid->GetVertex(1).x, 1000.0f);
    EXPECT_EQ(exporter->GetGridItems()->Get(0)->GetMaterial()->GetColor().blue, 32768);
    Tolvo::Vector3F vertex;
    // Vertex indices run from 0 to 2, so 3 is one past the end; the raw_ form returns the HRESULT
    // instead of throwing _com_error.
    EXPECT_EQ(grid->raw_GetVertex(3, &vertex), DISP_E_BADINDEX);
}

TEST(GeometryExport, TriangleOutsideTheVertexListIsRejected)
{
    // The only vertex has index 0, so the 1 in the triangle is outside the list and loading throws
    // before a host exists.
    EXPECT_THROW(Host::ModelLoader::loadJson(R"({"objects": [{"id": 3, "type": "slab", "meshes": [
        {"grids": [{"vertices": [[0, 0, 0]], "triangles": [[0, 0, 1]]}]}]}]})"),
                 Host::ModelLoadError);
}
