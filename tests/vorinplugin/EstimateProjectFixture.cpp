#include "EstimateProjectFixture.h"

#include "ComErrorHandler.h"
#include "PluginFunctors.h"
#include "StandardsCatalog.h"
#include "VorinDocument.h"

#include <model/ObjectTypes.h>

#include <QtTest/QTest>

#include <comdef.h>

namespace {

VorinService::ServiceData serviceData()
{
    VorinService::ServiceData data;
    data.credentials = {"estimator", "secret"};
    data.constructionProjects = {{"project-1", "Жилой дом"}, {"project-2", "Школа"}};
    data.catalog = {
        {"S1", "Бетонирование", "06-01-001", "м3", "G1", "НР", "Volume", {}},
        {"S2", "Штукатурка", "15-02-001", "м2", "G1", "НР", "Area", {}},
        {"S3", "Окраска", "15-04-001", "м2", "G1", "НР", "Area", {}},
    };
    VorinService::EstimateDocument document;
    document.id = "document-1";
    document.name = "Локальная смета № 1";
    document.number = "1";
    document.code = "ЛС-01";
    document.constructionProject = "project-1";
    document.records = {
        {5, "S1", "Volume"}, {17, "S2", "Area"}, {42, "S1", "NetVolume"}, {99, "S2", "Area"}};
    data.documents = {document};
    return data;
}

} // namespace

const char EstimateProjectFixture::projectId[] = "project-1";
const char EstimateProjectFixture::projectWithoutDocumentsId[] = "project-2";
const char EstimateProjectFixture::documentId[] = "document-1";
const char EstimateProjectFixture::documentName[] = "Локальная смета № 1";

// The factory is built from the runner's url and credentials, so the runner has to exist before
// it.
EstimateProjectFixture::EstimateProjectFixture()
    : m_runner(serviceData())
    , m_host(std::make_unique<Host::StandInHost>(model({})))
    , m_factory(WebService::ConnectionInfo{m_runner.url(), m_runner.user(), m_runner.password()},
                std::string(projectId))
{
    // The destructor resets this, so the plug-in does not call into a destroyed fixture
    // afterwards.
    showError = [this](QString text) { shownErrors << text; };
}

EstimateProjectFixture::~EstimateProjectFixture()
{
    showError = nullptr;
}

void EstimateProjectFixture::SetUpTestSuite()
{
    _set_com_error_handler(comErrorHandler);
}

void EstimateProjectFixture::TearDownTestSuite()
{
    _set_com_error_handler(nullptr);
}

Host::ModelData EstimateProjectFixture::model(const std::set<Host::ObjectId> &hidden)
{
    Host::ModelData data;
    data.projectName = QStringLiteral("Проект");
    // Each object is named object N; the given ids become the hidden objects of the model.
    for (const auto &[id, type] : {std::pair<Host::ObjectId, QUuid>{1, Host::ObjectTypes::level},
                                   {5, Host::ObjectTypes::wall},
                                   {17, Host::ObjectTypes::slab},
                                   {42, Host::ObjectTypes::column}}) {
        Host::ObjectData object;
        object.id = id;
        object.type = type;
        object.name = QStringLiteral("object %1").arg(id);
        data.objects.push_back(object);
    }
    data.hiddenObjects = hidden;
    return data;
}

// Settings wrap the old host's project, so they are dropped before the host is replaced.
// settings() then rebuilds them against the new host on first use.
void EstimateProjectFixture::hideInActiveView(const std::set<Host::ObjectId> &hidden)
{
    m_settings.reset();
    m_host.reset();
    m_host = std::make_unique<Host::StandInHost>(model(hidden));
}

PluginSettings &EstimateProjectFixture::settings()
{
    // Built lazily, with project-1 stored under VorinProjectUuid.
    if (!m_settings) {
        m_settings = std::make_unique<PluginSettings>(m_host->application()->GetProject());
        m_settings->setValue(PluginSettings::VorinProjectUuid, QString::fromLatin1(projectId));
    }
    return *m_settings;
}

void EstimateProjectFixture::loadCatalogue()
{
    // The context only lives for this call; the callback just flags that the catalogue answered.
    QObject context;
    bool loaded = false;
    // The trailing call runs the command that loadStandardsCatalog returns.
    m_factory.loadStandardsCatalog(&context, [&loaded](auto) { loaded = true; })();
    ASSERT_TRUE(waitUntil([&loaded] { return loaded; }));
    // Once the callback has fired, the factory must hold the loaded catalogue.
    ASSERT_NE(m_factory.standardsCatalog, nullptr);
}

std::vector<VorinService::RecordedCall>
EstimateProjectFixture::callsOf(const std::string &operation) const
{
    return service().recorder().callsOf(operation);
}

std::vector<std::string> EstimateProjectFixture::requestedRecordObjects() const
{
    std::vector<std::string> requested;
    // Only the ParamId of the first bimRequestList entry is read from each GetDataListById
    // request.
    for (const VorinService::RecordedCall &call : callsOf("GetDataListById"))
        requested.push_back(
            call.request["Data"]["bimRequestList"][0]["ParamId"].toString().toStdString());
    return requested;
}

std::vector<std::string> EstimateProjectFixture::servicePositions() const
{
    std::vector<std::string> positions;
    // Reads the service's store rather than its calls, so it shows what the first document holds
    // now, in stored order.
    const VorinService::ServiceData data = service().store().snapshot();
    for (const auto &record : data.documents.at(0).records)
        positions.push_back(std::to_string(record.objectId) + ":" + record.standard + ":" +
                            record.calcParam);
    return positions;
}

std::unique_ptr<VorinDocument>
EstimateProjectFixture::loadedDocument(LoadAssignedStandardsPolicy policy)
{
    auto document = std::make_unique<VorinDocument>(
        &m_factory, policy, WebService::VorinDocumentInfo{documentId, documentName, "1", "ЛС-01"});
    // Waits for the calls the document started while it was being built.
    finishServiceCalls();
    return document;
}

void EstimateProjectFixture::finishServiceCalls()
{
    // Factory calls run one after another and answer in that order, so once a call made now has
    // answered, every earlier one has too.
    QObject context;
    bool answered = false;
    // getBuildingObjects serves only as a marker call; its answer is ignored.
    m_factory.getBuildingObjects(&context, [&answered](auto) { answered = true; })();
    ASSERT_TRUE(waitUntil([&answered] { return answered; }));
}

bool EstimateProjectFixture::waitUntil(const std::function<bool()> &done)
{
    // Ten-second limit. It returns false on timeout, which the callers turn into assertion
    // failures.
    return QTest::qWaitFor(done, 10000);
}
