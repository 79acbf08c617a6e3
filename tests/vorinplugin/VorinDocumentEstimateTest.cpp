#include "EstimateModelFixture.h"
#include "PoolHold.h"
#include "ServiceRunner.h"
#include "StandInService.h"
#include "VorinDocument.h"

#include <BackgroundWork.h>
#include <CommandFactory.h>
#include <PluginFunctors.h>
#include <ServiceCallQueue.h>
#include <SoapTimeouts.h>

#include <QJsonArray>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <map>
#include <mutex>
#include <thread>

namespace {

using CreatedResult = boost::variant<WebService::VorinDocumentInfo, ErrorCode>;
// One request item as "name=value" and the id of its object.
using Item = std::pair<std::string, std::string>;
using ItemRow = std::vector<Item>;

const char projectId[] = "project-1";
const char estimatedDocumentId[] = "document-1";
const char emptyDocumentId[] = "document-2";

VorinService::EstimateDocument document(const char *id,
                                        std::vector<VorinService::EstimateRecord> records)
{
    VorinService::EstimateDocument document;
    document.id = id;
    document.name = std::string("Смета ") + id;
    document.number = "1";
    document.code = "ЛС-01";
    document.constructionProject = projectId;
    document.records = std::move(records);
    return document;
}

// One document with records on a wall, a slab and a stair, and one without records.
VorinService::ServiceData serviceData()
{
    VorinService::ServiceData data;
    data.credentials = {"estimator", "secret"};
    data.constructionProjects = {{projectId, "Жилой дом"}};
    data.catalog = {
        {"S1", "Бетонирование", "06-01-001", "м3", "G1", "НР", "NetVolume", {}},
        {"S2", "Штукатурка", "15-02-001", "м2", "G1", "НР", "Area", {}},
        {"S3", "Лестницы", "07-05-001", "шт", "G1", "НР", "NumberOfRiser", {}},
        {"S9", "Колонны", "06-02-001", "м3", "G1", "НР", "Volume", {}},
    };
    data.documents = {
        document(estimatedDocumentId,
                 {{5, "S1", "NetVolume"}, {17, "S2", "Area"}, {77, "S3", "NumberOfRiser"}}),
        document(emptyDocumentId, {})};
    return data;
}

// Holds the host model's lock from another thread, so every host read waits until release()
// or until a safety limit has passed, which heldUntilReleased() then reports.
class HostModelLock final
{
public:
    explicit HostModelLock(Host::BuildingModel &model)
        : m_thread([this, &model] { model.write([this](Host::ModelData &) { hold(); }); })
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_held; });
    }

    ~HostModelLock()
    {
        release();
        m_thread.join();
    }

    void release()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

    bool heldUntilReleased() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return !m_timedOut;
    }

private:
    void hold()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_held = true;
        m_changed.notify_all();
        m_timedOut =
            !m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; });
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_released = false;
    bool m_timedOut = false;
    std::thread m_thread;
};

// Holds the gathering, on the pool of the plug-in's background tasks, and the service calls: a
// call waiting for the gathered rows would gather them itself.
struct GatheringHold
{
    PoolHold gathering{WebService::backgroundTaskPool()};
    PoolHold serviceCalls{WebService::serviceCallQueue()};
};

class VorinDocumentEstimateTest : public EstimateModelFixture
{
protected:
    VorinDocumentEstimateTest()
        : m_factory(
              WebService::ConnectionInfo{m_runner.url(), m_runner.user(), m_runner.password()},
              std::string(projectId))
    {}

    VorinService::StandInService &service() const { return m_runner.service(); }

    // The document, the records that the policy loads on their way from the service.
    std::unique_ptr<VorinDocument>
    loadingDocument(const char *id,
                    LoadAssignedStandardsPolicy policy = LoadAssignedStandardsPolicy::On)
    {
        return std::make_unique<VorinDocument>(
            &m_factory, policy,
            WebService::VorinDocumentInfo{id, std::string("Смета ") + id, "1", "ЛС-01"});
    }

    // The document with the records the service holds for it.
    std::unique_ptr<VorinDocument> loadedDocument(const char *id)
    {
        auto loaded = loadingDocument(id);
        finishServiceCalls();
        return loaded;
    }

