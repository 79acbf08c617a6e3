#include "ModelUploadService.h"

#include "FifoReaderWatch.h"
#include "UploadTestHost.h"

#include "LogCapture.h"

#include <CommandFactory.h>
#include <ServiceRunner.h>
#include <StandInService.h>
#include <model/ObjectTypes.h>

#include "stdsoap2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace UploadTestModels;
using namespace WebService;
using VorinService::Fault;

namespace {

// The error's fields, for the message of a failed check.
std::string describe(const boost::optional<ErrorCode> &error)
{
    if (!error)
        return "no error";
    const auto description = error->details.find(ErrorCode::descriptionKey);
    return "code " + std::to_string(error->code) + ", source " + std::to_string(error->source) +
           (description == error->details.end() ? "" : ": " + description->second.toStdString());
}

const QByteArray projectContent = "tolvo project\n";

class ModelUploadServiceTest : public UploadHostTest
{
protected:
    // A model of `count` columns, each with one triangle of its own, in a project file of the
    // test's own.
    Host::ModelData columns(int count)
    {
        Host::ModelData model;
        model.projectFilePath = projectFile("Колонны.tpr", projectContent);
        for (int id = 1; id <= count; ++id)
            model.objects.push_back(
                object(id, Host::ObjectTypes::column, QString("Колонна %1").arg(id),
                       {grid({{0, 0, float(id)}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {})}));
        return model;
    }

    // Uploads the model file of two columns from `path`: the upload fails naming the file and
    // saying `reason`, the warning says the same, and nothing reaches the service.
    void expectUploadFailsBeforeAnyRequest(const QString &path, const QString &reason)
    {
        SCOPED_TRACE(path.toStdString());
        Host::ModelData model = columns(2);
        model.projectFilePath = path;
        const LogCapture log;
        const boost::optional<ErrorCode> error =
            setModelFile(modelInfo(startHost(model)), m_factory.proxy());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, ErrorCode::GeneralFailure);
        EXPECT_EQ(error->source, ErrorCode::Plugin);
        const QString description = error->details.at(ErrorCode::descriptionKey);
        EXPECT_TRUE(description.startsWith("The project file " + path))
            << description.toStdString();
        EXPECT_TRUE(description.endsWith(reason)) << description.toStdString();
        EXPECT_EQ(log.linesContaining(description).size(), 1);
        EXPECT_TRUE(service().recorder().callsOf("SetModelFile").empty());
    }

    ModelInfo modelInfo(Tolvo::IProjectPtr project) const
    {
        return ModelInfo{"model-17", "project-42", std::move(project)};
    }

    // A handle per call, as the factory gives them; `beforeCall` runs before the n-th one.
    ProxyGetter proxies(std::function<void(int)> beforeCall = {})
    {
        // The upload copies the getter for each step; the copies count together.
        return [this, beforeCall, calls = std::make_shared<int>(0)] {
            if (beforeCall)
                beforeCall(*calls);
            ++*calls;
            return m_factory.proxy();
        };
    }

    VorinService::StandInService &service() { return m_runner.service(); }

    // The models of the SetModelObj requests that the service received, in order.
    std::vector<QJsonObject> receivedModelObjs()
    {
        std::vector<QJsonObject> models;
        for (const VorinService::RecordedCall &call : service().recorder().callsOf("SetModelObj"))
            models.push_back(call.request.value("bimModelObj").toObject());
        return models;
    }

    static std::vector<QString> objectIds(const QJsonObject &model)
    {
        std::vector<QString> ids;
        for (const QJsonValue &entry : model.value("objectGeometry").toArray())
            ids.push_back(entry.toObject().value("ObjectId").toString());
        return ids;
    }

