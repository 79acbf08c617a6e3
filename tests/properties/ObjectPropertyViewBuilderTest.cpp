/*
 * Checks the rows that the builders chosen by ObjectPropertyViewBuilderFactory produce for the
 * host's sample objects: object parameters, calculated characteristics, level properties, and the
 * material and reinforcement groups. Each test builds its object and builder with built(), then
 * compares a group against rows made by text() for strings and measure() for quantities. Some
 * tests first change the host's object data or arm host call failures. These show which rows
 * survive a missing level, a value the host keeps empty, or a read that fails partway.
 */
#include "LogCapture.h"
#include "PropertyTestHost.h"

#include <LevelPropertyViewBuilder.h>
#include <RoomPropertyViewBuilder.h>

#include <ObjectPropertyViewBuilderFactory.h>

using namespace PropertyBuilder;

namespace {

// The level and mark captions are written out here rather than looked up through caption(), unlike
// the name, material and quantity captions.
const QString levelCaption = QString::fromUtf8("Уровень");
const QString markCaption = QString::fromUtf8("Марка");

// An expected string row: id and value come from UTF-8 literals and the unit is a null QString.
ExpectedRow text(const char *id, const QString &caption, const char *value)
{
    return {QString::fromUtf8(id), caption, QString::fromUtf8(value), QString()};
}

// An expected quantity row: the caption is looked up under the property section by key, and the
// value is a double, so counts are written as 18.0 and not 18.
ExpectedRow measure(const char *id, const char *key, double value, const char *unit)
{
    return {QString::fromUtf8(id), caption("property", key), value, QString::fromUtf8(unit)};
}

// The builder that the factory chooses for a sample object, with the object.
struct BuiltObject
{
    // Kept next to the builder because every builder method takes the object again as its
    // argument.
    Tolvo::IModelObjectPtr object;
    std::unique_ptr<ObjectPropertyViewBuilder> builder;
};

// The object is fetched and stored first, so the factory and the later builder calls see the same
// object pointer.
BuiltObject built(TolvoObjectId id)
{
    BuiltObject result{sampleObject(id), nullptr};
    result.builder = ObjectPropertyViewBuilderFactory().createBuilder(result.object);
    return result;
}

class ObjectPropertyViewBuilderTest : public PropertyTest
{
};

TEST_F(ObjectPropertyViewBuilderTest, LayeredWall)
{
    const BuiltObject wall = built(101);
    EXPECT_TRUE(rowsAre(
        wall.builder->objectParameters(wall.object),
        {text("Name", caption("property", "name"), "Стена наружная 1.1"),
         text("Mark", markCaption, "СН-1"),
         text("Material", caption("property", "material"), "Стена наружная 640 с утеплителем")}));
    // NetMass is kept by the host without a value and gives no row.
    EXPECT_TRUE(rowsAre(
        wall.builder->calculatedCharacteristics(wall.object),
        {measure("NominalThickness", "thickness", 0.64, "m"),
         measure("NominalLength", "length", 12.0, "m"),
         measure("NominalHeight", "height", 3.0, "m"), measure("Volume", "volume", 23.04, "m3"),
         measure("NetVolume", "netVolume", 20.736, "m3"),
         measure("OuterSurfaceArea", "outerSurfaceArea", 36.0, "m2"),
         measure("Area", "area", 36.0, "m2"), measure("NetSideArea", "netSideArea", 32.4, "m2"),
         measure("GrossVolume", "grossVolume", 23.04, "m3")}));
    // The wall's level rows are its level name followed by its mark, the same mark already shown
    // among its parameters.
    EXPECT_TRUE(
        rowsAre(wall.builder->levelProperties(wall.object),
                {text("Level", levelCaption, "Этаж 1"), text("Mark", markCaption, "СН-1")}));
}

TEST_F(ObjectPropertyViewBuilderTest, SingleMaterialColumn)
{
    const BuiltObject column = built(301);
    EXPECT_TRUE(rowsAre(column.builder->objectParameters(column.object),
                        {text("Name", caption("property", "name"), "Колонна К-1"),
                         text("Mark", markCaption, "К-1"),
                         text("Material", caption("property", "material"), "Бетон B25")}));
    // The count is a double in a quantity row.
    EXPECT_TRUE(rowsAre(
        column.builder->calculatedCharacteristics(column.object),
        {measure("NominalWidth", "width", 0.4, "m"), measure("NominalHeight", "height", 3.0, "m"),
         measure("OverallDepth", "overallDepth", 0.4, "m"), measure("Volume", "volume", 0.48, "m3"),
         measure("NetVolume", "netVolume", 0.48, "m3"), measure("NetMass", "netMass", 1152.0, "kg"),
         measure("OuterSurfaceArea", "outerSurfaceArea", 4.8, "m2"),
         measure("CrossSectionArea", "crossSectionArea", 0.16, "m2"),
         measure("PropertyCount", "count", 1.0, "quantity")}));
}

TEST_F(ObjectPropertyViewBuilderTest, WindowWithoutMarkOrMaterial)
{
    // Object 651 has no mark and no material: the mark row stays with an empty value while the
    // material row is left out of the parameters entirely.
    const BuiltObject window = built(651);
    EXPECT_TRUE(rowsAre(window.builder->objectParameters(window.object),
                        {text("Name", caption("property", "name"), "Окно без марки"),
                         text("Mark", markCaption, "")}));
    // The area is there without a value: no row for it.
    EXPECT_TRUE(rowsAre(window.builder->calculatedCharacteristics(window.object),
                        {measure("OverallWidth", "overallWidth", 0.6, "m"),
                         measure("OverallHeight", "overallHeight", 0.6, "m")}));
    EXPECT_TRUE(rowsAre(window.builder->levelProperties(window.object),
                        {text("Level", levelCaption, "Этаж 2"), text("Mark", markCaption, "")}));
    // Neither the material group nor the reinforcement group has any rows for this object.
    EXPECT_TRUE(window.builder->materialProperties(window.object).empty());
    EXPECT_TRUE(window.builder->reinforcementProperties(window.object).isEmpty());
}

TEST_F(ObjectPropertyViewBuilderTest, StairRowsComeInTableOrderWithCountsAsDoubles)
{
    const BuiltObject stair = built(701);
    // The expected rows are listed in the order the test name requires, with riser and tread
    // counts given as doubles.
    EXPECT_TRUE(rowsAre(stair.builder->calculatedCharacteristics(stair.object),
                        {measure("NominalLength", "length", 5.4, "m"),
                         measure("Volume", "volume", 2.1, "m3"),
                         measure("NumberOfRiser", "numberOfRisers", 18.0, "quantity"),
                         measure("NumberOfTreads", "numberOfTreads", 17.0, "quantity"),
                         measure("RiserHeight", "riserHeight", 0.165, "m"),
                         measure("TreadLengh", "treadLength", 0.3, "m")}));
}

TEST_F(ObjectPropertyViewBuilderTest, Room)
{
    const BuiltObject room = built(801);
    // A room's parameters are its number, shown under the generic name caption, followed by its
    // room name.
    EXPECT_TRUE(rowsAre(room.builder->objectParameters(room.object),
                        {text("RoomNumber", caption("property", "name"), "101"),
                         text("RoomName", caption("property", "roomName"), "Холл")}));
    EXPECT_TRUE(rowsAre(room.builder->calculatedCharacteristics(room.object),
                        {measure("NominalHeight", "height", 3.0, "m"),
                         measure("Perimeter", "perimeter", 20.2, "m"),
                         measure("NetVolume", "netVolume", 73.5, "m3"),
                         measure("NetFloorArea", "netFloorArea", 24.5, "m2"),
                         measure("GrossFloorArea", "grossFloorArea", 26.46, "m2"),
                         measure("PropertyNetWallArea", "netWallArea", 51.51, "m2"),
                         measure("PropertyNetCeilingArea", "netCeilingArea", 24.5, "m2"),
                         measure("PropertyGrossWallArea", "grossWallArea", 60.6, "m2"),
                         measure("PropertyGrossCeilingArea", "grossCeilingArea", 26.46, "m2")}));
    // Rooms still get the level and mark pair, with the mark empty.
    EXPECT_TRUE(rowsAre(room.builder->levelProperties(room.object),
                        {text("Level", levelCaption, "Этаж 1"), text("Mark", markCaption, "")}));
    EXPECT_TRUE(room.builder->materialProperties(room.object).empty());
    // materialProperty gives a value that tests false for a room.
    EXPECT_FALSE(room.builder->materialProperty(room.object));
}

TEST_F(ObjectPropertyViewBuilderTest, Level)
{
    const BuiltObject level = built(2);
    // A level's parameters use captions from the level section, and its elevation row is built
    // inline as a double in metres; every other group is empty for a level.
    EXPECT_TRUE(rowsAre(level.builder->objectParameters(level.object),
                        {text("Name", caption("level", "name"), "Этаж 2"),
                         {"Elevation", caption("level", "elevation"), 3.3, "m"}}));
    EXPECT_TRUE(level.builder->calculatedCharacteristics(level.object).isEmpty());
    EXPECT_TRUE(level.builder->levelProperties(level.object).isEmpty());
    EXPECT_TRUE(level.builder->reinforcementProperties(level.object).isEmpty());
    EXPECT_TRUE(level.builder->materialProperties(level.object).empty());
    EXPECT_FALSE(level.builder->materialProperty(level.object));
}

TEST_F(ObjectPropertyViewBuilderTest, ObjectNotOnALevelGetsOnlyItsMark)
{
    // Clearing the level id leaves the level group with only the mark row, without a level row and
    // without an error.
    changeObject(501, [](Host::ObjectData &door) { door.levelId.reset(); });
    const BuiltObject door = built(501);
    EXPECT_TRUE(
        rowsAre(door.builder->levelProperties(door.object), {text("Mark", markCaption, "ДН-1")}));
}

TEST_F(ObjectPropertyViewBuilderTest, ObjectOnAnUnknownLevelGetsOnlyItsMark)
{
    // An id that matches no level on the host gives the same result as having no level at all.
    changeObject(501, [](Host::ObjectData &door) { door.levelId = 9999; });
    const BuiltObject door = built(501);
    EXPECT_TRUE(
        rowsAre(door.builder->levelProperties(door.object), {text("Mark", markCaption, "ДН-1")}));
}

TEST_F(ObjectPropertyViewBuilderTest, NameThatCannotBeReadGivesADefaultRecord)
{
    // The failure is armed before built(), so whichever GetName call comes next fails; the
    // parameters must still hold three rows, the first a default record with a null id and an
    // invalid value, and the mark and material rows after it unaffected.
    testHost().faults().failNext("IModelObject::GetName", E_FAIL, QStringLiteral("no name"));
    const BuiltObject door = built(501);
    const PropertyRecordList rows = door.builder->objectParameters(door.object);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].id.isNull());
    EXPECT_FALSE(rows[0].value.isValid());
    EXPECT_TRUE(rowsAre(rows.mid(1), {text("Mark", markCaption, "ДН-1"),
                                      text("Material", caption("property", "material"), "Сосна")}));
}

