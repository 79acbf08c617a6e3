/*
 * Tests the functions that turn SOAP reply structures into catalogue items, recommended types,
 * estimate records and document info. Answer builds reply lists in memory whose pointer members
 * may be null, and the tests pass them to addCatalogItems, addRecommendedTypes,
 * readEstimateRecords and toVorinDocumentInfo, then check what is kept, what reads as empty and
 * what is logged. One test instead runs loadStandardsCatalog end to end against a RawHttpResponder
 * that serves two canned replies in turn, the catalogue list first and the type list second.
 * LogCapture collects the warnings that the tests count.
 */
#include "CatalogReplyReader.h"
#include "CommandFactory.h"
#include "LogCapture.h"
#include "RawHttpResponder.h"
#include "RecommendedTypes.h"
#include "RecordReplyReader.h"
#include "StandardsCatalog.h"
#include "VorinWebServiceCatalog.h"

#include "soapStub.h"

#include <gtest/gtest.h>

#include <list>

namespace {

// Answers as the runtime reads them, members left null where the service sent nil or nothing.
class Answer
{
public:
    // The new row is built inside m_rows and only its address goes into the list; std::list never
    // moves its elements on emplace_back, so addresses handed out earlier stay valid as rows are
    // added.
    ns2__bimStandard &add() { return *m_list.bimStandard.emplace_back(&m_rows.emplace_back()); }
    // The returned pointer stays valid for the Answer's lifetime for the same reason, since
    // m_texts is also a std::list.
    std::string *text(const std::string &value) { return &m_texts.emplace_back(value); }
    ns2__bimStandardList *list() { return &m_list; }
    // A null entry in the list, which the readers must pass over without a warning of their own.
    void addNullRow() { m_list.bimStandard.push_back(nullptr); }

    // A null argument leaves the matching member null, which stands for a nil or absent element in
    // the reply.
    void addRecord(const char *objectText, const char *code, const char *typeLink)
    {
        ns2__bimStandard &row = add();
        row.ParamId = objectText ? text(objectText) : nullptr;
        row.Code = code ? text(code) : nullptr;
        row.TypeLink = typeLink ? text(typeLink) : nullptr;
    }

private:
    std::list<std::string> m_texts;
    std::list<ns2__bimStandard> m_rows;
    ns2__bimStandardList m_list;
};

const char lowerCaseType[] =
    "{ 0x4b41ccf8, 0xc969, 0x4c55, { 0xa1, 0xf2, 0xcc, 0xed, 0x9c, 0x16, 0x4f, 0x07 } }";

// A missing object id gives an empty set instead of throwing, so the size assertions below can
// report it.
std::set<VorinRecord> recordsOf(const VorinRecordTable &table, int objectId)
{
    const auto found = table.find(objectId);
    return found != table.end() ? found->second : std::set<VorinRecord>();
}

} // namespace

// A row that has only Code, a null row and a null list together give a single item whose other
// texts are all empty.
TEST(ReplyReaderTest, catalogueMembersThatAreMissingReadAsEmpty)
{
    Answer answer;
    ns2__bimStandard &row = answer.add();
    row.Code = answer.text("S1");
    answer.addNullRow();

    WebService::StandardsCatalog catalog;
    WebService::addCatalogItems(catalog, answer.list());
    // A null list adds nothing and does not fail.
    WebService::addCatalogItems(catalog, nullptr);

    ASSERT_EQ(catalog.items.size(), 1u);
    const CatalogItem &item = *catalog.item("S1");
    EXPECT_TRUE(item.name.empty() && item.book.empty() && item.key.empty() && item.metric.empty() &&
                item.typeLink.empty() && item.group.empty());
    // With StGroup null the group reads as "", so the item is listed under the empty group id.
    EXPECT_EQ(catalog.children("").size(), 1u);
}

// The catalogue and the answer never hold a text twice: building takes the texts out of the
// answer, and so does the type pass.
TEST(ReplyReaderTest, theCatalogueTakesItsTextsOutOfTheAnswers)
{
    // The first key of the known-type map, so the ParamId text is one that converts.
    const std::string wallType = WebService::recommendedTypes().begin()->first;
    Answer standards;
    ns2__bimStandard &standard = standards.add();
    standard.Code = standards.text("S1");
    standard.Name = standards.text("Бетонирование стен толщиной до 300 мм");
    Answer types;
    types.addRecord(wallType.c_str(), "S1", "Volume");

    WebService::StandardsCatalog catalog;
    WebService::addCatalogItems(catalog, standards.list());
    WebService::addRecommendedTypes(catalog, types.list());

    ASSERT_NE(catalog.item("S1"), nullptr);
    EXPECT_EQ(catalog.item("S1")->name, "Бетонирование стен толщиной до 300 мм");
    EXPECT_EQ(catalog.item("S1")->recommendedTypes.size(), 1u);
    EXPECT_TRUE(standard.Name->empty());
    EXPECT_TRUE(types.list()->bimStandard.at(0)->ParamId->empty());
}

