/*
 * Tests the Vorin web-service calls for estimate records, building-object documents and estimate
 * creation, plus joinObjectIds. Most tests run against a fake service, reached through the
 * fixture's proxy, that records each request. A test may inject a fault for one operation before
 * the call it should affect. Each result is a variant of a value or an ErrorCode, and the tests
 * check it together with the recorded requests (through callsOf and itemsOf) and the log lines
 * that LogCapture collects. The last test skips the fake service: RawHttpResponder returns
 * hand-written SOAP answers, one queued reply per call, in order.
 */
#include "VorinWebServiceRecords.h"
#include "EstimateServiceFixture.h"
#include "LogCapture.h"
#include "PoolTask.h"
#include "RawHttpResponder.h"

#include <QJsonArray>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

using RecordsResult = boost::variant<VorinRecordTable, ErrorCode>;
using DocumentsResult = boost::variant<std::vector<WebService::VorinDocumentInfo>, ErrorCode>;
using CreatedResult = boost::variant<WebService::VorinDocumentInfo, ErrorCode>;
using PreparedRows = boost::optional<std::vector<WebService::EstimateRow>>;

// Fixture ids shared by the tests. The project is optional so that a test can pass boost::none to
// reach the missing-project path.
const VorinDocumentId document{EstimateData::documentId};
const boost::optional<std::string> project{std::string(EstimateData::projectId)};

// createDocuments takes its rows as a future, so this resolves the given rows on the global pool;
// boost::none stands for "no rows at all".
QFuture<PreparedRows> ready(PreparedRows rows)
{
    return WebService::runOnPool(*QThreadPool::globalInstance(), [rows] { return rows; });
}

// The items of a request as (name, value, id) texts.
std::vector<std::vector<std::string>> itemsOf(const VorinService::RecordedCall &call)
{
    std::vector<std::vector<std::string>> items;
    // A request without Data.bimRequestList gives an empty array here, so the result is then
    // empty.
    for (const QJsonValue item : call.request["Data"]["bimRequestList"].toArray()) {
        items.push_back({item["ParamName"].toString().toStdString(),
                         item["ParamValue"].toString().toStdString(),
                         item["ParamId"].toString().toStdString()});
    }
    return items;
}

// Flattens the table into "standard:parameter" texts per object id, in each object's record order,
// so that a whole table compares with one std::map literal.
std::map<int, std::vector<std::string>> standardsByObject(const VorinRecordTable &table)
{
    std::map<int, std::vector<std::string>> flat;
    for (const auto &entry : table) {
        for (const VorinRecord &record : entry.second)
            flat[entry.first].push_back(record.standard + ":" + record.parameter);
    }
    return flat;
}

// Throws when the variant holds an ErrorCode, so a test fails with the service's code instead of
// reading a null pointer. The reference points into `result`, so callers that pass a temporary
// copy the value within the same expression.
template<class Value, class Result>
const Value &valueOf(const Result &result)
{
    const Value *value = boost::get<Value>(&result);
    if (value == nullptr)
        throw std::runtime_error("the result is an error: " +
                                 std::to_string(boost::get<ErrorCode>(result).code));
    return *value;
}

// ASSERT_NE returns only from this helper, not from the calling test.
void expectError(const ErrorCode *error, std::int32_t code, std::int32_t source)
{
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, code);
    EXPECT_EQ(error->source, source);
}

class VorinWebServiceRecordsTest : public EstimateServiceFixture
{
protected:
    RecordsResult records(std::vector<int> ids)
    {
        return WebService::getEstimateRecords(proxy(), std::move(ids), document, project);
    }

    // Wraps the rows in an already finished future, with the fixture's document and project.
    CreatedResult create(PreparedRows rows)
    {
        return WebService::createDocuments(ready(std::move(rows)), document, project, proxy());
    }
};

} // namespace

TEST(JoinObjectIdsTest, joinsWithPercentSignsBetweenIds)
{
    // Zero ids give an empty text, one id gives no separator, and n ids give n-1 percent signs.
    EXPECT_EQ(WebService::joinObjectIds({}), "");
    EXPECT_EQ(WebService::joinObjectIds({42}), "42");
    EXPECT_EQ(WebService::joinObjectIds({5, 17, 42}), "5%17%42");
}

