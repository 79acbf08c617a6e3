/*
 * Tests the reinforcement rows that the single-layered material builder gives for sample slab 201.
 * Unit usages come first, each as a mass and a count row; rebar usages follow, each as a mass and
 * a length row; each caption ends with the style name. Each edge case edits the host's data or
 * arms a fault, then compares the result with a prefix of slabExpected, because the builder keeps
 * the rows it built before a problem. LogCapture records the critical messages for a missing style
 * or style manager.
 */
#include "LogCapture.h"
#include "PropertyTestHost.h"

#include <SingleLayeredMaterialObjectPropertyViewBuilder.h>

#include <model/QuantityKinds.h>

using namespace PropertyBuilder;

namespace {

// Style names as the sample model holds them; each appears unchanged at the end of its caption.
const char *const unitStyle1 = "Каркас пространственный КП-1";
const char *const unitStyle2 = "Сетка кладочная С-1";
const char *const rebarStyle1 = "Ø12 А500С";
const char *const rebarStyle2 = "Ø8 А240";

// Every reinforcement row has the same id; its caption is the translated key, a space, then the
// style name.
ExpectedRow reinforcement(const char *key, const char *style, QVariant value, const char *unit)
{
    return {QStringLiteral("ReinforcementProperty"),
            caption("ObjectPropertyViewBuidler", key) + QLatin1Char(' ') + QString::fromUtf8(style),
            std::move(value), QString::fromUtf8(unit)};
}

ExpectedRow unitMass(const char *style, double mass)
{
    return reinforcement("reinforcementUnitMass", style, mass, "kg");
}

// Unit counts stay whole numbers.
ExpectedRow unitCount(const char *style, int count)
{
    return reinforcement("reinforcementUnitCount", style, count, "quantity");
}

ExpectedRow rebarMass(const char *style, double mass)
{
    return reinforcement("rebarMass", style, mass, "kg");
}

ExpectedRow rebarLength(const char *style, double length)
{
    return reinforcement("rebarLength", style, length, "m");
}

class ReinforcementRowsTest : public PropertyTest
{
protected:
    // Builds the rows for a fresh slab on each call.
    PropertyRecordList slabRows() const { return builder.reinforcementProperties(slab()); }
    // Taken before a fault is installed, as the lookup calls the host too.
    Tolvo::IModelObjectPtr slab() const { return sampleObject(201); }

    // The slab: one unit usage of style 1, then rebars of styles 1 and 2.
    const std::vector<ExpectedRow> slabExpected{
        unitMass(unitStyle1, 1240.5),   unitCount(unitStyle1, 36),
        rebarMass(rebarStyle1, 2310.0), rebarLength(rebarStyle1, 2604.0),
        rebarMass(rebarStyle2, 180.4),  rebarLength(rebarStyle2, 456.0)};

