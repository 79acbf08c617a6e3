/*
 * Tests loadStandardsCatalog and loadRecommendedTypes against EstimateServiceFixture, a simulated
 * service that records each call and can inject faults per list name. The loader first asks
 * GetDataList for "standart", builds the catalogue, then asks for "all_types" and adds recommended
 * types to the items it finds. A failed catalogue request gives a transport ErrorCode and the type
 * request is never made; a failed type request still yields the catalogue, with no types.
 * LargeCatalogueTest feeds lists longer than the runtime reads by default and expects both to
 * arrive whole in one request each.
 */
#include "VorinWebServiceCatalog.h"
#include "EstimateServiceFixture.h"
#include "LogCapture.h"
#include "RecommendedTypes.h"

#include <gtest/gtest.h>

namespace {

using CatalogResult = boost::variant<std::shared_ptr<WebService::StandardsCatalog>, ErrorCode>;

class VorinWebServiceCatalogTest : public EstimateServiceFixture
{
protected:
    CatalogResult load()
    {
        return WebService::loadStandardsCatalog([this] { return proxy(); });
    }

    // A failed load gives null, so a test can stop on ASSERT_NE instead of reading an ErrorCode.
    std::shared_ptr<WebService::StandardsCatalog> loadedCatalog()
    {
        CatalogResult result = load();
        const auto *catalog = boost::get<std::shared_ptr<WebService::StandardsCatalog>>(&result);
        return catalog != nullptr ? *catalog : nullptr;
    }

    // The ParamName of each GetDataList request, in the order sent, to check both the order and
    // any request that was skipped.
    std::vector<std::string> requestedLists() const
    {
        std::vector<std::string> lists;
        for (const auto &call : callsOf("GetDataList"))
            lists.push_back(call.request["Data"]["ParamName"].toString().toStdString());
        return lists;
    }
};

GUID typeOf(const char *text)
{
    // at throws for a text the map lacks, so a wrong name in the fixture data fails the test
    // instead of giving a default GUID.
    return WebService::recommendedTypes().at(text);
}

} // namespace

TEST_F(VorinWebServiceCatalogTest, keepsTheFirstStandardOfACodeAndListsBothInTheirGroups)
{
    const auto catalog = loadedCatalog();
    ASSERT_NE(catalog, nullptr);

    // Three items for four rows, because the second S1 does not replace the first.
    EXPECT_EQ(catalog->items.size(), 3u);
    const auto first = catalog->item("S1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "first");
    EXPECT_EQ(first->book, "НР");
    EXPECT_EQ(first->key, "01-01-001");
    EXPECT_EQ(first->metric, "1000 м3");
    EXPECT_EQ(first->typeLink, "Volume");
    EXPECT_EQ(first->group, "G1");

    const auto &group = catalog->children("G1");
    ASSERT_EQ(group.size(), 2u);
    // The group lists the very item the lookup returns, not a copy.
    EXPECT_EQ(group[0], first);
    EXPECT_EQ(group[1]->code, "S2");
    ASSERT_EQ(catalog->children("G2").size(), 1u);
    EXPECT_EQ(catalog->children("G2")[0]->name, "second");
    // Groups are items too: G1 is the first child of "root".
    EXPECT_EQ(catalog->children("root")[0]->code, "G1");

    EXPECT_EQ(requestedLists(), (std::vector<std::string>{"standart", "all_types"}));
}

TEST_F(VorinWebServiceCatalogTest, findsRecommendedTypesOnlyInTheServicesLetterCase)
{
    const LogCapture log;
    const auto catalog = loadedCatalog();
    ASSERT_NE(catalog, nullptr);

    // Only the text in the service's own letter case converts; the upper-case row is logged once
    // and dropped.
    const std::set<GUID, GuidByteOrder> lowerCaseOnly{typeOf(EstimateData::lowerCaseType)};
    EXPECT_EQ(catalog->item("S1")->recommendedTypes, lowerCaseOnly);
    const std::set<GUID, GuidByteOrder> firstRow{typeOf(EstimateData::firstRowType)};
    EXPECT_EQ(catalog->item("S2")->recommendedTypes, firstRow);
    // G1 gets no types because no type row names it.
    EXPECT_TRUE(catalog->item("G1")->recommendedTypes.empty());

    const QStringList warnings = log.linesContaining("Failed to convert recommended type guid:");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QString::fromLatin1(EstimateData::upperCaseType)));
}