    // Waits until every factory call made so far has answered: they answer in the order they
    // were made.
    void finishServiceCalls()
    {
        QObject context;
        bool answered = false;
        m_factory.getBuildingObjects(&context, [&answered](auto) { answered = true; })();
        EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 10000));
    }

    // Loads the catalogue into the factory, which assignments need.
    void loadCatalogue()
    {
        bool loaded = false;
        m_factory.loadStandardsCatalog(&m_context, [&loaded](auto) { loaded = true; })();
        ASSERT_TRUE(QTest::qWaitFor([&loaded] { return loaded; }, 10000));
        ASSERT_NE(m_factory.standardsCatalog, nullptr);
    }

    // Starts the estimate; the result arrives in `created`.
    void startEstimate(VorinDocument &document)
    {
        document.createEstimate(&m_context,
                                [this](CreatedResult result) { created = std::move(result); });
    }

    bool waitForEstimate()
    {
        return QTest::qWaitFor([this] { return created.has_value(); }, 10000);
    }

    CreatedResult estimate(VorinDocument &document)
    {
        startEstimate(document);
        EXPECT_TRUE(waitForEstimate());
        return created.value_or(ErrorCode{});
    }

    std::vector<VorinService::RecordedCall> createCalls() const
    {
        return service().recorder().callsOf("CreateDocs");
    }

    // The items of a CreateDocs request, one row of items for each estimate row, rows sorted.
    static std::vector<ItemRow> itemRows(const VorinService::RecordedCall &call)
    {
        std::vector<VorinService::RequestItem> items;
        for (const QJsonValue item : call.request["Data"]["bimRequestList"].toArray())
            items.push_back({item["ParamName"].toString().toStdString(),
                             item["ParamValue"].toString().toStdString(),
                             item["ParamId"].toString().toStdString()});
        return itemRows(items);
    }

    static std::vector<ItemRow> itemRows(const std::vector<VorinService::RequestItem> &items)
    {
        std::vector<ItemRow> rows;
        for (const VorinService::RequestItem &item : items) {
            // Every row starts with the object's name.
            if (item.name == "Type" || rows.empty())
                rows.emplace_back();
            rows.back().emplace_back(item.name + "=" + item.value, item.id);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // The rows of the estimate that the service keeps for the document, sorted.
    std::vector<ItemRow> storedEstimateRows(const std::string &id) const
    {
        for (const VorinService::EstimateDocument &stored : service().store().snapshot().documents)
            if (stored.id == id)
                return itemRows(stored.estimateItems);
        ADD_FAILURE() << "no document " << id;
        return {};
    }

    static void expectError(const CreatedResult &result, int code, int source)
    {
        const ErrorCode *error = boost::get<ErrorCode>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code, code);
        EXPECT_EQ(error->source, source);
    }

    // Asks the factory for the document list; the answer arrives in `listed`.
    void listDocuments()
    {
        m_factory.getDocuments(&m_context, [this](auto result) { listed = std::move(result); })();
    }

    boost::optional<CreatedResult> created;
    boost::optional<boost::variant<std::vector<WebService::VorinDocumentInfo>, ErrorCode>> listed;

private:
    ServiceRunner m_runner{serviceData()};
    WebService::CommandFactory m_factory;
    QObject m_context;
};

// The rows of the wall, the slab, the column and the stair, one estimate row each, by object.
std::map<TolvoObjectId, ItemRow> rowsByObject()
{
    return {
        {5,
         {{"Type=Стена наружная", "5"},
          {"NetVolume=2.25", "5"},
          {"TYPE_ID={object-5}", "5"},
          {"Level=Этаж 1", "5"},
          {"Mark=С-1", "5"},
          {"Thickness=0.3", "5"}}},
        {17, {{"Type=Плита", "17"}, {"Area=30", "17"}, {"TYPE_ID={object-17}", "17"}}},
        {42,
         {{"Type=Колонна", "42"},
          {"Volume=0.36", "42"},
          {"TYPE_ID={object-42}", "42"},
          {"Level=Этаж 1", "42"}}},
        {77,
         {{"Type=Лестница", "77"},
          {"NumberOfRiser=12", "77"},
          {"TYPE_ID={object-77}", "77"},
          {"Level=Этаж 1", "77"},
          {"Mark=ЛМ-1", "77"}}},
    };
}