// A reply that names one standard, or one text, from two places through SOAP 1.1's id and href:
// the runtime gives both places the same object. Each standard is one item, and a text that two
// standards share reads the same in both.
TEST(ReplyReaderTest, aStandardOrTextThatTheReplyNamesTwiceIsReadOnceAndWhole)
{
    // The return element points by href to the d element holding the list, so even the list itself
    // is reached through id/href resolution.
    const std::string listStart =
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<m:GetDataListResponse xmlns:m=\"CM_BIM\" xmlns:b=\"bimPack\"><m:return href=\"#list\"/>"
        "</m:GetDataListResponse><d id=\"list\" xmlns:b=\"bimPack\">";
    const std::string listEnd = "</d></soap:Body></soap:Envelope>";
    TestSupport::RawHttpResponder responder;
    // The catalogue reply has three rows: S1, S1 again through href, and S2, whose Name points by
    // href to S1's name.
    responder.enqueueReply(
        listStart +
            "<b:bimStandard id=\"s1\"><b:Code>S1</b:Code><b:Name id=\"name\">Бетон</b:Name>"
            "<b:StGroup>G</b:StGroup></b:bimStandard>"
            "<b:bimStandard href=\"#s1\"/>"
            "<b:bimStandard><b:Code>S2</b:Code><b:Name href=\"#name\"/><b:StGroup>G</b:StGroup>"
            "</b:bimStandard>" +
            listEnd,
        200, "text/xml; charset=utf-8");
    // The type reply repeats row t through href and lets S2 share S1's ParamId text, so both codes
    // must read that text.
    responder.enqueueReply(
        listStart + "<b:bimStandard id=\"t\"><b:Code>S1</b:Code><b:ParamId id=\"type\">" +
            lowerCaseType +
            "</b:ParamId></b:bimStandard><b:bimStandard href=\"#t\"/>"
            "<b:bimStandard><b:Code>S2</b:Code><b:ParamId href=\"#type\"/>"
            "</b:bimStandard>" +
            listEnd,
        200, "text/xml; charset=utf-8");
    WebService::CommandFactory factory{WebService::ConnectionInfo{responder.url(), "u", "p"},
                                       boost::none};
    const LogCapture log;

    // The loader receives a function that makes a proxy, which it calls for each request.
    const auto loaded = WebService::loadStandardsCatalog([&factory] { return factory.proxy(); });

    const auto *catalog = boost::get<std::shared_ptr<WebService::StandardsCatalog>>(&loaded);
    ASSERT_NE(catalog, nullptr);
    const WebService::StandardsCatalog &standards = **catalog;
    EXPECT_EQ(standards.items.size(), 2u);
    // Two children, not three: the row repeated through href does not list S1 in G a second time.
    ASSERT_EQ(standards.children("G").size(), 2u);
    EXPECT_EQ(standards.children("G")[0]->code, "S1");
    EXPECT_EQ(standards.children("G")[1]->code, "S2");
    for (const char *code : {"S1", "S2"}) {
        ASSERT_NE(standards.item(code), nullptr) << code;
        // Both names must read "Бетон": if the shared text were emptied when S1 took it, S2 would
        // read "".
        EXPECT_EQ(standards.item(code)->name, "Бетон") << code;
        EXPECT_EQ(standards.item(code)->recommendedTypes.size(), 1u) << code;
    }
    // No conversion failure shows that the shared ParamId text was still whole when S2's row was
    // read.
    EXPECT_TRUE(log.linesContaining("Failed to convert recommended type guid:").isEmpty());
}

TEST(ReplyReaderTest, recommendedTypesOfUnknownOrMissingCodesAreDropped)
{
    WebService::StandardsCatalog catalog;
    auto known = std::make_shared<CatalogItem>();
    known->code = "S1";
    catalog.add(known);

    Answer answer;
    // Three rows with the same type: an unknown code, a null code and the known S1.
    for (const char *code : {"S9", static_cast<const char *>(nullptr), "S1"}) {
        ns2__bimStandard &row = answer.add();
        row.Code = code ? answer.text(code) : nullptr;
        row.ParamId = answer.text(lowerCaseType);
    }
    const LogCapture log;
    WebService::addRecommendedTypes(catalog, answer.list());

    // Unknown codes do not create items; only S1 receives the type.
    EXPECT_EQ(catalog.items.size(), 1u);
    EXPECT_EQ(known->recommendedTypes.size(), 1u);
    // One warning for S9 and one for the null code.
    EXPECT_EQ(log.linesContaining("invalid catalog item id referenced").size(), 2);
}