TEST_F(VorinWebServiceRecordsTest, asksForTheRecordsOfTheGivenObjects)
{
    // The fixture holds one record for each of these ids, e.g. object 17 has standard S2 with
    // parameter Area.
    const VorinRecordTable table = valueOf<VorinRecordTable>(records({5, 17, 42}));

    const std::map<int, std::vector<std::string>> expected{
        {5, {"S1:Volume"}}, {17, {"S2:Area"}}, {42, {"S1:NetVolume"}}};
    EXPECT_EQ(standardsByObject(table), expected);

    const auto calls = callsOf("GetDataListById");
    ASSERT_EQ(calls.size(), 1u);
    const QJsonValue data = calls[0].request["Data"];
    EXPECT_EQ(data["BuildingObject"].toString(), EstimateData::projectId);
    EXPECT_EQ(data["IdDocument"].toString(), EstimateData::documentId);
    // The whole request is one item: name "obid", the project id as value, and the joined ids
    // "5%17%42" as ParamId.
    EXPECT_EQ(itemsOf(calls[0]), (std::vector<std::vector<std::string>>{
                                     {"obid", EstimateData::projectId, "5%17%42"}}));
}

TEST_F(VorinWebServiceRecordsTest, noObjectsAskForTheRecordsOfAllObjects)
{
    // No ids ask for every object: the answer has 4 entries, including object 99, and the item's
    // ParamId is the empty joined text.
    const VorinRecordTable table = valueOf<VorinRecordTable>(records({}));

    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(standardsByObject(table)[99], std::vector<std::string>{"S2:Length"});
    EXPECT_EQ(itemsOf(callsOf("GetDataListById").at(0))[0][2], "");
}

TEST_F(VorinWebServiceRecordsTest, aFailedRecordRequestGivesTheTransportError)
{
    // An HTTP 502 becomes an ErrorCode with code 502 and source WebServiceTransport, and exactly
    // one log line holds the matched text.
    service().faults().inject("GetDataListById", VorinService::Fault::httpStatus(502));
    const LogCapture log;
    const RecordsResult result = records({5});
    expectError(boost::get<ErrorCode>(&result), 502, ErrorCode::WebServiceTransport);
    EXPECT_EQ(log.linesContaining("    line:  373").size(), 1);
}

TEST_F(VorinWebServiceRecordsTest, withoutAConstructionProjectNothingIsAskedFor)
{
    const LogCapture log;
    // Without a project, neither call reaches the service. Each gives code 500 with source Plugin
    // and logs the message once, so the log has 2 such lines.
    const RecordsResult recordsResult =
        WebService::getEstimateRecords(proxy(), {5}, document, boost::none);
    const DocumentsResult documentsResult =
        WebService::getBuildingObjectDocuments(boost::none, proxy());

    expectError(boost::get<ErrorCode>(&recordsResult), 500, ErrorCode::Plugin);
    expectError(boost::get<ErrorCode>(&documentsResult), 500, ErrorCode::Plugin);
    EXPECT_EQ(log.linesContaining("Vorin project ID is not set").size(), 2);
    // An empty recorder shows that no request was sent at all.
    EXPECT_TRUE(service().recorder().calls().empty());
}

TEST_F(VorinWebServiceRecordsTest, listsTheDocumentsOfTheConstructionProject)
{
    const auto documents = valueOf<std::vector<WebService::VorinDocumentInfo>>(
        WebService::getBuildingObjectDocuments(project, proxy()));
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].id, EstimateData::documentId);
    EXPECT_EQ(documents[0].name, "Локальная смета № 1");
    EXPECT_EQ(documents[0].number, "1");
    EXPECT_EQ(documents[0].code, "ЛС-01");

    // A project without documents gives an empty list, not an error.
    const auto none =
        valueOf<std::vector<WebService::VorinDocumentInfo>>(WebService::getBuildingObjectDocuments(
            std::string(EstimateData::projectWithoutDocumentsId), proxy()));
    EXPECT_TRUE(none.empty());
}

