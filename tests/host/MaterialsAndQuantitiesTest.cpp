/*
 * Checks how the host gives an object's quantities, materials, layered materials and
 * reinforcement, over the sample model and over one model parsed from JSON text. Quantities are
 * looked up by GUID in the container of an object, a layer or a usage, and each is read in a
 * chosen unit. Materials, layered materials and reinforcement styles are fetched by id from the
 * project's managers, with the id coming from the object's facet. Wrong reads are checked through
 * the raw_ methods, which return the HRESULT instead of throwing.
 */
#include "HostTestSupport.h"

#include <com/Conversions.h>
#include <model/ModelLoader.h>
#include <model/QuantityKinds.h>

namespace {

// Turns a quantity name into the host's GUID; the name must be one the host's table knows, since
// the looked-up result is dereferenced without a check.
GUID quantityId(const char *name)
{
    return Host::toGuid(*Host::quantityIdByName(QString::fromLatin1(name)));
}

} // namespace

using MaterialsAndQuantitiesTest = SampleHostTest;

TEST_F(MaterialsAndQuantitiesTest, QuantitiesAreReadInTheirUnit)
{
    const Tolvo::IQuantityContainerPtr quantities = objects()->GetById(101)->GetQuantities();

    EXPECT_EQ(quantities->HasQuantity(quantityId("NominalThickness")), VARIANT_TRUE);
    EXPECT_DOUBLE_EQ(
        quantities->Get(quantityId("NominalThickness"))->AsLength(Tolvo::LengthUnit_Meter), 0.64);
    // The thickness reads as 0.64 metres and the area as 36 square metres, and the volume below is
    // 36 × 0.64 = 23.04 cubic metres.
    EXPECT_DOUBLE_EQ(quantities->Get(quantityId("Area"))->AsArea(Tolvo::AreaUnit_SquareMeter),
                     36.0);
    EXPECT_DOUBLE_EQ(quantities->Get(quantityId("Volume"))->AsVolume(Tolvo::VolumeUnit_CubicMeter),
                     23.04);
    // A quantity the object lacks is not an error: HasQuantity answers false and Get gives a null
    // pointer.
    EXPECT_EQ(quantities->HasQuantity(quantityId("NumberOfTreads")), VARIANT_FALSE);
    EXPECT_FALSE(quantities->Get(quantityId("NumberOfTreads")));

    const Tolvo::IQuantityContainerPtr column = objects()->GetById(301)->GetQuantities();
    // Counts are read without a unit.
    EXPECT_EQ(column->Get(quantityId("PropertyCount"))->AsCount(), 1);
    EXPECT_DOUBLE_EQ(column->Get(quantityId("NetMass"))->AsMass(Tolvo::MassUnit_Kilogram), 1152.0);
}

