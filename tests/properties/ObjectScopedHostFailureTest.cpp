#include "LogCapture.h"
#include "PropertyTestHost.h"

#include <ObjectPropertyViewBuilderFactory.h>

using namespace PropertyBuilder;

namespace {

ExpectedRow measure(const char *id, const char *key, double value, const char *unit)
{
    return {QString::fromUtf8(id), caption("property", key), value, QString::fromUtf8(unit)};
}

} // namespace

using ObjectScopedHostFailureTest = PropertyTest;

// One builder reads two walls while the host fails the volume read of the first alone: the
// second wall's rows are all there, the first wall's stop before the failing quantity, and the
// failure is logged once, by the COM error handler.
TEST_F(ObjectScopedHostFailureTest, FailureOnOneWallLeavesTheOtherWallsRowsComplete)
{
    const Tolvo::IModelObjectPtr failingWall = sampleObject(101);
    const Tolvo::IModelObjectPtr soundWall = sampleObject(102);
    const std::unique_ptr<ObjectPropertyViewBuilder> builder =
        ObjectPropertyViewBuilderFactory().createBuilder(failingWall);
    ASSERT_TRUE(builder);
    const QString description = QString::fromUtf8("Объём стены не вычислен");
    testHost().faults().failAlways("IQuantity::AsVolume", E_FAIL, description, 101);
    const std::vector<ExpectedRow> soundRows{
        measure("NominalThickness", "thickness", 0.64, "m"),
        measure("NominalLength", "length", 9.0, "m"),
        measure("NominalHeight", "height", 3.0, "m"),
        measure("Volume", "volume", 17.28, "m3"),
        measure("NetVolume", "netVolume", 15.552, "m3"),
        measure("OuterSurfaceArea", "outerSurfaceArea", 27.0, "m2"),
        measure("Area", "area", 27.0, "m2"),
        measure("NetSideArea", "netSideArea", 24.3, "m2"),
        measure("GrossVolume", "grossVolume", 17.28, "m3")};
    const LogCapture log;

    EXPECT_TRUE(rowsAre(builder->calculatedCharacteristics(soundWall), soundRows));
    EXPECT_TRUE(rowsAre(builder->calculatedCharacteristics(failingWall),
                        {measure("NominalThickness", "thickness", 0.64, "m"),
                         measure("NominalLength", "length", 12.0, "m"),
                         measure("NominalHeight", "height", 3.0, "m")}));
    EXPECT_TRUE(rowsAre(builder->calculatedCharacteristics(soundWall), soundRows));

    const QStringList logged = log.texts(QtCriticalMsg);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.front().endsWith(description)) << logged.front().toStdString();
}