TEST_F(VorinWebServiceRecordsTest, aDocumentListWithItsErrorFlagGivesTheServicesDescription)
{
    struct Case
    {
        boost::optional<std::string> description;
        QString expected;
    };
    // The service's description passes through unchanged, and a missing one becomes the text "no
    // description".
    const Case cases[] = {{std::string("Нет доступа к объекту"), "Нет доступа к объекту"},
                          {boost::none, "no description"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Fault::errorAnswer takes a std::optional, so the boost::optional is converted here.
        service().faults().inject(
            "GetDocsByBuildingObject",
            VorinService::Fault::errorAnswer(
                c.description ? std::optional<std::string>(*c.description) : std::nullopt));
        // The capture starts after each case's fault is injected, so it counts only that case's
        // report.
        const LogCapture log;
        const DocumentsResult result = WebService::getBuildingObjectDocuments(project, proxy());

        const ErrorCode *error = boost::get<ErrorCode>(&result);
        expectError(error, 103, ErrorCode::WebServiceAnswer);
        EXPECT_EQ(error->details.at(ErrorCode::descriptionKey), c.expected);
        const QStringList reports = log.linesContaining("    line:  804");
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].contains(c.expected));
    }
}

TEST_F(VorinWebServiceRecordsTest, aLongDescriptionWithLineBreaksIsLoggedOnOneLineAndShownCut)
{
    // A line break and 50000 'q's make the description far longer than the 4096 bytes checked
    // below.
    const std::string description = "Нет доступа\nк объекту " + std::string(50000, 'q');
    service().faults().inject("GetDocsByBuildingObject",
                              VorinService::Fault::errorAnswer(description));
    const LogCapture log;
    const DocumentsResult result = WebService::getBuildingObjectDocuments(project, proxy());

    const ErrorCode *error = boost::get<ErrorCode>(&result);
    expectError(error, 103, ErrorCode::WebServiceAnswer);
    const QString shown = error->details.at(ErrorCode::descriptionKey);
    // The shown text keeps its line break and starts like the answer. It ends with a note on the
    // full length and stays within 4096 UTF-8 bytes.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Нет доступа\nк объекту qqq")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" bytes in all)"))) << qPrintable(shown.right(40));
    EXPECT_LE(shown.toUtf8().size(), 4096);
    const QStringList reports = log.linesContaining("    line:  804");
    ASSERT_EQ(reports.size(), 1);
    // In the log the line break appears escaped as "\n", so the report stays on one line under
    // 4096 + 300 characters.
    EXPECT_TRUE(reports[0].contains(QStringLiteral("    Нет доступа\\nк объекту qqq")));
    EXPECT_LT(reports[0].size(), 4096 + 300);
}

TEST_F(VorinWebServiceRecordsTest, createsTheEstimateFromRowsWithAndWithoutOptionalFields)
{
    // A row maps column keys to texts. This row has keys 0, 2, 3, 4 and 7; key 0 holds the object
    // id.
    const WebService::EstimateRow required{
        {0, "5"}, {2, "Стена"}, {3, "NetVolume"}, {4, "12.5"}, {7, "ID-5"}};
    WebService::EstimateRow complete = required;
    complete[0] = "17";
    // The complete row is object 17 and adds the optional keys 1, 5 and 6.
    complete.insert({{1, "Этаж 1"}, {5, "С-1"}, {6, "0.3"}});

    const auto created = valueOf<WebService::VorinDocumentInfo>(
        create(std::vector<WebService::EstimateRow>{required, complete}));
    EXPECT_EQ(created.id, EstimateData::documentId);

    const auto calls = callsOf("CreateDocs");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request["Data"]["BuildingObject"].toString(), EstimateData::projectId);
    EXPECT_EQ(calls[0].request["Data"]["IdDocument"].toString(), EstimateData::documentId);
    // Traced from the rows: key 2 gives Type, key 3 names the item that carries key 4's value, and
    // key 7 gives TYPE_ID, each with its row's key 0 as ParamId. Only row 17 adds Level, Mark and
    // Thickness after those, from keys 1, 5 and 6.
    const std::vector<std::vector<std::string>> expected{
        {"Type", "Стена", "5"},    {"NetVolume", "12.5", "5"},  {"TYPE_ID", "ID-5", "5"},
        {"Type", "Стена", "17"},   {"NetVolume", "12.5", "17"}, {"TYPE_ID", "ID-5", "17"},
        {"Level", "Этаж 1", "17"}, {"Mark", "С-1", "17"},       {"Thickness", "0.3", "17"},
    };
    EXPECT_EQ(itemsOf(calls[0]), expected);
}