    ServiceRunner m_runner;
    CommandFactory m_factory{ConnectionInfo{m_runner.url(), m_runner.user(), m_runner.password()},
                             boost::none};
};

TEST_F(ModelUploadServiceTest, SetModelFileSendsTheModelWithItsObjects)
{
    const boost::optional<ErrorCode> error =
        setModelFile(modelInfo(startHost(columns(2))), m_factory.proxy());
    EXPECT_FALSE(error) << describe(error);

    const std::vector<VorinService::RecordedCall> calls =
        service().recorder().callsOf("SetModelFile");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].user, m_runner.user());
    const QJsonObject sent = calls[0].request.value("bimModelFile").toObject();
    EXPECT_EQ(sent.value("Id"), "model-17");
    EXPECT_EQ(sent.value("Name"), "Колонны");
    EXPECT_EQ(sent.value("IdProjectZ9"), "project-42");
    EXPECT_EQ(sent.value("FileBinary"), QString(projectContent.toBase64()));
    const QJsonArray objects = sent.value("Objects").toArray();
    ASSERT_EQ(objects.size(), 2);
    const QJsonObject first = objects[0].toObject();
    EXPECT_EQ(first.value("Id"), "1");
    EXPECT_EQ(first.value("Name"), "Колонна 1");
    EXPECT_EQ(first.value("ParentId"), "") << "never nil";
    EXPECT_FALSE(first.value("Attributes").toArray().isEmpty());
    EXPECT_EQ(first.value("Materials").toArray()[0].toObject().value("Name"), "no material");
}

TEST_F(ModelUploadServiceTest, SetModelFileReportsTheServicesError)
{
    service().faults().inject("SetModelFile", Fault::soapFault("model refused", "too large"));
    const LogCapture log;
    const boost::optional<ErrorCode> error =
        setModelFile(modelInfo(startHost(columns(1))), m_factory.proxy());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, SOAP_SVR_FAULT);
    EXPECT_EQ(error->source, ErrorCode::WebServiceTransport);
    const QString report = log.linesContaining("Assertion failed").join('|');
    EXPECT_TRUE(report.contains("err = proxy.ptr->SetModelFile(&req, resp) == 0 "))
        << report.toStdString();
    EXPECT_TRUE(report.contains("Operation: \"Unable to set model file.\", \"model refused\""));
    EXPECT_TRUE(report.contains("line:  675"));
}

// A project file too large to be encoded whole (the sizes from where its Base64 text would reach
// 2 GiB, where Qt's encoding used to fail) is never sent empty: the upload fails naming the file
// and its size, and nothing reaches the service. The files are sparse: made with truncate.
TEST_F(ModelUploadServiceTest, AProjectFileTooLargeToSendFailsTheUploadBeforeAnyRequest)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const qint64 gibibyte = qint64{1} << 30;
    for (const qint64 size :
         {qint64{1610612733} + 1, 2 * gibibyte - 1, 2 * gibibyte + 1, 5 * gibibyte}) {
        SCOPED_TRACE(size);
        // A "%1" in the name stays the name's own: it is not where the size goes.
        const QString path = directory.filePath("Большой проект %1.tpr");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size)) << file.errorString().toStdString();
        file.close();
        Host::ModelData model = columns(2);
        model.projectFilePath = path;
        const LogCapture log;
        const boost::optional<ErrorCode> error =
            setModelFile(modelInfo(startHost(model)), m_factory.proxy());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, ErrorCode::GeneralFailure);
        EXPECT_EQ(error->source, ErrorCode::Plugin);
        const QString description = error->details.at(ErrorCode::descriptionKey);
        EXPECT_TRUE(description.contains(path)) << description.toStdString();
        EXPECT_TRUE(description.contains(QString("(%1 bytes)").arg(size)))
            << description.toStdString();
        EXPECT_EQ(log.linesContaining(path).size(), 1);
        EXPECT_TRUE(service().recorder().callsOf("SetModelFile").empty());
    }
}

// A project file that is missing, a directory, a FIFO, a device, or no file at all is never
// opened (a FIFO would hold the pool thread until a writer came): the upload fails with a text
// that names the file and says why, and nothing is sent.
TEST_F(ModelUploadServiceTest, AProjectFileThatIsNoReadableFileFailsTheUploadBeforeAnyRequest)
{
    const QString directory = projectDirectory().filePath("Проект %2.tpr");
    ASSERT_TRUE(QDir().mkdir(directory));
    const QString fifo = projectDirectory().filePath("Канал.tpr");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << std::strerror(errno);

    expectUploadFailsBeforeAnyRequest(projectDirectory().filePath("Нет такого.tpr"),
                                      "it does not exist");
    expectUploadFailsBeforeAnyRequest(directory, "it is a directory");
    {
        const FifoReaderWatch watch(fifo);
        expectUploadFailsBeforeAnyRequest(fifo, "it is not a regular file");
        EXPECT_FALSE(watch.readerSeen()) << "the upload opened the FIFO";
    }
    expectUploadFailsBeforeAnyRequest("/dev/null", "it is not a regular file");

    Host::ModelData unsaved = columns(1);
    unsaved.projectFilePath.clear();
    const boost::optional<ErrorCode> error =
        setModelFile(modelInfo(startHost(unsaved)), m_factory.proxy());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->details.at(ErrorCode::descriptionKey),
              "The project file cannot be uploaded: the project has no file path");
    EXPECT_TRUE(service().recorder().callsOf("SetModelFile").empty());
}

