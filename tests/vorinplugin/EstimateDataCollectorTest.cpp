#include "EstimateDataCollector.h"
#include "EstimateModelFixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<WebService::EstimateRow>;

// Fixture over the estimate model. No collector state carries from one gather to the next, because
// each call builds a new collector.
class EstimateDataCollectorTest : public EstimateModelFixture
{
protected:
    // The tests treat the result as false when no data was prepared, and dereference it to get the
    // rows.
    static EstimateDataCollector::PreparedData gather(const VorinRecordTable &records)
    {
        return EstimateDataCollector(records).exportEstimateData();
    }

    // The reason of the one preparation failure that the log holds.
    std::string preparationFailure() const
    {
        // The prefix is stripped below, so only the reason text is compared against each case.
        const QString prefix = QStringLiteral("W: Failed to prepare CreateDocs parameters: ");
        QStringList failures = log.lines().filter(prefix);
        // Any count other than one comes back as a text naming the count, so the equality check
        // fails with a readable message instead of picking one of several lines.
        if (failures.size() != 1)
            return "(" + std::to_string(failures.size()) + " preparation failures logged)";
        return failures.front().mid(prefix.size()).toStdString();
    }
};

// Rows are compared as sorted copies, so the tests do not depend on the order in which the
// collector visits objects or records.
Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// Each row maps field numbers to texts: 0 object id, 1 level name, 2 object name, 3 attribute, 4
// quantity, 5 mark, 6 thickness, 7 identifier. A number missing from the map is a field the
// collector leaves out.
TEST_F(EstimateDataCollectorTest, gathersTheFieldsOfARecordByNumberForEachKindOfObject)
{
    struct Case
    {
        TolvoObjectId object;
        std::string attribute;
        WebService::EstimateRow expected;
    };
    const std::vector<Case> cases{
        // Level, mark and thickness where the object has them.
        {5,
         "NetVolume",
         {{0, "5"},
          {1, "Этаж 1"},
          {2, "Стена наружная"},
          {3, "NetVolume"},
          {4, "2.25"},
          {5, "С-1"},
          {6, "0.3"},
          {7, "{object-5}"}}},
        // The element count is 1 for any object.
        {5,
         "ElementsNumber",
         {{0, "5"},
          {1, "Этаж 1"},
          {2, "Стена наружная"},
          {3, "ElementsNumber"},
          {4, "1"},
          {5, "С-1"},
          {6, "0.3"},
          {7, "{object-5}"}}},
        // No level, no mark, and a thickness of zero: none of the optional fields.
        {17, "Area", {{0, "17"}, {2, "Плита"}, {3, "Area"}, {4, "30"}, {7, "{object-17}"}}},
        // An empty mark is left out.
        {42,
         "Volume",
         {{0, "42"},
          {1, "Этаж 1"},
          {2, "Колонна"},
          {3, "Volume"},
          {4, "0.36"},
          {7, "{object-42}"}}},
        {60,
         "NetFloorArea",
         {{0, "60"},
          {1, "Этаж 1"},
          {2, "Помещение"},
          {3, "NetFloorArea"},
          {4, "18.5"},
          {7, "{object-60}"}}},
        // A count is sent as a whole number.
        {77,
         "NumberOfRiser",
         {{0, "77"},
          {1, "Этаж 1"},
          {2, "Лестница"},
          {3, "NumberOfRiser"},
          {4, "12"},
          {5, "ЛМ-1"},
          {7, "{object-77}"}}},
    };
    // Each case gathers exactly one record, so the result must be exactly one row. An ASSERT
    // failure here ends the whole test and skips the remaining cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.object) + " " + c.attribute);
        const EstimateDataCollector::PreparedData rows =
            gather({{c.object, {VorinRecord{"S1", c.attribute}}}});
        ASSERT_TRUE(rows);
        EXPECT_EQ(*rows, Rows{c.expected});
    }
}

