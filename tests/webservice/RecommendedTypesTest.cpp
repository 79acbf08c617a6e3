/*
 * Checks the recommended-types table: its size, that chosen keys map to the GUID their text
 * spells, and that lookup is an exact string match. The expected GUIDs come from the registry form
 * parsed by QUuid rather than from the table's own initialisers, so a typo in the table shows up
 * as a mismatch.
 */
#include "RecommendedTypes.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char lowerCaseKey[] =
    "{ 0x4b41ccf8, 0xc969, 0x4c55, { 0xa1, 0xf2, 0xcc, 0xed, 0x9c, 0x16, 0x4f, 0x07 } }";

// The GUID of a registry-form text, read independently of the table's initialisers.
GUID fromRegistryForm(const char *text)
{
    // QUuid parses the braced, hyphenated form. Its first three fields go straight into the GUID,
    // and Data4's eight bytes are copied in one memcpy.
    const QUuid uuid(QString::fromLatin1(text));
    GUID id{uuid.data1, uuid.data2, uuid.data3, {}};
    std::memcpy(id.Data4, uuid.data4, sizeof(id.Data4));
    return id;
}

struct TypeRow
{
    const char *key;
    const char *registryForm;
};

} // namespace

TEST(RecommendedTypesTest, holdsThirtyOneTypes)
{
    EXPECT_EQ(WebService::recommendedTypes().size(), 31u);
}

TEST(RecommendedTypesTest, keysSpellTheirGuids)
{
    const TypeRow rows[] = {
        {"{ 0x97675473, 0xCA62, 0x4EA4, { 0xBC, 0x6E, 0xBB, 0x2C, 0xA5, 0x7B, 0x7E, 0x67 } }",
         "{97675473-CA62-4EA4-BC6E-BB2CA57B7E67}"},
        {"{ 0xF1A805FF, 0x573D, 0xF46B, { 0xFF, 0xBA, 0x57, 0xF4, 0xBC, 0xCA, 0xA6, 0xED } }",
         "{F1A805FF-573D-F46B-FFBA-57F4BCCAA6ED}"},
        {"{ 0x9FABC932, 0x590F, 0x4068, { 0x89, 0xA8, 0xEE, 0x6E, 0xE3, 0xD7, 0xCB, 0xBF } }",
         "{9FABC932-590F-4068-89A8-EE6EE3D7CBBF}"},
        {lowerCaseKey, "{4B41CCF8-C969-4C55-A1F2-CCED9C164F07}"},
        {"{ 0x62cf086e, 0x5a39, 0x4484, { 0x84, 0x0c, 0xff, 0xa6, 0xa1, 0xc6, 0xe2, 0xb7 } }",
         "{62CF086E-5A39-4484-840C-FFA6A1C6E2B7}"},
    };
    const auto &table = WebService::recommendedTypes();
    for (const TypeRow &row : rows) {
        SCOPED_TRACE(row.key);
        // Keys compare as whole strings, with letter case and blanks included.
        const auto found = table.find(row.key);
        ASSERT_NE(found, table.end());
        EXPECT_EQ(found->second, fromRegistryForm(row.registryForm));
    }
}

TEST(RecommendedTypesTest, matchesLetterCaseAndBlanksExactly)
{
    const auto &table = WebService::recommendedTypes();
    // The table keys this GUID in lower case, so the upper-case spelling misses.
    EXPECT_EQ(
        table.count(
            "{ 0x4B41CCF8, 0xC969, 0x4C55, { 0xA1, 0xF2, 0xCC, 0xED, 0x9C, 0x16, 0x4F, 0x07 } }"),
        0u);
    // This GUID is keyed in upper case, so the lower-case spelling misses.
    EXPECT_EQ(
        table.count(
            "{ 0x97675473, 0xca62, 0x4ea4, { 0xbc, 0x6e, 0xbb, 0x2c, 0xa5, 0x7b, 0x7e, 0x67 } }"),
        0u);
    // Dropping just the blank after the opening brace is enough to miss.
    EXPECT_EQ(
        table.count(
            "{0x4b41ccf8, 0xc969, 0x4c55, { 0xa1, 0xf2, 0xcc, 0xed, 0x9c, 0x16, 0x4f, 0x07 } }"),
        0u);
    // The registry form is not a key either.
    EXPECT_EQ(table.count("{4B41CCF8-C969-4C55-A1F2-CCED9C164F07}"), 0u);
}