TEST_F(MaterialsAndQuantitiesTest, ReadingTheWrongWayFails)
{
    const Tolvo::IQuantityContainerPtr quantities = objects()->GetById(101)->GetQuantities();
    // NetMass exists on the wall but holds no value, as the loader test also shows.
    const Tolvo::IQuantityPtr withoutValue = quantities->Get(quantityId("NetMass"));
    const Tolvo::IQuantityPtr thickness = quantities->Get(quantityId("NominalThickness"));
    double value = 0.0;

    EXPECT_EQ(withoutValue->HasValue(), VARIANT_FALSE);
    // Reading a quantity that has no value fails with E_UNEXPECTED, reading a length as an area
    // fails with DISP_E_TYPEMISMATCH, and the raw unit value 1 is refused with E_INVALIDARG.
    EXPECT_EQ(withoutValue->raw_AsMass(Tolvo::MassUnit_Kilogram, &value), E_UNEXPECTED);
    EXPECT_EQ(thickness->raw_AsArea(Tolvo::AreaUnit_SquareMeter, &value), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(thickness->raw_AsLength(static_cast<Tolvo::LengthUnit>(1), &value), E_INVALIDARG);
}

TEST_F(MaterialsAndQuantitiesTest, SingleMaterialComesFromTheProjectsManager)
{
    // Building the material facet pointer from the object asks the object for that interface; the
    // id it gives is then resolved by the project's material manager.
    const Tolvo::IObjectMaterialPtr door(objects()->GetById(501));
    ASSERT_EQ(door->HasMaterial(), VARIANT_TRUE);
    const Tolvo::IMaterialManagerPtr materials = application->GetProject()->GetMaterialManager();
    const Tolvo::IMaterialPtr material = materials->GetMaterial(door->GetMaterialId());

    EXPECT_EQ(text(material->GetName()), QString::fromUtf8("Сосна"));
    EXPECT_DOUBLE_EQ(material->GetDensity(), 500.0);
    // An id the manager does not hold gives a null pointer rather than an error.
    EXPECT_FALSE(materials->GetMaterial(999));
}

// As a host that keeps a material id in every object: only HasMaterial says whether the
// object has a material of its own.
TEST_F(MaterialsAndQuantitiesTest, AnObjectWithoutMaterialStillAnswersTheDefaultMaterialId)
{
    const Tolvo::IObjectMaterialPtr window(objects()->GetById(651));
    ASSERT_EQ(window->HasMaterial(), VARIANT_FALSE);
    const Tolvo::IMaterialPtr fallback =
        application->GetProject()->GetMaterialManager()->GetMaterial(window->GetMaterialId());
    ASSERT_TRUE(fallback);
    EXPECT_EQ(text(fallback->GetName()), QString::fromUtf8("Бетон B25"));
}

TEST_F(MaterialsAndQuantitiesTest, LayersCarryTheirMaterialAndQuantities)
{
    const Tolvo::IObjectLayeredMaterialPtr wall(objects()->GetById(101));
    ASSERT_EQ(wall->HasLayeredMaterial(), VARIANT_TRUE);
    const Tolvo::ILayerCollectionPtr layers = wall->GetLayers();
    // Layers are indexed from 0, so index 1 is the second of the four and 4 is one past the end.
    ASSERT_EQ(layers->GetCount(), 4);
    const Tolvo::ILayerPtr brick = layers->Get(1);

    EXPECT_EQ(brick->GetMaterialId(), 2);
    EXPECT_DOUBLE_EQ(brick->GetQuantities()
                         ->Get(quantityId("NominalThickness"))
                         ->AsLength(Tolvo::LengthUnit_Meter),
                     0.38);
    // The layer set's name comes from the project's layered-material manager, keyed by the id the
    // wall's facet gives.
    EXPECT_EQ(text(application->GetProject()
                       ->GetLayeredMaterialManager()
                       ->GetLayeredMaterial(wall->GetLayeredMaterialId())
                       ->GetName()),
              QString::fromUtf8("Стена наружная 640 с утеплителем"));
    Tolvo::ILayer *outside = nullptr;
    EXPECT_EQ(layers->raw_Get(4, &outside), DISP_E_BADINDEX);
}

TEST_F(MaterialsAndQuantitiesTest, ReinforcementUsagesAndTheirStyles)
{
    const Tolvo::IObjectReinforcementPtr slab(objects()->GetById(201));
    const Tolvo::IReinforcementUnitStyleManagerPtr styles =
        application->GetProject()->GetReinforcementUnitStyleManager();
    // ASSERT stops the test here if the sample gives no style manager, since every later style
    // lookup goes through it.
    ASSERT_TRUE(styles);

    const Tolvo::IReinforcementUnitUsageCollectionPtr units = slab->GetReinforcementUnitUsages();
    ASSERT_EQ(units->GetCount(), 1);
    const Tolvo::IReinforcementUnitUsagePtr unit = units->Get(0);
    // A usage holds only a style id; the style's name comes from the project's style manager.
    EXPECT_EQ(styles->HasUnitStyle(unit->GetStyleId()), VARIANT_TRUE);
    EXPECT_EQ(text(styles->GetUnitStyle(unit->GetStyleId())->GetName()),
              QString::fromUtf8("Каркас пространственный КП-1"));
    EXPECT_DOUBLE_EQ(unit->GetQuantities()
                         ->Get(quantityId("ReinforcementMass"))
                         ->AsMass(Tolvo::MassUnit_Kilogram),
                     1240.5);
    // Each usage has its own quantities: mass is read in kilograms and the unit count as a plain
    // count.
    EXPECT_EQ(unit->GetQuantities()->Get(quantityId("ReinforcementUnitCount"))->AsCount(), 36);

    const Tolvo::IRebarUsageCollectionPtr rebars = slab->GetRebarUsages();
    ASSERT_EQ(rebars->GetCount(), 2);
    EXPECT_EQ(text(styles->GetRebarStyle(rebars->Get(1)->GetStyleId())->GetName()),
              QString::fromUtf8("Ø8 А240"));
    EXPECT_DOUBLE_EQ(rebars->Get(0)
                         ->GetQuantities()
                         ->Get(quantityId("RebarLength"))
                         ->AsLength(Tolvo::LengthUnit_Meter),
                     2604.0);
    // An unknown style id answers false and gives a null style, not an error.
    EXPECT_EQ(styles->HasRebarStyle(99), VARIANT_FALSE);
    EXPECT_FALSE(styles->GetRebarStyle(99));
}

TEST(StandInHostWithoutReinforcementStyles, ProjectHasNoStyleManager)
{
    // This model has a unit usage but no style list and no rebars, so the project gives no style
    // manager and the rebar collection is null, while the single unit usage is still listed.
    Host::StandInHost host(Host::ModelLoader::loadJson(R"({"objects": [
        {"id": 1, "type": "column", "reinforcement": {"units": [{"style": 4}]}}]})"));
    const Tolvo::IApplicationPtr application = host.application();
    const Tolvo::IModelObjectPtr column =
        application->GetProject()->GetModel()->GetObjects()->GetById(1);

    EXPECT_FALSE(application->GetProject()->GetReinforcementUnitStyleManager());
    EXPECT_FALSE(Tolvo::IObjectReinforcementPtr(column)->GetRebarUsages());
    EXPECT_EQ(Tolvo::IObjectReinforcementPtr(column)->GetReinforcementUnitUsages()->GetCount(), 1);
}