// Wall 5 carries three records, two of them for NetVolume under different standards. The standard
// code is not part of a row, so those two rows are equal.
TEST_F(EstimateDataCollectorTest, gathersOneRowForEveryRecordOfEveryObject)
{
    const EstimateDataCollector::PreparedData rows =
        gather({{5,
                 {VorinRecord{"S1", "NetVolume"}, VorinRecord{"S2", "NetVolume"},
                  VorinRecord{"S3", "Volume"}}},
                {17, {VorinRecord{"S1", "NetVolume"}}}});

    ASSERT_TRUE(rows);
    const WebService::EstimateRow wallNetVolume{
        {0, "5"},   {1, "Этаж 1"}, {2, "Стена наружная"}, {3, "NetVolume"}, {4, "2.25"},
        {5, "С-1"}, {6, "0.3"},    {7, "{object-5}"}};
    WebService::EstimateRow wallVolume = wallNetVolume;
    wallVolume[3] = "Volume";
    // 2.5 is the wall's Volume in the fixture model, against 2.25 for its NetVolume.
    wallVolume[4] = "2.5";
    // The slab has no level, no mark and a thickness of 0, so fields 1, 5 and 6 are absent.
    const WebService::EstimateRow slab{
        {0, "17"}, {2, "Плита"}, {3, "NetVolume"}, {4, "6"}, {7, "{object-17}"}};
    // Two standards with the same attribute give two equal rows.
    EXPECT_EQ(sorted(*rows), sorted({wallNetVolume, wallNetVolume, wallVolume, slab}));
    // A successful gather logs no preparation failure at all.
    EXPECT_TRUE(log.lines().filter(QStringLiteral("Failed to prepare")).isEmpty());
}

// An empty table gives no data and a warning, not an empty list of rows.
TEST_F(EstimateDataCollectorTest, aDocumentWithoutRecordsHasNoData)
{
    EXPECT_FALSE(gather({}));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("W: no assigned standards")));
}

TEST_F(EstimateDataCollectorTest, oneRowThatCannotBeGatheredLeavesTheEstimateWithoutData)
{
    struct Case
    {
        const char *name;
        VorinRecordTable records;
        std::string reason;
    };
    // The whole gather is expected to fail, not just to drop the bad row. The fourth case pairs a
    // good wall record with object 500, which is not in the model, and still gets no data. The
    // first case uses the wall's Area, which the model sets to 0.
    const std::vector<Case> cases{
        {"an attribute of zero",
         {{5, {VorinRecord{"S1", "Area"}}}},
         "can't get quantity attribute"},
        {"an attribute the object lacks",
         {{17, {VorinRecord{"S1", "Volume"}}}},
         "can't get quantity attribute"},
        {"a record on a level",
         {{1, {VorinRecord{"S1", "ElementsNumber"}}}},
         "internal error: could not get ModelObject by ObjectId: 1"},
        {"a good row beside a record on an object deleted from the model",
         {{5, {VorinRecord{"S1", "NetVolume"}}}, {500, {VorinRecord{"S1", "NetVolume"}}}},
         "internal error: could not get ModelObject by ObjectId: 500"},
        {"an object of a type without property builder",
         {{90, {VorinRecord{"S1", "Volume"}}}},
         "no property builder for the type of ModelObject by ObjectId: 90"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CapturedLog caseLog;
        EXPECT_FALSE(gather(c.records));
        EXPECT_EQ(preparationFailure(), c.reason);
    }
}

// Besides the preparation warning, a missing attribute logs one critical line. It holds the
// attribute, the object id and the text Стена наружная, which is the wall's name in the fixture
// model.
TEST_F(EstimateDataCollectorTest, aMissingAttributeIsLoggedWithTheObject)
{
    EXPECT_FALSE(gather({{5, {VorinRecord{"S1", "Area"}}}}));
    EXPECT_EQ(log.criticals(),
              QStringList{"could not get quantity attribute Area for object 5 of type Стена "
                          "наружная"});
}

TEST_F(EstimateDataCollectorTest, aHostFailureOnOneObjectLeavesTheEstimateWithoutData)
{
    struct Case
    {
        std::string method;
        std::string reason;
    };
    // The builders swallow their own host failures, so a failed quantity read shows as a
    // missing attribute; the object's own texts fail the row directly.
    const std::vector<Case> cases{
        {"IModelObject::GetName", "Объект недоступен"},
        {"IModelObject::GetIdString", "Объект недоступен"},
        {"IModelObject::GetQuantities", "can't get quantity attribute"},
        {"IQuantity::AsArea", "can't get quantity attribute"},
    };
    // The faults below are armed for object 17, the slab, only. So object 5's record gathered
    // alone still succeeds, as the last check in each case confirms.
    const VorinRecordTable records{{5, {VorinRecord{"S1", "NetVolume"}}},
                                   {17, {VorinRecord{"S1", "Area"}}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        // Clearing first keeps the previous case's fault from stacking onto this one.
        host().faults().clear();
        // For GetName and GetIdString, the message given here is what comes back as the failure
        // reason.
        host().faults().failAlways(c.method, E_FAIL, QStringLiteral("Объект недоступен"), 17);
        const CapturedLog caseLog;
        EXPECT_FALSE(gather(records));
        EXPECT_EQ(preparationFailure(), c.reason);
        // The fault is the object's alone: the other object still gathers.
        EXPECT_TRUE(gather({{5, {VorinRecord{"S1", "NetVolume"}}}}));
    }
    // Leaves the host without armed faults once the loop ends.
    host().faults().clear();
}