// A file that the user may not read. Root reads a file whatever its permission bits say, so
// under root the file is a kernel setting that nobody may read, not even root.
TEST_F(ModelUploadServiceTest, AProjectFileWithoutReadPermissionFailsTheUploadBeforeAnyRequest)
{
    QString path = projectFile("Закрытый.tpr");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    if (geteuid() == 0)
        path = "/proc/sys/vm/drop_caches";
    QFile probe(path);
    if (!QFileInfo(path).isFile() || probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << path.toStdString() << " can be read here: no file to refuse reading";

    expectUploadFailsBeforeAnyRequest(path, "it cannot be read: Permission denied");
}

// A column whose triangle names a vertex its grid does not have is sent without faces and named
// in a warning; the columns around it are uploaded whole.
TEST_F(ModelUploadServiceTest, AnObjectWithInconsistentGeometryDoesNotStopTheUpload)
{
    Host::ModelData model = columns(3);
    model.objects[1].meshes[0].grids[0].triangles = {{0, 1, 3}};
    const LogCapture log;
    const boost::optional<ErrorCode> error =
        commitProjectAsObj(modelInfo(startHost(model)), proxies());
    ASSERT_FALSE(error) << describe(error);

    const std::vector<QJsonObject> models = receivedModelObjs();
    ASSERT_EQ(models.size(), 3u);
    const QJsonArray entries = models[0].value("objectGeometry").toArray();
    ASSERT_EQ(entries.size(), 3);
    const auto facesOf = [&](int index) {
        return entries[index].toObject().value("Geometry").toString();
    };
    EXPECT_EQ(facesOf(0), "# Mesh 'component_mesh_1' (Колонна 1)\ng component_mesh_1\n"
                          "usemtl mtl_0\nf 3 2 1\n");
    EXPECT_EQ(facesOf(1), "# Mesh 'component_mesh_2' (Колонна 2)\ng component_mesh_2\n");
    EXPECT_EQ(facesOf(2), "# Mesh 'component_mesh_3' (Колонна 3)\ng component_mesh_3\n"
                          "usemtl mtl_0\nf 5 2 1\n");
    const QStringList warnings = log.linesContaining("Inconsistent geometry");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("object with id 2 Колонна 2")) << warnings[0].toStdString();
}

struct BatchCase
{
    int objects;
    std::vector<int> batchSizes;
    QStringList progress;
};

// The objects go in batches of 100, each request with its own batch, then the vertex block,
// then the material library, all under the model's ids and name.
TEST_F(ModelUploadServiceTest, CommitProjectAsObjSendsObjectsInBatchesThenGeometryThenMaterials)
{
    const BatchCase cases[] = {
        {250, {100, 100, 50}, {"progress 0 %", "progress 40 %", "progress 80 %", "progress 100%"}},
        {100, {100}, {"progress 0 %", "progress 100%"}},
        {0, {}, {"progress 100%"}},
    };
    for (const BatchCase &batches : cases) {
        SCOPED_TRACE(batches.objects);
        service().recorder().clear();
        const LogCapture log;
        const Tolvo::IProjectPtr project = startHost(columns(batches.objects));
        const boost::optional<ErrorCode> error = commitProjectAsObj(modelInfo(project), proxies());
        ASSERT_FALSE(error) << describe(error);

        const std::vector<QJsonObject> models = receivedModelObjs();
        ASSERT_EQ(models.size(), batches.batchSizes.size() + 2);
        int nextId = 1;
        for (std::size_t batch = 0; batch < batches.batchSizes.size(); ++batch) {
            const std::vector<QString> ids = objectIds(models[batch]);
            ASSERT_EQ(ids.size(), std::size_t(batches.batchSizes[batch]));
            EXPECT_EQ(ids.front(), QString::number(nextId));
            nextId += batches.batchSizes[batch];
            EXPECT_EQ(models[batch].value("GeometryBase"), QJsonValue()) << "nil";
            EXPECT_EQ(models[batch].value("Materials"), QJsonValue()) << "nil";
        }
        const QJsonObject geometry = models[models.size() - 2];
        EXPECT_TRUE(geometry.value("GeometryBase")
                        .toString()
                        .startsWith(QString("# %1 vertex positions\n")
                                        .arg(batches.objects ? batches.objects + 2 : 0)));
        EXPECT_EQ(geometry.value("Materials"), QJsonValue());
        EXPECT_TRUE(objectIds(geometry).empty());
        const QJsonObject materials = models.back();
        EXPECT_EQ(materials.value("Materials").toString(),
                  batches.objects ? "newmtl mtl_0\nKd 0 0 0\nd 1\nillum 1\n\n" : "");
        EXPECT_EQ(materials.value("GeometryBase"), QJsonValue());
        EXPECT_TRUE(objectIds(materials).empty());
        for (const QJsonObject &model : models) {
            EXPECT_EQ(model.value("Id"), "model-17");
            EXPECT_EQ(model.value("Name"), "Колонны");
            EXPECT_EQ(model.value("IdProjectZ9"), "project-42");
        }
        // The upload's own progress, after the writer's.
        const QStringList lines = log.lines();
        EXPECT_EQ(lines.mid(lines.indexOf("SetModelObj objects"))
                      .filter("progress")
                      .join('|')
                      .toStdString(),
                  batches.progress.join('|').toStdString());
    }
}