TEST(ReplyReaderTest, aMissingTypeTextIsLoggedAndSkipped)
{
    WebService::StandardsCatalog catalog;
    auto known = std::make_shared<CatalogItem>();
    known->code = "S1";
    catalog.add(known);
    Answer answer;
    // A row with a known Code but a null ParamId.
    answer.add().Code = answer.text("S1");

    const LogCapture log;
    WebService::addRecommendedTypes(catalog, answer.list());
    // A null list logs nothing more, so the count stays at one.
    WebService::addRecommendedTypes(catalog, nullptr);

    EXPECT_TRUE(known->recommendedTypes.empty());
    EXPECT_EQ(log.linesContaining("Failed to convert recommended type guid:").size(), 1);
}

TEST(ReplyReaderTest, recordsAreKeptUnderTheLeadingNumberOfTheirObjectText)
{
    Answer answer;
    // The key is the leading number of ParamId, so "12abc" is kept under 12.
    answer.addRecord("12abc", "S1", "Volume");
    answer.addRecord("7", "S2", "Area");
    answer.addRecord("7", "S2", "Length");
    answer.addRecord("7", "S3", nullptr);

    const VorinRecordTable records = WebService::readEstimateRecords(answer.list());

    ASSERT_EQ(records.size(), 2u);
    const std::set<VorinRecord> twelve = recordsOf(records, 12);
    ASSERT_EQ(twelve.size(), 1u);
    EXPECT_EQ(twelve.begin()->standard, "S1");
    EXPECT_EQ(twelve.begin()->parameter, "Volume");
    const std::set<VorinRecord> seven = recordsOf(records, 7);
    // Three rows for object 7 leave two records: S2 with Area, the first row of its code, and S3,
    // whose null TypeLink reads as an empty parameter.
    ASSERT_EQ(seven.size(), 2u);
    EXPECT_EQ(seven.begin()->parameter, "Area");
    EXPECT_EQ(std::next(seven.begin())->parameter, "");
}

TEST(ReplyReaderTest, recordsWithoutAnObjectNumberOrAStandardAreSkippedWithAWarning)
{
    struct Case
    {
        const char *objectText;
        const char *code;
        const char *warning;
    };
    // Rejected object texts are zero, non-numeric, empty, null and 99999999999, which is above the
    // int maximum of 2147483647; the sixth case has a number but no code.
    const Case cases[] = {
        {"0", "S1", "ParamId= 0"},
        {"abc", "S1", "ParamId= abc"},
        {"", "S1", "ParamId="},
        {nullptr, "S1", "ParamId="},
        {"99999999999", "S1", "ParamId= 99999999999"},
        {"5", nullptr, "without standard code"},
        // The service's text stays on the warning's line.
        {"x\n2030-01-01 00:00:00.000:PluginVorin:C: FORGED", "S1",
         "ParamId= x\\n2030-01-01 00:00:00.000:PluginVorin:C: FORGED"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.objectText ? c.objectText : "(nil)");
        Answer answer;
        answer.addRecord(c.objectText, c.code, "Volume");
        // The trailing null row must add no warning, so the single expected line comes from the
        // bad record alone.
        answer.addNullRow();
        const LogCapture log;

        EXPECT_TRUE(WebService::readEstimateRecords(answer.list()).empty());
        const QStringList warnings = log.lines();
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(QLatin1String(c.warning))) << warnings[0].toStdString();
    }
    // A null list reads as no records.
    EXPECT_TRUE(WebService::readEstimateRecords(nullptr).empty());
}

TEST(ReplyReaderTest, documentTextsThatAreMissingReadAsEmpty)
{
    std::string id = "D1";
    std::string name = "Смета";
    // Number and Code are left null and must read as "".
    ns2__bimDocument document;
    document.Id = &id;
    document.Name = &name;

    const WebService::VorinDocumentInfo info = WebService::toVorinDocumentInfo(document);
    EXPECT_EQ(info.id, "D1");
    EXPECT_EQ(info.name, "Смета");
    EXPECT_EQ(info.number, "");
    EXPECT_EQ(info.code, "");
}