// The rows of the objects, sorted as itemRows() sorts.
std::vector<ItemRow> rowsOf(std::initializer_list<TolvoObjectId> objects)
{
    std::vector<ItemRow> rows;
    for (const TolvoObjectId object : objects)
        rows.push_back(rowsByObject().at(object));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The rows of the wall, the slab and the stair, sorted as itemRows() sorts.
std::vector<ItemRow> expectedItemRows()
{
    std::vector<ItemRow> rows{
        {{"Type=Плита", "17"}, {"Area=30", "17"}, {"TYPE_ID={object-17}", "17"}},
        {{"Type=Стена наружная", "5"},
         {"NetVolume=2.25", "5"},
         {"TYPE_ID={object-5}", "5"},
         {"Level=Этаж 1", "5"},
         {"Mark=С-1", "5"},
         {"Thickness=0.3", "5"}},
        {{"Type=Лестница", "77"},
         {"NumberOfRiser=12", "77"},
         {"TYPE_ID={object-77}", "77"},
         {"Level=Этаж 1", "77"},
         {"Mark=ЛМ-1", "77"}},
    };
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

TEST_F(VorinDocumentEstimateTest, sendsTheGatheredRowsOfTheDocumentToTheService)
{
    const auto document = loadedDocument(estimatedDocumentId);

    const CreatedResult result = estimate(*document);

    const auto *info = boost::get<WebService::VorinDocumentInfo>(&result);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->id, estimatedDocumentId);
    const auto calls = createCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request["Data"]["BuildingObject"].toString(), projectId);
    EXPECT_EQ(calls[0].request["Data"]["IdDocument"].toString(), estimatedDocumentId);
    EXPECT_EQ(itemRows(calls[0]), expectedItemRows());
}

TEST_F(VorinDocumentEstimateTest, gathersOffTheGuiThreadWhileTheServiceCallWaitsForTheRows)
{
    const auto document = loadedDocument(estimatedDocumentId);
    HostModelLock lock(*host().model());

    // Gathering on the GUI thread would wait here for the lock until its safety limit.
    startEstimate(*document);
    EXPECT_TRUE(lock.heldUntilReleased());
    EXPECT_FALSE(created);
    QTest::qWait(50);
    EXPECT_FALSE(created) << "the estimate answered before its rows could be read";
    EXPECT_TRUE(createCalls().empty());

    lock.release();
    ASSERT_TRUE(waitForEstimate());
    EXPECT_NE(boost::get<WebService::VorinDocumentInfo>(&*created), nullptr);
    ASSERT_EQ(createCalls().size(), 1u);
    EXPECT_EQ(itemRows(createCalls()[0]), expectedItemRows());
}

// While the rows are gathered (every host read waits for the held model), a document list asked
// for after the estimate reaches the service and answers; the estimate follows once its rows
// are ready.
TEST_F(VorinDocumentEstimateTest, aSlowGatheringHoldsUpNoCallMadeAfterIt)
{
    const auto document = loadedDocument(estimatedDocumentId);
    HostModelLock lock(*host().model());
    startEstimate(*document);
    listDocuments();

    ASSERT_TRUE(QTest::qWaitFor([this] { return listed.has_value(); }, 5000));
    const auto *documents = boost::get<std::vector<WebService::VorinDocumentInfo>>(&*listed);
    ASSERT_NE(documents, nullptr);
    EXPECT_EQ(documents->size(), 2u);
    EXPECT_TRUE(lock.heldUntilReleased());
    EXPECT_FALSE(created);
    EXPECT_TRUE(createCalls().empty());

    lock.release();
    ASSERT_TRUE(waitForEstimate());
    EXPECT_NE(boost::get<WebService::VorinDocumentInfo>(&*created), nullptr);
    ASSERT_EQ(createCalls().size(), 1u);
    EXPECT_EQ(itemRows(createCalls()[0]), expectedItemRows());
}