struct StepFailure
{
    int failingCall; // the getter's call before which the service starts failing
    std::size_t requestsReceived;
    int line;
    const char *operation;
};

// Two batches of objects, then the vertex block and the material library: a failure ends the
// upload at its step, and no later request is sent.
TEST_F(ModelUploadServiceTest, AServiceErrorEndsTheUploadAtItsStep)
{
    const StepFailure failures[] = {
        {0, 1, 708, "commitProjectAsObj_Objects error"},
        {1, 2, 708, "commitProjectAsObj_Objects error"},
        {2, 3, 755, "commitProjectAsObj_GeometryMaps error"},
        {3, 4, 732, "commitProjectAsObj_Materials error"},
    };
    for (const StepFailure &failure : failures) {
        SCOPED_TRACE(failure.operation);
        service().recorder().clear();
        service().faults().clearAll();
        const LogCapture log;
        const Tolvo::IProjectPtr project = startHost(columns(150));
        const boost::optional<ErrorCode> error = commitProjectAsObj(
            modelInfo(project), proxies([&](int call) {
                if (call == failure.failingCall)
                    service().faults().inject("SetModelObj", Fault::httpStatus(503));
            }));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, 503);
        EXPECT_EQ(error->source, ErrorCode::WebServiceTransport);
        EXPECT_EQ(receivedModelObjs().size(), failure.requestsReceived);
        const QString report = log.linesContaining("Assertion failed").join('|');
        EXPECT_TRUE(report.contains(QString("Operation: \"%1\"").arg(failure.operation)))
            << report.toStdString();
        EXPECT_TRUE(report.contains(QString("line:  %1").arg(failure.line)));
        EXPECT_TRUE(report.contains("err = proxy.ptr->SetModelObj(&req, resp) == 0 "));
    }
}

// A host failure while the model is read is the host's error, and nothing is sent.
TEST_F(ModelUploadServiceTest, AHostFailureWhileReadingTheModelSendsNothing)
{
    const Tolvo::IProjectPtr project = startHost(columns(3));
    host().faults().failNext("IGrid::GetVertexCount", E_FAIL, "geometry unavailable");
    const boost::optional<ErrorCode> objError = commitProjectAsObj(modelInfo(project), proxies());
    host().faults().failNext("IModelObject::GetName", E_FAIL, "object unavailable");
    const boost::optional<ErrorCode> fileError =
        setModelFile(modelInfo(project), m_factory.proxy());

    for (const auto &[error, description] : {std::make_pair(objError, "geometry unavailable"),
                                             std::make_pair(fileError, "object unavailable")}) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->source, ErrorCode::Host);
        EXPECT_EQ(error->code, ErrorCode::GeneralFailure);
        EXPECT_EQ(error->details.at(ErrorCode::descriptionKey), description);
    }
    EXPECT_TRUE(service().recorder().calls().empty());
}

} // namespace