    const SingleLayeredMaterialObjectPropertyViewBuilder builder{};
};

// The leading count rows. Count 4 keeps the unit usage's two rows and the first rebar's two.
std::vector<ExpectedRow> firstRows(const std::vector<ExpectedRow> &rows, std::size_t count)
{
    return {rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST_F(ReinforcementRowsTest, UnitUsagesComeBeforeRebarsWithTheStyleInTheCaption)
{
    EXPECT_TRUE(rowsAre(slabRows(), slabExpected));
}

TEST_F(ReinforcementRowsTest, UnitUsagesComeUsageByUsage)
{
    // Adds a second unit usage with style 2 and drops the rebars, so the rows follow the usages:
    // both rows of the first, then both of the second.
    changeObject(201, [](Host::ObjectData &slab) {
        Host::ReinforcementUsage second = slab.reinforcement->units.front();
        second.styleId = 2;
        slab.reinforcement->units.push_back(second);
        slab.reinforcement->rebars.clear();
    });
    EXPECT_TRUE(rowsAre(slabRows(), {unitMass(unitStyle1, 1240.5), unitCount(unitStyle1, 36),
                                     unitMass(unitStyle2, 1240.5), unitCount(unitStyle2, 36)}));
}

TEST_F(ReinforcementRowsTest, ObjectWithoutReinforcementHasNoRows)
{
    EXPECT_TRUE(builder.reinforcementProperties(sampleObject(401)).isEmpty());
}

TEST_F(ReinforcementRowsTest, ProjectWithoutStyleManagerLogsAndGivesNoRows)
{
    // Without the style manager, the builder logs one critical message and gives nothing, not even
    // the unit rows.
    testHost().model()->write([](Host::ModelData &data) { data.reinforcementStyles.reset(); });
    const LogCapture log;
    EXPECT_TRUE(slabRows().isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Failed to get Reinforcement Unit Style Manager")});
}

TEST_F(ReinforcementRowsTest, InvalidUnitStyleLogsAndSkipsEverythingAfter)
{
    // Style 77 is unknown; a bad unit style gives no rows at all, not even those of the rebars
    // after it.
    changeObject(201, [](Host::ObjectData &slab) { slab.reinforcement->units[0].styleId = 77; });
    const LogCapture log;
    EXPECT_TRUE(slabRows().isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Invalid reinforcement unit style id")});
}

TEST_F(ReinforcementRowsTest, InvalidRebarStyleLogsAndKeepsTheRowsBefore)
{
    // A bad style on the second rebar keeps the four rows built before it.
    changeObject(201, [](Host::ObjectData &slab) { slab.reinforcement->rebars[1].styleId = 77; });
    const LogCapture log;
    EXPECT_TRUE(rowsAre(slabRows(), firstRows(slabExpected, 4)));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Invalid rebar style id")});
}

TEST_F(ReinforcementRowsTest, MissingQuantityEndsTheRows)
{
    // Without its length, the second rebar still has its mass row, so five rows remain.
    changeObject(201, [](Host::ObjectData &slab) {
        slab.reinforcement->rebars[1].quantities.erase(
            *Host::quantityIdByName(QStringLiteral("RebarLength")));
    });
    EXPECT_TRUE(rowsAre(slabRows(), firstRows(slabExpected, 5)));
}

TEST_F(ReinforcementRowsTest, HostFailureAtEachStepGivesTheRowsBuiltBefore)
{
    struct FailureCase
    {
        const char *method;
        std::size_t rowsBefore;
    };
    // rowsBefore counts the rows finished before the failing call. Unit calls up to AsMass give
    // none, AsCount fails after the unit mass (1), the rebar lookups fail after both unit rows
    // (2), and AsLength fails after the first rebar's mass (3).
    const FailureCase cases[] = {
        {"IApplication::GetProject", 0},
        {"IProject::GetReinforcementUnitStyleManager", 0},
        {"IObjectReinforcement::GetReinforcementUnitUsages", 0},
        {"IReinforcementUnitUsageCollection::GetCount", 0},
        {"IReinforcementUnitUsageCollection::Get", 0},
        {"IReinforcementUnitUsage::GetStyleId", 0},
        {"IReinforcementUnitStyleManager::HasUnitStyle", 0},
        {"IReinforcementUnitStyleManager::GetUnitStyle", 0},
        {"IReinforcementUnitStyle::GetName", 0},
        {"IReinforcementUnitUsage::GetQuantities", 0},
        {"IQuantityContainer::Get", 0},
        {"IQuantity::AsMass", 0},
        {"IQuantity::AsCount", 1},
        {"IObjectReinforcement::GetRebarUsages", 2},
        {"IRebarUsageCollection::GetCount", 2},
        {"IRebarUsageCollection::Get", 2},
        {"IRebarUsage::GetStyleId", 2},
        {"IReinforcementUnitStyleManager::HasRebarStyle", 2},
        {"IReinforcementUnitStyleManager::GetRebarStyle", 2},
        {"IRebarStyle::GetName", 2},
        {"IRebarUsage::GetQuantities", 2},
        {"IQuantity::AsLength", 3},
    };
    for (const FailureCase &failure : cases) {
        const Tolvo::IModelObjectPtr object = slab();
        testHost().faults().failNext(failure.method, E_FAIL, QStringLiteral("host failure"));
        EXPECT_TRUE(rowsAre(builder.reinforcementProperties(object),
                            firstRows(slabExpected, failure.rowsBefore)))
            << failure.method;
        // Clearing the faults stops one that was not used from reaching the next case.
        testHost().faults().clear();
    }
}

TEST_F(ReinforcementRowsTest, NullResultOfTheHostGivesTheRowsBuiltBefore)
{
    struct NullCase
    {
        const char *method;
        std::size_t rowsBefore;
    };
    // Only calls that return an object are listed; a null from the rebar lookups keeps the two
    // unit rows.
    const NullCase cases[] = {
        {"IApplication::GetProject", 0},
        {"IReinforcementUnitUsageCollection::Get", 0},
        {"IReinforcementUnitStyleManager::GetUnitStyle", 0},
        {"IReinforcementUnitUsage::GetQuantities", 0},
        {"IQuantityContainer::Get", 0},
        {"IRebarUsageCollection::Get", 2},
        {"IRebarUsage::GetQuantities", 2},
    };
    for (const NullCase &nullCase : cases) {
        const Tolvo::IModelObjectPtr object = slab();
        testHost().faults().returnNullNext(nullCase.method);
        EXPECT_TRUE(rowsAre(builder.reinforcementProperties(object),
                            firstRows(slabExpected, nullCase.rowsBefore)))
            << nullCase.method;
        testHost().faults().clear();
    }
}

} // namespace