// The gathering starts only once the pool lets it, after the records have changed; rows taken
// from the document then rather than when the estimate started would show the change. The
// service accepts the changes, so nothing takes them back before the gathering runs.
TEST_F(VorinDocumentEstimateTest, theRowsAreThoseOfTheRecordsWhenTheEstimateStarted)
{
    loadCatalogue();
    auto document = loadedDocument(estimatedDocumentId);
    QStringList shown;
    showError = [&shown](QString text) { shown << text; };
    {
        GatheringHold hold;
        startEstimate(*document);
        document->assign(42, "S9", "Volume");
        document->unassign(17, "S2");
    }

    ASSERT_TRUE(waitForEstimate());
    document.reset();
    showError = nullptr;
    EXPECT_NE(boost::get<WebService::VorinDocumentInfo>(&*created), nullptr);
    ASSERT_EQ(createCalls().size(), 1u);
    EXPECT_EQ(itemRows(createCalls()[0]), expectedItemRows());
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(VorinDocumentEstimateTest, theEstimateGoesOnWhenTheDocumentIsGone)
{
    auto document = loadedDocument(estimatedDocumentId);
    {
        GatheringHold hold;
        startEstimate(*document);
        document.reset();
    }

    ASSERT_TRUE(waitForEstimate());
    EXPECT_NE(boost::get<WebService::VorinDocumentInfo>(&*created), nullptr);
    ASSERT_EQ(createCalls().size(), 1u);
    EXPECT_EQ(itemRows(createCalls()[0]), expectedItemRows());
}

// An estimate asked for before the document's records arrived waits for them, and for the
// records loaded again when the first load failed: it never leaves out what the service holds.
// When no load succeeds the estimate fails with the load's error and nothing is sent.
TEST_F(VorinDocumentEstimateTest, anEstimateBeforeTheRecordsArrivedWaitsForThem)
{
    using VorinService::Fault;
    struct Case
    {
        const char *name;
        std::vector<Fault> recordLoads;
        bool estimated;
    };
    const Case cases[] = {
        {"records on their way", {Fault::delay(std::chrono::milliseconds(500))}, true},
        {"the first load failed", {Fault::httpStatus(503)}, true},
        {"every load failed", {Fault::httpStatus(503), Fault::httpStatus(503)}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().faults().injectSequence("GetDataListById", c.recordLoads);
        const std::size_t sentBefore = createCalls().size();
        created.reset();
        const auto document = loadingDocument(estimatedDocumentId);
        if (c.recordLoads.front().kind != Fault::Kind::None)
            finishServiceCalls();
        EXPECT_FALSE(document->recordsArrived());

        startEstimate(*document);
        ASSERT_TRUE(waitForEstimate());

        if (c.estimated) {
            EXPECT_NE(boost::get<WebService::VorinDocumentInfo>(&*created), nullptr);
            ASSERT_EQ(createCalls().size(), sentBefore + 1);
            EXPECT_EQ(itemRows(createCalls().back()), expectedItemRows());
        } else {
            expectError(*created, 503, ErrorCode::WebServiceTransport);
            EXPECT_EQ(createCalls().size(), sentBefore);
        }
    }
}

TEST_F(VorinDocumentEstimateTest, anEmptyDocumentReachesTheCallerAsAnError)
{
    const auto document = loadedDocument(emptyDocumentId);

    expectError(estimate(*document), ErrorCode::GeneralFailure, ErrorCode::Plugin);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("W: no assigned standards")));
    EXPECT_TRUE(createCalls().empty());
}

TEST_F(VorinDocumentEstimateTest, aHostFailureWhileGatheringReachesTheCallerAsAnError)
{
    const auto document = loadedDocument(estimatedDocumentId);
    host().faults().failAlways("IModelObject::GetIdString", E_FAIL,
                               QStringLiteral("Объект недоступен"), 77);

    expectError(estimate(*document), ErrorCode::GeneralFailure, ErrorCode::Plugin);
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("W: Failed to prepare CreateDocs parameters: Объект недоступен")));
    EXPECT_TRUE(createCalls().empty());
    host().faults().clear();
}

TEST_F(VorinDocumentEstimateTest, aFailedServiceAnswerReachesTheCallerAsAnError)
{
    struct Case
    {
        const char *name;
        VorinService::Fault fault;
        int code;
        int source;
        boost::optional<QString> description;
    };
    const std::vector<Case> cases{
        {"an answer with its error flag",
         VorinService::Fault::errorAnswer(std::string("Смета заблокирована")),
         ErrorCode::ServiceAnswerError, ErrorCode::WebServiceAnswer,
         QStringLiteral("Смета заблокирована")},
        {"an HTTP error", VorinService::Fault::httpStatus(503), 503, ErrorCode::WebServiceTransport,
         boost::none},
    };
    const auto document = loadedDocument(estimatedDocumentId);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().faults().clearAll();
        service().faults().inject("CreateDocs", c.fault);
        created.reset();

        const CreatedResult result = estimate(*document);
        const ErrorCode *error = boost::get<ErrorCode>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(error->source, c.source);
        if (c.description) {
            EXPECT_EQ(error->details.at(ErrorCode::descriptionKey), *c.description);
        }
    }
}

