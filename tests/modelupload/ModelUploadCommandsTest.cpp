#include "ModelUploadCommands.h"

#include "FifoReaderWatch.h"
#include "UploadTestHost.h"

#include "EventLoopWait.h"
#include "LogCapture.h"

#include <BackgroundWork.h>
#include <CommandFactory.h>
#include <ServiceRunner.h>
#include <StandInService.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

using namespace UploadTestModels;
using namespace WebService;
using VorinService::Fault;

namespace {

using UploadResult = boost::optional<ErrorCode>;

class ModelUploadCommandsTest : public UploadHostTest
{
protected:
    // Records each outcome together with whether it arrived on the application's main thread; the
    // two vectors grow in step, so entry i of each belongs to the same run.
    std::function<void(UploadResult)> collect()
    {
        return [this](UploadResult result) {
            m_results.push_back(std::move(result));
            m_onGuiThread.push_back(QThread::currentThread() == qApp->thread());
        };
    }

    // The callbacks run on this thread, so they can only arrive while events are processed here;
    // the check counts every result collected so far, not only new ones.
    bool waitForResults(std::size_t count)
    {
        return processEventsUntil([&] { return m_results.size() >= count; });
    }

    // These ids are the ones the tests look for in the sent requests, e.g. the "Id" of the
    // SetModelFile body.
    ModelInfo modelInfo(Tolvo::IProjectPtr project) const
    {
        return ModelInfo{"model-17", "project-42", std::move(project)};
    }

    // The model in a project file of the test's own, which the model file upload sends.
    Host::ModelData withProjectFile(Host::ModelData model)
    {
        model.projectFilePath = projectFile("small.tpr");
        return model;
    }

    VorinService::StandInService &service() { return m_runner.service(); }

    // Declared before m_factory, which reads the runner's url and credentials in its initializer,
    // so this order must stay.
    ServiceRunner m_runner;
    CommandFactory m_factory{ConnectionInfo{m_runner.url(), m_runner.user(), m_runner.password()},
                             boost::none};
    // Passed to every command as its context object, and lives as long as the fixture.
    QObject m_context;
    std::vector<UploadResult> m_results;
    std::vector<bool> m_onGuiThread;
};

TEST_F(ModelUploadCommandsTest, CommitProjectUploadsTheModelFileOnEveryRun)
{
    const LogCapture log;
    const std::function<void()> command =
        commitProject(m_factory, modelInfo(startHost(withProjectFile(twoObjectGeometry()))),
                      &m_context, collect());
    EXPECT_TRUE(service().recorder().calls().empty()) << "making the command starts nothing";
    // Running the same command twice must give two full uploads, so the command keeps nothing from
    // one run to the next.
    command();
    command();
    ASSERT_TRUE(waitForResults(2));
    // A disengaged optional means the upload succeeded.
    EXPECT_FALSE(m_results[0]);
    EXPECT_FALSE(m_results[1]);
    EXPECT_EQ(m_onGuiThread, (std::vector<bool>{true, true}));
    const std::vector<VorinService::RecordedCall> calls =
        service().recorder().callsOf("SetModelFile");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].request.value("bimModelFile").toObject().value("Id"), "model-17");
    EXPECT_EQ(log.linesContaining("Commiting tolvo project").size(), 2);
}

TEST_F(ModelUploadCommandsTest, CommitProjectAsObjUploadsObjectsGeometryAndMaterials)
{
    const LogCapture log;
    commitProjectAsObj(m_factory, modelInfo(startHost(twoObjectGeometry())), &m_context,
                       collect())();
    ASSERT_TRUE(waitForResults(1));
    EXPECT_FALSE(m_results[0]);
    EXPECT_TRUE(m_onGuiThread[0]);
    const std::vector<VorinService::RecordedCall> calls =
        service().recorder().callsOf("SetModelObj");
    // Two objects fit in one batch of objects, so there are 1 object request, then the vertex
    // block, then the material library: 3 calls.
    ASSERT_EQ(calls.size(), 3u);
    for (const VorinService::RecordedCall &call : calls)
        EXPECT_EQ(call.user, m_runner.user()) << "every request carries the credentials";
    EXPECT_EQ(log.linesContaining("Commit tolvo project as obj").size(), 1);
    // The model is read on the pool thread, not on the GUI thread.
    EXPECT_FALSE(
        log.linesNotFrom(qApp->thread()).filter("ExporterObj::collectProjectGeometry()").isEmpty());
}

