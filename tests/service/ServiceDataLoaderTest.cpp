/*
 * Checks that ServiceDataLoader turns the service's JSON data into ServiceData and refuses input
 * that does not fit. minimal builds the smallest document the tests accept, with one object type
 * and one construction project, and a test splices its own catalog and documents arrays into it.
 * The cases check that recommended types naming an object type are replaced by that type's text
 * while other texts stay as written, that malformed JSON or shapes throw std::runtime_error, and
 * that the repository's sample data holds together.
 */
#include "ServiceDataLoader.h"
#include "ServiceRunner.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace VorinService;

namespace {

// The group that entries at the top of the catalogue name instead of another entry's code.
const std::string kRoot = "00000000-0000-0000-0000-000000000000";

// The raw string is cut just after the catalog key, so both arguments land as JSON values; for
// example, minimal("[]", docs) fills only the documents array.
QByteArray minimal(const char *catalog = "[]", const char *documents = "[]")
{
    return QByteArray(R"({"user": "Администратор", "password": "vorin",
        "objectTypes": {"wall": "{ 0x4329112A, 0x6B65, 0x48D9, { 0x9D, 0xA8, 0xAB, 0xF1, 0xF8, 0xF3, 0x63, 0x27 } }"},
        "constructionProjects": [{"id": "p1", "name": "Дом"}],
        "catalog": )") +
           catalog + R"(, "documents": )" + documents + "}";
}

} // namespace

TEST(ServiceDataLoaderTest, readsAMinimalFileWithTheDefaultVersion)
{
    const ServiceData data = ServiceDataLoader::fromJson(minimal());
    // The input gives no version, so this value is the loader's default.
    EXPECT_EQ(data.version, "2.0.17.305");
    EXPECT_EQ(data.credentials.user, "Администратор");
    EXPECT_EQ(data.credentials.password, "vorin");
    ASSERT_EQ(data.constructionProjects.size(), 1u);
    EXPECT_EQ(data.constructionProjects[0].name, "Дом");
}

TEST(ServiceDataLoaderTest, resolvesRecommendedTypesByNameAndKeepsOtherTextsAsTheyStand)
{
    // "wall" is a key of objectTypes and is resolved to its text; "{ odd }" matches no key and is
    // kept as written.
    const ServiceData data = ServiceDataLoader::fromJson(minimal(
        R"([{"code": "s1", "name": "Кладка", "group": "g", "recommendedTypes": ["wall", "{ odd }"]}])"));
    ASSERT_EQ(data.catalog.size(), 1u);
    EXPECT_EQ(
        data.catalog[0].recommendedTypes,
        (std::vector<std::string>{
            "{ 0x4329112A, 0x6B65, 0x48D9, { 0x9D, 0xA8, 0xAB, 0xF1, 0xF8, 0xF3, 0x63, 0x27 } }",
            "{ odd }"}));
}

TEST(ServiceDataLoaderTest, refusesMalformedData)
{
    // The cases in order: text that is not JSON, a top-level array, a missing user, missing
    // constructionProjects, a catalogue entry without a code, a catalogue entry that is not an
    // object, a recommended type that is not a string, a document without constructionProject, and
    // a document whose record names standard s while the catalogue is empty.
    const QByteArray cases[] = {
        "not json",
        "[]",
        R"({"password": "p", "constructionProjects": [], "catalog": [], "documents": []})",
        R"({"user": "u", "password": "p", "catalog": [], "documents": []})",
        minimal(R"([{"name": "без кода", "group": "g"}])"),
        minimal(R"(["s1"])"),
        minimal(R"([{"code": "s1", "name": "n", "group": "g", "recommendedTypes": [3]}])"),
        minimal("[]", R"([{"id": "d", "name": "n", "number": "1", "code": "c"}])"),
        minimal("[]", R"([{"id": "d", "name": "n", "number": "1", "code": "c",
                           "constructionProject": "p1", "records": [{"standard": "s", "calcParam": "Volume"}]}])"),
    };
    for (const QByteArray &json : cases)
        EXPECT_THROW(ServiceDataLoader::fromJson(json), std::runtime_error) << json.constData();
}

TEST(ServiceDataLoaderTest, refusesAMissingFile)
{
    // A file that cannot be opened throws the same exception type as malformed content.
    EXPECT_THROW(ServiceDataLoader::fromFile(QStringLiteral("/nonexistent/sample-data.json")),
                 std::runtime_error);
}

// The sample data must hold together: every group exists, the catalogue hangs under the null
// root, codes are unique, (key, book) names one standard, and every record names a standard.
TEST(ServiceDataLoaderTest, sampleDataIsConsistent)
{
    // This loads the same file the runner serves by default, so the test fails whenever the
    // shipped data breaks these rules.
    const ServiceData data = ServiceRunner::sampleData();
    EXPECT_EQ(data.version, "2.0.17.305");
    EXPECT_EQ(data.credentials.user, "Администратор");
    EXPECT_GE(data.constructionProjects.size(), 3u);

    std::set<std::string> codes;
    std::set<std::pair<std::string, std::string>> keys;
    for (const CatalogEntry &entry : data.catalog) {
        // insert returns false as its second member for a repeated value, so each duplicate code
        // or (key, book) pair fails once and prints its value.
        EXPECT_TRUE(codes.insert(entry.code).second) << entry.code;
        EXPECT_TRUE(keys.insert({entry.key, entry.book}).second) << entry.key;
    }
    std::size_t standards = 0;
    std::size_t recommended = 0;
    for (const CatalogEntry &entry : data.catalog) {
        // This runs after all codes have been collected, so a group may name an entry that appears
        // later in the file.
        EXPECT_TRUE(entry.group == kRoot || codes.count(entry.group)) << entry.code;
        if (!entry.metric.empty())
            ++standards;
        if (!entry.recommendedTypes.empty())
            ++recommended;
        for (const std::string &type : entry.recommendedTypes)
            EXPECT_EQ(type.rfind("{ 0x", 0), 0u) << entry.code << " " << type;
    }
    // These minimum counts stop a truncated sample file from passing the checks above.
    EXPECT_GE(standards, 200u);
    EXPECT_GE(recommended, 100u);

    for (const EstimateDocument &document : data.documents) {
        // Every document must belong to one of the listed construction projects, matched by id.
        EXPECT_TRUE(
            std::any_of(data.constructionProjects.begin(), data.constructionProjects.end(),
                        [&](const auto &p) { return p.id == document.constructionProject; }));
        for (const EstimateRecord &record : document.records)
            EXPECT_TRUE(codes.count(record.standard)) << record.standard;
    }
}