// A policy that loads some of the document's records or none leaves the window without the
// others, and the service replaces its estimate with what it is sent: the estimate reads every
// record from the service first and applies the user's changes over them, also the changes still
// on their way, the removal of a record the window never loaded among them.
TEST_F(VorinDocumentEstimateTest, underAPolicyThatSkipsRecordsTheEstimateStillCarriesThemAll)
{
    using Policy = LoadAssignedStandardsPolicy;
    struct Case
    {
        const char *name;
        Policy policy;
        // Unassigns what it assigned first when the window did not load it.
        TolvoObjectId unassigned;
        const char *unassignedStandard;
        const char *unassignedAttribute;
        std::vector<ItemRow> expected;
        std::vector<TolvoObjectId> shown;
    };
    // The slab and the stair are hidden in the active view.
    const Case cases[] = {
        {"off", Policy::Off, 77, "S3", "NumberOfRiser", rowsOf({5, 17, 42}), {42}},
        {"visible", Policy::Visible, 5, "S1", "NetVolume", rowsOf({17, 42, 77}), {42}},
    };
    loadCatalogue();
    host().model()->write([](Host::ModelData &data) { data.hiddenObjects = {17, 77}; });
    const std::vector<VorinService::EstimateRecord> held =
        service().store().snapshot().documents.at(0).records;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().store().setRecords(estimatedDocumentId, held);
        created.reset();
        const auto document = loadingDocument(estimatedDocumentId, c.policy);
        finishServiceCalls();
        ASSERT_TRUE(document->recordsArrived());

        document->assign(42, "S9", "Volume");
        if (!document->carries(c.unassigned, c.unassignedStandard))
            document->assign(c.unassigned, c.unassignedStandard, c.unassignedAttribute);
        document->unassign(c.unassigned, c.unassignedStandard);
        startEstimate(*document);

        ASSERT_TRUE(waitForEstimate());
        EXPECT_NE(boost::get<WebService::VorinDocumentInfo>(&*created), nullptr);
        EXPECT_EQ(storedEstimateRows(estimatedDocumentId), c.expected);
        // What the window shows keeps to the policy.
        EXPECT_EQ(document->estimatedObjectIds(), c.shown);
    }
}

// The outcome of a change whose answer timed out is not known when the estimate reads the
// records: the service may still carry it out. The estimate applies the change as the user made
// it, and the service ends up holding what the estimate carries.
TEST_F(VorinDocumentEstimateTest, anEstimateCarriesTheChangesWhoseAnswersTimedOut)
{
    using namespace std::chrono_literals;
    loadCatalogue();
    const auto document = loadingDocument(estimatedDocumentId, LoadAssignedStandardsPolicy::Off);
    const WebService::SoapTimeouts saved = WebService::soapTimeouts();
    WebService::setSoapTimeouts({saved.connect, saved.send, 1s});
    service().faults().injectSequence("SetDataList", {VorinService::Fault::delay(2500ms),
                                                      VorinService::Fault::delay(2500ms),
                                                      VorinService::Fault::delay(2500ms)});

    document->assign(42, "S9", "Volume");
    document->assign(77, "S3", "NumberOfRiser");
    document->unassign(77, "S3");
    startEstimate(*document);
    const bool estimated = waitForEstimate();
    WebService::setSoapTimeouts(saved);

    ASSERT_TRUE(estimated);
    EXPECT_NE(boost::get<WebService::VorinDocumentInfo>(&*created), nullptr);
    EXPECT_EQ(storedEstimateRows(estimatedDocumentId), rowsOf({5, 17, 42}));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            const VorinService::ServiceData held = service().store().snapshot();
            std::vector<std::string> positions;
            for (const auto &record : held.documents.at(0).records)
                positions.push_back(std::to_string(record.objectId) + ":" + record.standard);
            std::sort(positions.begin(), positions.end());
            return positions == std::vector<std::string>{"17:S2", "42:S9", "5:S1"};
        },
        10000));
}

// Without every record the service holds, no estimate is sent: it would replace the service's
// with part of it.
TEST_F(VorinDocumentEstimateTest, underAPolicyThatSkipsRecordsAFailedReadSendsNoEstimate)
{
    loadCatalogue();
    const auto document = loadingDocument(estimatedDocumentId, LoadAssignedStandardsPolicy::Off);
    document->assign(42, "S9", "Volume");
    service().faults().injectSequence("GetDataListById", {VorinService::Fault::httpStatus(503)});

    expectError(estimate(*document), 503, ErrorCode::WebServiceTransport);
    EXPECT_TRUE(createCalls().empty());
    EXPECT_TRUE(log.lines().contains(QStringLiteral("W: Failed to get vorin records")));
}