TEST_F(VorinWebServiceCatalogTest, aFailedTypeRequestStillYieldsTheCatalogue)
{
    // Only the "all_types" request fails, with HTTP 503.
    service().faults().inject("GetDataList",
                              VorinService::Fault::httpStatus(503).forParamName("all_types"));
    const LogCapture log;
    const auto catalog = loadedCatalog();

    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->items.size(), 3u);
    for (const auto &entry : catalog->items)
        EXPECT_TRUE(entry.second->recommendedTypes.empty()) << entry.first;
    // Exactly one logged failure location, the one of the failed type request.
    EXPECT_EQ(log.linesContaining("    line:  439").size(), 1);
}

TEST_F(VorinWebServiceCatalogTest, aFailedCatalogueRequestGivesTheTransportErrorAndSkipsTheTypes)
{
    service().faults().inject("GetDataList",
                              VorinService::Fault::httpStatus(503).forParamName("standart"));
    const LogCapture log;
    const CatalogResult result = load();

    const ErrorCode *error = boost::get<ErrorCode>(&result);
    ASSERT_NE(error, nullptr);
    // The HTTP status becomes the error code, and the source marks it as a transport failure.
    EXPECT_EQ(error->code, 503);
    EXPECT_EQ(error->source, ErrorCode::WebServiceTransport);
    EXPECT_EQ(log.linesContaining("    line:  488").size(), 1);
    // Only the catalogue list was asked for, so the types were skipped.
    EXPECT_EQ(requestedLists(), std::vector<std::string>{"standart"});
}

TEST_F(VorinWebServiceCatalogTest, theTypeRequestAloneReportsSuccessAndFillsTheItems)
{
    const auto catalog = std::make_shared<WebService::StandardsCatalog>();
    auto item = std::make_shared<CatalogItem>();
    item->code = "S2";
    catalog->add(item);

    // An empty optional means no error; the existing S2 item is filled in place.
    EXPECT_FALSE(WebService::loadRecommendedTypes(proxy(), catalog));
    EXPECT_EQ(item->recommendedTypes.size(), 1u);
}

// More standards and type rows than the runtime reads into one list by default.
class LargeCatalogueTest : public EstimateServiceFixture
{
protected:
    static constexpr int standardCount = 100001;

    LargeCatalogueTest()
        : EstimateServiceFixture(largeCatalogue())
    {}

    static VorinService::ServiceData largeCatalogue()
    {
        VorinService::ServiceData data = EstimateData::serviceData();
        data.catalog.clear();
        // One group under root, then standardCount standards S0, S1 and so on, all in group G.
        data.catalog.push_back({"G", "Раздел", "01", "", "root", "НР", "", {}});
        for (int number = 0; number < standardCount; ++number)
            data.catalog.push_back({"S" + std::to_string(number), "", "", "", "G", "", "", {}});
        // Index 1 is S0; giving it standardCount copies of one type makes the type list as long,
        // yet its set keeps a single entry.
        data.catalog[1].recommendedTypes.assign(standardCount, EstimateData::firstRowType);
        return data;
    }
};

TEST_F(LargeCatalogueTest, loadsListsLongerThanTheRuntimesDefaultLimit)
{
    const auto result = WebService::loadStandardsCatalog([this] { return proxy(); });
    const auto *catalog = boost::get<std::shared_ptr<WebService::StandardsCatalog>>(&result);
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ((*catalog)->children("G").size(), static_cast<std::size_t>(standardCount));
    EXPECT_EQ((*catalog)->item("S0")->recommendedTypes.size(), 1u);
    // Each long list arrived in a single request, with no paging and no retry.
    EXPECT_EQ(callsOf("GetDataList").size(), 2u);
}