TEST_F(VorinWebServiceRecordsTest, anEstimateWithoutRowsOrProjectIsNotSent)
{
    const LogCapture log;
    // No rows and no project each give code 500 with source Plugin. Each logs its own line once,
    // and nothing is sent to CreateDocs.
    const CreatedResult withoutRows = create(boost::none);
    const CreatedResult withoutProject = WebService::createDocuments(
        ready(std::vector<WebService::EstimateRow>{}), document, boost::none, proxy());

    expectError(boost::get<ErrorCode>(&withoutRows), 500, ErrorCode::Plugin);
    expectError(boost::get<ErrorCode>(&withoutProject), 500, ErrorCode::Plugin);
    EXPECT_EQ(log.linesContaining("    line:  608").size(), 1);
    EXPECT_EQ(log.linesContaining("    line:  609").size(), 1);
    EXPECT_TRUE(callsOf("CreateDocs").empty());
}

TEST_F(VorinWebServiceRecordsTest, anEstimateAnswerWithItsErrorFlagGivesTheDescription)
{
    service().faults().inject("CreateDocs",
                              VorinService::Fault::errorAnswer(std::string("Смета заблокирована")));
    // An empty vector of rows is still sent, unlike boost::none. An answer with its error flag
    // gives code 103 with source WebServiceAnswer.
    const CreatedResult result = create(std::vector<WebService::EstimateRow>{});
    const ErrorCode *error = boost::get<ErrorCode>(&result);
    expectError(error, 103, ErrorCode::WebServiceAnswer);
    EXPECT_EQ(error->details.at(ErrorCode::descriptionKey), "Смета заблокирована");

    service().faults().inject("CreateDocs", VorinService::Fault::errorAnswer(std::nullopt));
    const CreatedResult withoutDescription = create(std::vector<WebService::EstimateRow>{});
    const ErrorCode *bare = boost::get<ErrorCode>(&withoutDescription);
    expectError(bare, 103, ErrorCode::WebServiceAnswer);
    // Unlike the document list, creation puts no "no description" text in the details when the
    // answer has none.
    EXPECT_TRUE(bare->details.empty());
}

TEST_F(VorinWebServiceRecordsTest, aFailedEstimateCallGivesTheTransportError)
{
    // An HTTP 500 from the service becomes a transport error with that same code, not a Plugin
    // error.
    service().faults().inject("CreateDocs", VorinService::Fault::httpStatus(500));
    const LogCapture log;
    const CreatedResult result = create(std::vector<WebService::EstimateRow>{});
    expectError(boost::get<ErrorCode>(&result), 500, ErrorCode::WebServiceTransport);
    EXPECT_EQ(log.linesContaining("    line:  642").size(), 1);
}

TEST(CreateDocumentsAnswerTest, anAnswerWithoutADocumentIsAnError)
{
    // %1 is filled by QString::arg with the content of Value.
    const std::string envelope =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
        "<ns1:CreateDocsResponse xmlns:ns1=\"CM_BIM\" xmlns:ns2=\"bimPack\"><ns1:return>"
        "<ns2:IsError>false</ns2:IsError><ns2:Value>%1</ns2:Value>"
        "</ns1:return></ns1:CreateDocsResponse></env:Body></env:Envelope>";
    TestSupport::RawHttpResponder responder;
    // The replies are served in order: first a Value without a document, then one with document
    // D9.
    responder.enqueueReply(QString::fromStdString(envelope).arg("").toStdString());
    responder.enqueueReply(QString::fromStdString(envelope)
                               .arg("<ns2:bimDocument><ns2:Id>D9</ns2:Id></ns2:bimDocument>")
                               .toStdString());
    // Builds a proxy directly against the responder's URL, without the fixture's service.
    WebService::CommandFactory factory(WebService::ConnectionInfo{responder.url(), "u", "p"},
                                       std::string("P"));

    const CreatedResult empty = WebService::createDocuments(
        ready(std::vector<WebService::EstimateRow>{}), document, project, factory.proxy());
    const ErrorCode *error = boost::get<ErrorCode>(&empty);
    // An answer without a document gives code 500 with source WebServiceAnswer and no details.
    expectError(error, 500, ErrorCode::WebServiceAnswer);
    EXPECT_TRUE(error->details.empty());

    const CreatedResult created = WebService::createDocuments(
        ready(std::vector<WebService::EstimateRow>{}), document, project, factory.proxy());
    EXPECT_EQ(valueOf<WebService::VorinDocumentInfo>(created).id, "D9");
    // The answer has no name element, so the name stays empty.
    EXPECT_EQ(valueOf<WebService::VorinDocumentInfo>(created).name, "");
}
