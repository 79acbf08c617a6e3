/*
 * Tests the quantity table against an expected list kept here: its order, ids, captions, units and
 * quantity GUIDs, and that it is built only once. It also tests that each row's getter reads its
 * quantity from a sample host object, and that the object property builder turns an object's
 * quantities into rows in table order. The PropertyTest fixture provides sample objects by number,
 * changeObject to edit their data, a fault injector that makes one host call fail or return null,
 * and the helpers caption, rowsAre and idsOf. The failure test checks which rows were already
 * built when the injected fault hits.
 */
#include "PropertyTestHost.h"

#include <ObjectPropertyViewBuilderFactory.h>
#include <QuantityDescriptor.h>

#include <QUuid>

using namespace PropertyBuilder;

namespace {

// One expected row: the id, the caption key passed to caption with context "property", the unit,
// and the quantity GUID in braces as QUuid parses it.
struct TableRow
{
    const char *id;
    const char *captionKey;
    const char *unit;
    const char *quantity;
};

// The quantities as the estimating service knows them; "TreadLengh" is spelled so on purpose.
const TableRow expectedTable[] = {
    {"NominalThickness", "thickness", "m", "{D74737A8-DFCE-4966-B044-2C20AE9F52FB}"},
    {"NominalLength", "length", "m", "{452F15E3-50E0-4DA6-9155-567A00D2D5B7}"},
    {"NominalWidth", "width", "m", "{17B09070-9FFE-4B1F-BCC9-6CB23FB1D6EC}"},
    {"NominalHeight", "height", "m", "{E8F1A615-3B0C-401C-AD1F-7526F2F073E2}"},
    {"Perimeter", "perimeter", "m", "{2C072284-132E-4440-8178-E04F64B73320}"},
    {"OverallWidth", "overallWidth", "m", "{C5501A9D-2F69-4990-BBF2-BFDAAF6E16DA}"},
    {"OverallHeight", "overallHeight", "m", "{FF5DEA01-7A9A-447B-9542-14B651DD8484}"},
    {"OverallDepth", "overallDepth", "m", "{9210A311-A2F8-4741-AA51-BF04AE4D8425}"},
    {"Volume", "volume", "m3", "{6E63058D-0AB3-4ABD-A9BA-574E1746C5AD}"},
    {"NetVolume", "netVolume", "m3", "{043401F3-0B2F-402A-ACA0-826436822405}"},
    {"NetMass", "netMass", "kg", "{F9230D52-3D8D-42F0-B498-5F8037610C01}"},
    {"OuterSurfaceArea", "outerSurfaceArea", "m2", "{DE1B2227-310D-4652-A793-C799C5BE7036}"},
    {"CrossSectionOverallWidth", "crossSectionAreaOverallWidth", "m",
     "{2952D91E-BC58-4A94-832B-F583C22EFB44}"},
    {"CrossSectionOverallHeight", "crossSectionAreaOverallHeight", "m",
     "{C1E657AD-9DFE-4B17-84DC-5A0802498536}"},
    {"CrossSectionArea", "crossSectionArea", "m2", "{5F1EFE77-5E2E-450A-A426-EFEF5B346ECC}"},
    {"Area", "area", "m2", "{025F4CEF-7B6D-45D9-99E6-2CD851306E03}"},
    {"PropertyNominalArea", "nominalArea", "m2", "{FB351198-1A4F-4815-953E-177C17E7641C}"},
    {"NetArea", "netArea", "m2", "{0AAB4BB0-4645-48D6-9DCB-2ACA48577E47}"},
    {"NetFootprintArea", "footprintArea", "m2", "{65BF3096-B610-4FB0-B603-9E1FD5C21095}"},
    {"NetFloorArea", "netFloorArea", "m2", "{EA60D526-B527-4896-8E4C-C84A8462B3CC}"},
    {"NetSideArea", "netSideArea", "m2", "{6D692B46-FC72-4696-A55E-1D3469AA9D8E}"},
    {"InnerSurfaceArea", "innerSurfaceArea", "m2", "{A5CA8DFB-13C6-408C-A1C0-61E67026B36B}"},
    {"InnerSurfaceInternalArea", "innerSurfaceInternalArea", "m2",
     "{1201A2E0-BFB7-4B28-88F6-923571972890}"},
    {"InnerSurfaceExternalArea", "innerSurfaceExternalArea", "m2",
     "{7A643DC2-5524-489D-97B3-7011DCBFFF48}"},
    {"TotalSurfaceArea", "totalSurfaceArea", "m2", "{63AFA0B2-3DC4-4500-9CA5-F46FC0AE935A}"},
    {"GrossPerimeter", "grossPerimeter", "m", "{EB5BD744-3C80-46A2-B491-2CA4F11DD13D}"},
    {"GrossFloorArea", "grossFloorArea", "m2", "{89AB9B57-91B1-4F4A-9A45-9C935882231D}"},
    {"GrossVolume", "grossVolume", "m3", "{DA41F09A-0E02-40C7-9547-2A0F55B60078}"},
    {"NumberOfRiser", "numberOfRisers", "quantity", "{E1052EC8-BBFE-4A20-B093-C2752613AE80}"},
    {"NumberOfTreads", "numberOfTreads", "quantity", "{5CB8445E-8543-484A-B4BA-0F3343AA1F3A}"},
    {"RiserHeight", "riserHeight", "m", "{870252CF-E7C5-4B97-A474-BE1FCCDFDD46}"},
    {"TreadLengh", "treadLength", "m", "{05C887CA-B3CE-4532-8130-836D081C92BF}"},
    {"PropertyNetPerimeter", "netPerimeter", "m", "{3560988C-CA06-4028-A821-726BAB038536}"},
    {"PropertyNetWallArea", "netWallArea", "m2", "{C2975E1E-3293-4AD1-8136-316D191B75CC}"},
    {"PropertyNetCeilingArea", "netCeilingArea", "m2", "{E6265C5C-7692-49BD-B7A1-0A5F452FEEDD}"},
    {"PropertyGrossWallArea", "grossWallArea", "m2", "{4144973D-C4B7-4F11-AB48-8794C9BEAE43}"},
    {"PropertyGrossCeilingArea", "grossCeilingArea", "m2",
     "{3E5395C2-5F6B-4D58-8349-1419A29A47B9}"},
    {"PropertyCount", "count", "quantity", "{CA9715C4-6111-4FB7-A159-2405F5A0BB92}"},
};

// Copies the GUID's fields into a QUuid so that it compares with the braced strings of the
// expected table.
QUuid toUuid(const GUID &id)
{
    return QUuid(id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                 id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
}

// A whole number for counts, so that every reader gives back exactly what the host keeps.
double sampleValue(std::size_t row)
{
    // The row index plus one, plus 0.25 for every unit except "quantity". Row 0, thickness in m,
    // gives 1.25; row 28, NumberOfRiser, gives 29.0.
    return static_cast<double>(row + 1) +
           (QString(expectedTable[row].unit) == "quantity" ? 0.0 : 0.25);
}

class QuantityTableTest : public PropertyTest
{
protected:
    // Gives the column every quantity of the table, each with its own value.
    void giveColumnEveryQuantity()
    {
        // Object 301 is the column; its quantities are replaced by all 38 table entries keyed by
        // GUID, so each row can be told apart by its value.
        changeObject(301, [](Host::ObjectData &column) {
            column.quantities.clear();
            for (std::size_t row = 0; row < std::size(expectedTable); ++row)
                column.quantities[QUuid(expectedTable[row].quantity)] = sampleValue(row);
        });
    }
};

TEST_F(QuantityTableTest, HoldsTheQuantitiesInDisplayOrder)
{
    // Compares row by row, so a mismatch names the row index, or the id for a GUID mismatch.
    const std::vector<QuantityDescriptor> &table = quantityDescriptors();
    ASSERT_EQ(table.size(), std::size(expectedTable));
    for (std::size_t row = 0; row < table.size(); ++row) {
        const TableRow &expected = expectedTable[row];
        EXPECT_EQ(table[row].id, QString::fromUtf8(expected.id)) << row;
        EXPECT_EQ(table[row].caption, caption("property", expected.captionKey)) << row;
        EXPECT_EQ(table[row].unit, QString::fromUtf8(expected.unit)) << row;
        EXPECT_EQ(toUuid(table[row].quantity), QUuid(expected.quantity)) << expected.id;
    }
}

TEST_F(QuantityTableTest, IsBuiltOnce)
{
    // Two calls giving the same address show that one table is kept and reused.
    EXPECT_EQ(&quantityDescriptors(), &quantityDescriptors());
}

// The host checks the kind and the unit code each reader is called with.
TEST_F(QuantityTableTest, EachGetterReadsItsQuantityInTheRowsUnit)
{
    giveColumnEveryQuantity();
    const Tolvo::IQuantityContainerPtr quantities = sampleObject(301)->GetQuantities();
    const std::vector<QuantityDescriptor> &table = quantityDescriptors();
    for (std::size_t row = 0; row < table.size(); ++row) {
        // Each getter gets the host quantity for its GUID, and the host rejects reads of the wrong
        // kind or unit, so true with the sample value shows both matched.
        const std::pair<bool, double> read =
            table[row].getter(quantities->Get(table[row].quantity));
        EXPECT_EQ(read, std::make_pair(true, sampleValue(row))) << expectedTable[row].id;
    }
}

TEST_F(QuantityTableTest, GetterOfAQuantityWithoutValueReadsNothing)
{
    // Object 101 is the wall, whose NetMass has no value; its getter gives false and 0.0.
    const Tolvo::IQuantityContainerPtr quantities = sampleObject(101)->GetQuantities();
    // Index 10 is asserted to be NetMass, so a reordered table fails here rather than on the value
    // check.
    const QuantityDescriptor &netMass = quantityDescriptors()[10];
    ASSERT_EQ(netMass.id, QStringLiteral("NetMass"));
    EXPECT_EQ(netMass.getter(quantities->Get(netMass.quantity)), std::make_pair(false, 0.0));
}

TEST_F(QuantityTableTest, ObjectWithEveryQuantityGetsEveryRowInTableOrder)
{
    giveColumnEveryQuantity();
    const Tolvo::IModelObjectPtr column = sampleObject(301);
    // Expected rows mirror the table in order: id, translated caption, sample value and unit.
    std::vector<ExpectedRow> expected;
    for (std::size_t row = 0; row < std::size(expectedTable); ++row)
        expected.push_back({expectedTable[row].id,
                            caption("property", expectedTable[row].captionKey), sampleValue(row),
                            expectedTable[row].unit});
    EXPECT_TRUE(rowsAre(
        ObjectPropertyViewBuilderFactory().createBuilder(column)->calculatedCharacteristics(column),
        expected));
}

// The wall keeps NominalThickness, NominalLength, NominalHeight, Volume, NetVolume, NetMass
// (without value), OuterSurfaceArea, Area, NetSideArea and GrossVolume.
TEST_F(QuantityTableTest, HostFailureDuringTheWalkGivesTheRowsBefore)
{
    // One injected fault: the host method to hit, whether it returns null instead of failing, and
    // the ids of the rows still produced.
    struct FailureCase
    {
        const char *method;
        bool nullResult;
        QStringList ids;
    };
    const QStringList lengths{"NominalThickness", "NominalLength", "NominalHeight"};
    // The builder reads in table order. A failed first volume read keeps the three lengths before
    // it; a failed first area read, at OuterSurfaceArea, also keeps Volume and NetVolume, while
    // NetMass has no value and gives no row. Faults before the first value read give no rows.
    const FailureCase cases[] = {
        {"IModelObject::GetQuantities", false, {}},
        {"IModelObject::GetQuantities", true, {}},
        {"IQuantityContainer::HasQuantity", false, {}},
        {"IQuantityContainer::Get", false, {}},
        {"IQuantityContainer::Get", true, {}},
        {"IQuantity::HasValue", false, {}},
        {"IQuantity::AsLength", false, {}},
        {"IQuantity::AsVolume", false, lengths},
        {"IQuantity::AsArea", false, lengths + QStringList{"Volume", "NetVolume"}},
    };
    // One builder serves every case, and the wall is fetched fresh each pass before the fault is
    // armed.
    const auto builder = ObjectPropertyViewBuilderFactory().createBuilder(sampleObject(101));
    for (const FailureCase &failure : cases) {
        const Tolvo::IModelObjectPtr wall = sampleObject(101);
        if (failure.nullResult)
            testHost().faults().returnNullNext(failure.method);
        else
            testHost().faults().failNext(failure.method, E_FAIL, QStringLiteral("host failure"));
        EXPECT_EQ(idsOf(builder->calculatedCharacteristics(wall)), failure.ids)
            << failure.method << (failure.nullResult ? " null" : " failing");
        // Clearing the faults stops one that was not used from reaching the next case.
        testHost().faults().clear();
    }
}

} // namespace