TEST_F(ModelUploadCommandsTest, TheCallbackReceivesTheServicesError)
{
    // Both faults are set up front; each command meets only the fault of its own operation.
    service().faults().inject("SetModelObj", Fault::httpStatus(503));
    service().faults().inject("SetModelFile", Fault::httpStatus(502));
    const Tolvo::IProjectPtr project = startHost(withProjectFile(twoObjectGeometry()));
    commitProjectAsObj(m_factory, modelInfo(project), &m_context, collect())();
    ASSERT_TRUE(waitForResults(1));
    commitProject(m_factory, modelInfo(project), &m_context, collect())();
    ASSERT_TRUE(waitForResults(2));
    for (const auto &[result, status] :
         {std::make_pair(m_results[0], 503), std::make_pair(m_results[1], 502)}) {
        ASSERT_TRUE(result);
        EXPECT_EQ(result->code, status);
        EXPECT_EQ(result->source, ErrorCode::WebServiceTransport);
    }
    // Only one SetModelObj: the 503 on the first request ends that upload, so no vertex or
    // material request follows it.
    EXPECT_EQ(service().recorder().callsOf("SetModelObj").size(), 1u);
}

// A host failure on the pool thread comes back as the host's error instead of ending the
// process, and the next run uploads.
TEST_F(ModelUploadCommandsTest, AHostFailureReachesTheCallbackAsAnError)
{
    const Tolvo::IProjectPtr project = startHost(twoObjectGeometry());
    const std::function<void()> upload =
        commitProjectAsObj(m_factory, modelInfo(project), &m_context, collect());
    // failNext fails only the next call of that method, so the second run at the end of this test
    // reads the model normally.
    host().faults().failNext("IGridItemCollection::Get", E_FAIL, "geometry unavailable");
    upload();
    ASSERT_TRUE(waitForResults(1));
    ASSERT_TRUE(m_results[0]);
    EXPECT_EQ(m_results[0]->source, ErrorCode::Host);
    EXPECT_EQ(m_results[0]->details.at(ErrorCode::descriptionKey), "geometry unavailable");
    // The host fails while the model is read, before any request is built.
    EXPECT_TRUE(service().recorder().calls().empty());

    upload();
    ASSERT_TRUE(waitForResults(2));
    EXPECT_FALSE(m_results[1]);
    // The second run sends the same 3 requests as a normal upload of two objects.
    EXPECT_EQ(service().recorder().callsOf("SetModelObj").size(), 3u);
}

// An empty model is no error: the geometry upload sends the empty vertex block and library.
TEST_F(ModelUploadCommandsTest, AnEmptyModelUploadsWithoutObjects)
{
    const Tolvo::IProjectPtr project = startHost(withProjectFile(Host::ModelData{}));
    commitProjectAsObj(m_factory, modelInfo(project), &m_context, collect())();
    commitProject(m_factory, modelInfo(project), &m_context, collect())();
    ASSERT_TRUE(waitForResults(2));
    EXPECT_FALSE(m_results[0]);
    EXPECT_FALSE(m_results[1]);
    const std::vector<VorinService::RecordedCall> geometry =
        service().recorder().callsOf("SetModelObj");
    // With no objects there is no object batch, so only the vertex block and the material library
    // are sent: 2 calls.
    ASSERT_EQ(geometry.size(), 2u);
    EXPECT_EQ(geometry[0].request.value("bimModelObj").toObject().value("GeometryBase"),
              "# 0 vertex positions\n# 0 UV coordinates\n# 0 vertex normals\n");
    const std::vector<VorinService::RecordedCall> file =
        service().recorder().callsOf("SetModelFile");
    ASSERT_EQ(file.size(), 1u);
    EXPECT_TRUE(
        file[0].request.value("bimModelFile").toObject().value("Objects").toArray().isEmpty());
}

// A FIFO as the project file is never opened: opening it waits for a writer, which held a pool
// thread and then the plug-in's stop forever. The upload fails with the file's error, and a stop
// right after the start finds nothing that waits.
TEST_F(ModelUploadCommandsTest, AFifoAsTheProjectFileFailsTheUploadAndNeverHoldsTheStop)
{
    Host::ModelData model = twoObjectGeometry();
    model.projectFilePath = projectDirectory().filePath("Канал.tpr");
    ASSERT_EQ(mkfifo(QFile::encodeName(model.projectFilePath).constData(), 0600), 0)
        << std::strerror(errno);
    // Made before the upload so that any open of the FIFO for reading would be seen, and released
    // instead of waiting forever for a writer.
    const FifoReaderWatch watch(model.projectFilePath);
    const std::function<void()> upload =
        commitProject(m_factory, modelInfo(startHost(model)), &m_context, collect());

    upload();
    ASSERT_TRUE(waitForResults(1));
    ASSERT_TRUE(m_results[0]);
    // Plugin, not WebServiceTransport: the file is refused before any request is made.
    EXPECT_EQ(m_results[0]->source, ErrorCode::Plugin);
    EXPECT_EQ(m_results[0]->details.at(ErrorCode::descriptionKey),
              "The project file " + model.projectFilePath +
                  " cannot be uploaded: it is not a regular file");

    // The second run is not awaited: the stop and restart follow it at once, and readerSeen is
    // checked only afterwards, so the check covers both runs.
    upload();
    stopBackgroundWork();
    startBackgroundWork();
    EXPECT_FALSE(watch.readerSeen()) << "the upload opened the FIFO";
    // Neither run sent anything to the service.
    EXPECT_TRUE(service().recorder().calls().empty());
}

} // namespace
