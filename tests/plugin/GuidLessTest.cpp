/*
 * Tests GuidLess, which orders GUIDs by their bytes in memory, and objectTypeIndex, which maps the
 * host's object-type GUIDs to indices and gives none for any other GUID. The three constants are
 * GUIDs the index is expected to place at 0, 12 and 22.
 */
#include "GuidLess.h"
#include "ObjectTypeIndex.h"

#include <model/ObjectTypes.h>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace {

constexpr GUID levelType{
    0xC3CE17FF, 0x6F28, 0x411F, {0xB1, 0x8D, 0x74, 0xFE, 0x95, 0x7B, 0x2B, 0xA8}};
constexpr GUID roomType{
    0xF1A805FF, 0x573D, 0xF46B, {0xFF, 0xBA, 0x57, 0xF4, 0xBC, 0xCA, 0xA6, 0xED}};
constexpr GUID lastType{
    0xCE93E320, 0x7167, 0x4CD1, {0x92, 0xA8, 0x5E, 0x42, 0xD5, 0x46, 0x06, 0x6B}};

GUID toGuid(const QUuid &id)
{
    // The first three QUuid fields map directly onto the GUID, and data4 is copied byte by byte.
    GUID guid{id.data1, id.data2, id.data3, {}};
    std::copy(std::begin(id.data4), std::end(id.data4), std::begin(guid.Data4));
    return guid;
}

} // namespace

TEST(GuidLessTest, ordersByTheRawBytesInMemory)
{
    // Data1 is stored little-endian: 0x00000102 starts with byte 02, 0x00000201 with byte 01.
    const GUID lowFirstByte{0x00000201, 0, 0, {}};
    const GUID highFirstByte{0x00000102, 0, 0, {}};
    const GuidLess less;

    EXPECT_TRUE(less(lowFirstByte, highFirstByte));
    EXPECT_FALSE(less(highFirstByte, lowFirstByte));
    // A GUID is never less than itself, as a strict ordering requires.
    EXPECT_FALSE(less(levelType, levelType));

    // Used as a std::map comparator, and begin() is the low-first-byte key even though it was
    // inserted second.
    std::map<GUID, int, GuidLess> byType{{highFirstByte, 2}, {lowFirstByte, 1}};
    EXPECT_EQ(byType.begin()->second, 1);
}

TEST(ObjectTypeIndexTest, findsTheHostTypesAndNothingElse)
{
    EXPECT_EQ(objectTypeIndex(levelType), boost::optional<int>(0));
    EXPECT_EQ(objectTypeIndex(roomType), boost::optional<int>(12));
    EXPECT_EQ(objectTypeIndex(lastType), boost::optional<int>(22));
    EXPECT_EQ(objectTypeIndex(GUID_NULL), boost::none);

    GUID almostLevel = levelType;
    // Flipping one bit of the last byte is enough to miss, so the match is exact.
    almostLevel.Data4[7] ^= 1;
    EXPECT_EQ(objectTypeIndex(almostLevel), boost::none);
}

TEST(ObjectTypeIndexTest, knowsEveryObjectKindOfTheHost)
{
    namespace Types = Host::ObjectTypes;
    // Every listed host kind must be found. The two checks below tie level and room to the same
    // indices as the raw constants.
    for (const QUuid &type : {Types::level, Types::wall, Types::slab, Types::column, Types::beam,
                              Types::roof, Types::door, Types::window, Types::stair, Types::room})
        EXPECT_TRUE(objectTypeIndex(toGuid(type))) << type.toString().toStdString();
    EXPECT_EQ(objectTypeIndex(toGuid(Types::level)), boost::optional<int>(0));
    EXPECT_EQ(objectTypeIndex(toGuid(Types::room)), boost::optional<int>(12));
}
