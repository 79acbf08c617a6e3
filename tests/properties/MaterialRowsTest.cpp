/*
 * Checks the material rows from both material builders on the sample model. The single-layered
 * builder gives a density row under the object's material name plus a Material row. It gives
 * nothing when the object has no material or names one the host lacks. The layered builder walks a
 * wall's layers and gives thickness, volume, area and density per material. It stops at the first
 * layer without a material or at a host failure, keeping what earlier layers inserted.
 */
#include "PropertyTestHost.h"

#include <MultiLayeredMaterialObjectPropertyViewBuilder.h>
#include <SingleLayeredMaterialObjectPropertyViewBuilder.h>

#include <model/QuantityKinds.h>

#include <set>

using namespace PropertyBuilder;

namespace {

const QString brick = QString::fromUtf8("Кирпич керамический полнотелый");
const QString mineralWool = QString::fromUtf8("Плиты минераловатные");
const QString plaster = QString::fromUtf8("Штукатурка цементно-песчаная");
const QString concrete = QString::fromUtf8("Бетон B25");

// Layer rows take their caption from the 'property' context, while density takes its caption from
// ObjectPropertyViewBuilder, so the rows need two helpers.
ExpectedRow layerRow(const char *id, const char *key, double value, const char *unit)
{
    return {QString::fromUtf8(id), caption("property", key), value, QString::fromUtf8(unit)};
}

ExpectedRow density(double value)
{
    return {QStringLiteral("Density"), caption("ObjectPropertyViewBuilder", "Density"), value,
            QStringLiteral("kg/m3")};
}

std::set<QString> keysOf(const MaterialPropertyMap &materials)
{
    std::set<QString> keys;
    for (const auto &entry : materials)
        keys.insert(entry.first);
    return keys;
}

class MaterialRowsTest : public PropertyTest
{
protected:
    const SingleLayeredMaterialObjectPropertyViewBuilder single{};
    const MultiLayeredMaterialObjectPropertyViewBuilder layered{};
};

TEST_F(MaterialRowsTest, SingleMaterialGivesItsDensityUnderItsName)
{
    const MaterialPropertyMap materials = single.materialProperties(sampleObject(301));
    ASSERT_EQ(keysOf(materials), std::set<QString>{concrete});
    EXPECT_TRUE(rowsAre(materials.at(concrete), {density(2400.0)}));
    EXPECT_TRUE(rowsAre({*single.materialProperty(sampleObject(301))},
                        {{"Material", caption("property", "material"), concrete, QString()}}));
}

TEST_F(MaterialRowsTest, ObjectWithoutMaterialHasNoMaterialRows)
{
    EXPECT_TRUE(single.materialProperties(sampleObject(651)).empty());
    EXPECT_FALSE(single.materialProperty(sampleObject(651)));
}

TEST_F(MaterialRowsTest, MaterialIdWithoutMaterialHasNoMaterialRows)
{
    // 999 names no material in the sample model, so both calls must come back empty.
    changeObject(301, [](Host::ObjectData &column) { column.materialId = 999; });
    EXPECT_TRUE(single.materialProperties(sampleObject(301)).empty());
    EXPECT_FALSE(single.materialProperty(sampleObject(301)));
}

// Layers of the wall, first to last: plaster, brick 0.38, mineral wool, brick 0.12.
TEST_F(MaterialRowsTest, LayersGiveTheirQuantitiesAndDensityAndTheHigherLayerWinsAName)
{
    // The walk runs from the last layer to the first, and the first insertion of a name wins. So
    // the brick entry carries the 0.12 m layer's rows, not the 0.38 m one's, and four layers give
    // three keys. In the sample data each volume is thickness × 36 m²: 0.12 × 36 = 4.32 and 0.02 ×
    // 36 = 0.72.
    const MaterialPropertyMap materials = layered.materialProperties(sampleObject(101));
    ASSERT_EQ(keysOf(materials), (std::set<QString>{brick, mineralWool, plaster}));
    EXPECT_TRUE(
        rowsAre(materials.at(brick), {layerRow("NominalThickness", "thickness", 0.12, "m"),
                                      layerRow("Volume", "volume", 4.32, "m3"),
                                      layerRow("Area", "area", 36.0, "m2"), density(1800.0)}));
    EXPECT_TRUE(
        rowsAre(materials.at(mineralWool), {layerRow("NominalThickness", "thickness", 0.12, "m"),
                                            layerRow("Volume", "volume", 4.32, "m3"),
                                            layerRow("Area", "area", 36.0, "m2"), density(125.0)}));
    EXPECT_TRUE(
        rowsAre(materials.at(plaster), {layerRow("NominalThickness", "thickness", 0.02, "m"),
                                        layerRow("Volume", "volume", 0.72, "m3"),
                                        layerRow("Area", "area", 36.0, "m2"), density(1800.0)}));
}

TEST_F(MaterialRowsTest, LayeredObjectsMaterialRowIsTheLayeredMaterialsName)
{
    EXPECT_TRUE(rowsAre({*layered.materialProperty(sampleObject(101))},
                        {{"Material", caption("property", "material"),
                          QString::fromUtf8("Стена наружная 640 с утеплителем"), QString()}}));
}

TEST_F(MaterialRowsTest, ObjectWithoutLayeredMaterialHasNoLayerRows)
{
    // With no layered material there is nothing to walk.
    changeObject(101, [](Host::ObjectData &wall) { wall.layeredMaterialId.reset(); });
    EXPECT_TRUE(layered.materialProperties(sampleObject(101)).empty());
}

TEST_F(MaterialRowsTest, LayerWithoutMaterialEndsTheWalkWithTheLayersVisitedBefore)
{
    // The second layer visited (index 2, the mineral wool) names no material.
    changeObject(101, [](Host::ObjectData &wall) { wall.layers[2].materialId = 999; });
    // Index 3, the 0.12 m brick, is visited first and inserted. Index 2 ends the walk, so the
    // plaster at index 0 is never reached.
    const MaterialPropertyMap materials = layered.materialProperties(sampleObject(101));
    EXPECT_EQ(keysOf(materials), std::set<QString>{brick});
}

TEST_F(MaterialRowsTest, HostFailureOnTheWayGivesWhatWasInsertedBefore)
{
    struct FailureCase
    {
        const char *method;
        std::set<QString> keys;
    };
    // Each listed method is first called before the first layer's entry is inserted, so a failure
    // at any of them must leave the map empty.
    const FailureCase cases[] = {
        {"IObjectLayeredMaterial::HasLayeredMaterial", {}},
        {"IApplication::GetProject", {}},
        {"IProject::GetMaterialManager", {}},
        {"IObjectLayeredMaterial::GetLayers", {}},
        {"ILayerCollection::GetCount", {}},
        {"ILayerCollection::Get", {}},
        {"ILayer::GetQuantities", {}},
        {"IQuantityContainer::HasQuantity", {}},
        {"IQuantityContainer::Get", {}},
        {"IQuantity::HasValue", {}},
        {"IQuantity::AsLength", {}},
        {"ILayer::GetMaterialId", {}},
        {"IMaterialManager::GetMaterial", {}},
        {"IMaterial::GetDensity", {}},
        {"IMaterial::GetName", {}},
    };
    // Each case gets a fresh wall and one failure. Clearing afterwards keeps a fault that was
    // never hit from carrying into the next case.
    for (const FailureCase &failure : cases) {
        const Tolvo::IModelObjectPtr wall = sampleObject(101);
        testHost().faults().failNext(failure.method, E_FAIL, QStringLiteral("host failure"));
        EXPECT_EQ(keysOf(layered.materialProperties(wall)), failure.keys) << failure.method;
        testHost().faults().clear();
    }
}

TEST_F(MaterialRowsTest, HostFailureInALaterLayerKeepsTheLayersVisitedBefore)
{
    // Only the mineral wool layer (index 2, visited second) has a mass to read.
    changeObject(101, [](Host::ObjectData &wall) {
        wall.layers[2].quantities[*Host::quantityIdByName(QStringLiteral("NetMass"))] = 540.0;
    });
    const Tolvo::IModelObjectPtr wall = sampleObject(101);
    // AsMass is first called on the second layer visited, after the brick at index 3 was inserted,
    // so only that key survives.
    testHost().faults().failNext("IQuantity::AsMass", E_FAIL, QStringLiteral("host failure"));
    EXPECT_EQ(keysOf(layered.materialProperties(wall)), std::set<QString>{brick});
}

} // namespace