TEST_F(ObjectPropertyViewBuilderTest, MarkThatCannotBeReadIsEmpty)
{
    // A mark read that fails gives an empty mark value, while the level row before it is still
    // read normally.
    testHost().faults().failNext("IObjectMark::GetMark", E_FAIL, QStringLiteral("no mark"));
    const BuiltObject door = built(501);
    EXPECT_TRUE(rowsAre(door.builder->levelProperties(door.object),
                        {text("Level", levelCaption, "Этаж 1"), text("Mark", markCaption, "")}));
}

TEST_F(ObjectPropertyViewBuilderTest, LevelAndRoomBuildersLogAnObjectOfAnotherKind)
{
    // Wall 101 is neither a level nor a room, so each builder's interface query fails: both return
    // no rows and each logs one critical message, in call order.
    const LogCapture log;
    EXPECT_TRUE(LevelPropertyViewBuilder().objectParameters(sampleObject(101)).isEmpty());
    EXPECT_TRUE(RoomPropertyViewBuilder().objectParameters(sampleObject(101)).isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg),
              (QStringList{QStringLiteral("QueryInterface(ILevel*) failed"),
                           QStringLiteral("QueryInterface(IRoom) failed")}));
}

TEST_F(ObjectPropertyViewBuilderTest, LevelReadFailureKeepsTheRowsBefore)
{
    const BuiltObject level = built(2);
    // The failure is armed after built() so the factory's own host calls are not hit; the
    // elevation read fails and the name row read before it is kept.
    testHost().faults().failNext("ILevel::GetElevation", E_FAIL, QStringLiteral("no elevation"));
    EXPECT_TRUE(rowsAre(level.builder->objectParameters(level.object),
                        {text("Name", caption("level", "name"), "Этаж 2")}));
}

TEST_F(ObjectPropertyViewBuilderTest, RoomReadFailureKeepsTheRowsBefore)
{
    const BuiltObject room = built(801);
    // As with levels, the room name read fails after the room number row has been added, and that
    // row is kept.
    testHost().faults().failNext("IRoom::GetRoomName", E_FAIL, QStringLiteral("no name"));
    EXPECT_TRUE(rowsAre(room.builder->objectParameters(room.object),
                        {text("RoomNumber", caption("property", "name"), "101")}));
}

} // namespace
