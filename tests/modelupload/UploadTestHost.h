#pragma once

#include <StandInHost.h>

#include <Tolvo.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Small models written out in the tests, and the stand-in host that serves them.
namespace UploadTestModels {

// A grid with optional normals and texture coordinates (empty lists leave them out).
Host::Grid grid(std::vector<std::array<float, 3>> vertices,
                std::vector<std::array<std::int32_t, 3>> triangles, Host::GridColor color,
                std::vector<std::array<float, 3>> normals = {},
                std::vector<std::array<float, 2>> textureCoordinates = {});

// An object of the given kind with its grids in one mesh.
Host::ObjectData object(Host::ObjectId id, const QUuid &type, const QString &name,
                        std::vector<Host::Grid> grids = {});

// Two objects over three grids: a slab (id 5) with one triangle that has normals and texture
// coordinates, and a wall (id 2) with a quad without them and an upper triangle in the slab's
// colour. The quad shares three corners with the slab's triangle.
Host::ModelData twoObjectGeometry();

} // namespace UploadTestModels

// Every test gets a host of its own over the model it starts; the process is set up as the
// plug-in's initialisation sets it up (COM error handler, translate functor).
class UploadHostTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the host over with `model` and returns its open project.
    Tolvo::IProjectPtr startHost(Host::ModelData model);
    Host::StandInHost &host() { return *m_host; }

    // Writes a project file of the test's own under `fileName` and returns its path.
    QString projectFile(const QString &fileName, const QByteArray &content = "tolvo project\n");
    const QTemporaryDir &projectDirectory() const { return m_projectDirectory; }

private:
    QTemporaryDir m_projectDirectory;
    std::unique_ptr<Host::StandInHost> m_host;
};
