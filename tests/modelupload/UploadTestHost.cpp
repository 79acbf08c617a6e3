/*
 * Builds the test models and the per-test host fixture. The grid and object helpers assemble host
 * data values, and twoObjectGeometry returns one fixed two-object model. UploadHostTest installs
 * the COM error handler and an identity translate functor in SetUp. It replaces the host on each
 * startHost, and in TearDown it destroys the host before clearing translate. Project files are
 * written into a temporary directory owned by the fixture.
 */
#include "UploadTestHost.h"

#include <ComErrorHandler.h>
#include <PluginFunctors.h>

#include <model/ObjectTypes.h>

#include <comdef.h>

#include <QFile>

namespace UploadTestModels {

Host::Grid grid(std::vector<std::array<float, 3>> vertices,
                std::vector<std::array<std::int32_t, 3>> triangles, Host::GridColor color,
                std::vector<std::array<float, 3>> normals,
                std::vector<std::array<float, 2>> textureCoordinates)
{
    Host::Grid result;
    result.vertices = std::move(vertices);
    result.triangles = std::move(triangles);
    result.color = color;
    result.normals = std::move(normals);
    result.textureCoordinates = std::move(textureCoordinates);
    return result;
}

Host::ObjectData object(Host::ObjectId id, const QUuid &type, const QString &name,
                        std::vector<Host::Grid> grids)
{
    Host::ObjectData data;
    data.id = id;
    data.type = type;
    data.name = name;
    // A name-based (version 5) UUID from the null namespace and the decimal id. The same id always
    // gives the same identifier, and different ids give different ones.
    data.identifier = QUuid::createUuidV5(QUuid(), QString::number(id)).toString();
    // No grids means no mesh rather than an empty mesh, which the no-geometry test relies on.
    if (!grids.empty())
        data.meshes.push_back(Host::Mesh{std::move(grids)});
    return data;
}

Host::ModelData twoObjectGeometry()
{
    const Host::GridColor purple{65535, 0, 32768, 65535};
    const Host::GridColor black{0, 0, 0, 65535};
    Host::ModelData model;
    model.projectFilePath = "/projects/small.tpr";
    // The slab (id 5) is added before the wall (id 2), so tests can tell ordering by id apart from
    // insertion order.
    model.objects.push_back(
        object(5, Host::ObjectTypes::slab, "Плита",
               {grid({{0, 0, 0}, {1500, 0, -250}, {0, 100, 0}}, {{0, 1, 2}}, purple,
                     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{0, 0}, {1000, 0}, {0, 1000}})}));
    model.objects.push_back(
        object(2, Host::ObjectTypes::wall, "Стена",
               {grid({{0, 0, 0}, {1500, 0, -250}, {1500, 100, 0}, {0, 100, 0}},
                     {{0, 1, 2}, {0, 2, 3}}, black),
                grid({{0, 0, 3000}, {1500, 0, 3000}, {0, 100, 3000}}, {{0, 2, 1}}, purple,
                     {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {{0, 0}, {1000, 0}, {0, 1000}})}));
    return model;
}

} // namespace UploadTestModels

void UploadHostTest::SetUp()
{
    ASSERT_TRUE(m_projectDirectory.isValid());
    // Failing host calls made through the smart-pointer wrappers reach comErrorHandler, which the
    // tests expect to throw std::runtime_error.
    _set_com_error_handler(comErrorHandler);
    // Captions come out as their source texts.
    translate = [](const char *, const char *key) { return QString::fromUtf8(key); };
}

void UploadHostTest::TearDown()
{
    // The host is released first, then translate is cleared, so the next test starts with neither.
    m_host.reset();
    translate = nullptr;
}

Tolvo::IProjectPtr UploadHostTest::startHost(Host::ModelData model)
{
    // The old host is destroyed before the new one is built, so two hosts never exist at once.
    m_host.reset();
    m_host = std::make_unique<Host::StandInHost>(std::move(model));
    return m_host->application()->GetProject();
}

QString UploadHostTest::projectFile(const QString &fileName, const QByteArray &content)
{
    const QString path = m_projectDirectory.filePath(fileName);
    QFile file(path);
    // EXPECT rather than ASSERT, so a failed open or short write is recorded and the path is still
    // returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    EXPECT_EQ(file.write(content), content.size());
    return path;
}
