#include "HostTestSupport.h"

#include <com/Conversions.h>
#include <model/QuantityKinds.h>

#include <functional>
#include <ostream>

namespace {

// Same lookup as in the materials tests; the name must be one the host's table knows.
GUID quantityId(const char *name)
{
    return Host::toGuid(*Host::quantityIdByName(QString::fromLatin1(name)));
}

// The fire-resistance property that the sample model gives to columns.
const GUID fireResistance =
    Host::toGuid(QUuid(QStringLiteral("{5B6E0C1D-8A47-4F2E-9C3B-71D2A4E8F016}")));

// The description that faulty calls must carry back to the caller.
const QString lockedText = QStringLiteral("object locked by another user");

// A host call made through the host objects that serve one model object; the call throws
// _com_error when the host fails it.
using ObjectCall = std::function<void(const Tolvo::IModelObjectPtr &)>;

// A getter reached through the host objects that serve one model object; true when it gave a
// result.
using ObjectGetter = std::function<bool(const Tolvo::IModelObjectPtr &)>;

// A method and two objects that both have it: the fault is installed for the first alone.
template<class Call>
struct ScopedCase
{
    // Fault-table key in Interface::Method form, matched against the call the lambda makes.
    const char *method;
    TolvoObjectId faulty;
    TolvoObjectId sound;
    // Performs the call on whichever of the two objects the test passes in.
    Call call;
};

// gtest prints parameter values with this, so a failing case shows its method and its faulty
// object id.
template<class Call>
void PrintTo(const ScopedCase<Call> &scoped, std::ostream *out)
{
    *out << scoped.method << " on " << scoped.faulty;
}

// Each helper goes from the object through a facet to the first element of a collection, so any
// link in that chain can be the method under test.
Tolvo::ILayerPtr firstLayer(const Tolvo::IModelObjectPtr &object)
{
    return Tolvo::IObjectLayeredMaterialPtr(object)->GetLayers()->Get(0);
}

Tolvo::IReinforcementUnitUsagePtr firstUnit(const Tolvo::IModelObjectPtr &object)
{
    return Tolvo::IObjectReinforcementPtr(object)->GetReinforcementUnitUsages()->Get(0);
}

Tolvo::IRebarUsagePtr firstRebar(const Tolvo::IModelObjectPtr &object)
{
    return Tolvo::IObjectReinforcementPtr(object)->GetRebarUsages()->Get(0);
}

// Every kind of host object that serves a model object: the object itself with its facets, its
// quantities, its layers, its reinforcement usages and its user properties.
const ScopedCase<ObjectCall> failingCalls[] = {
    {"IModelObject::GetName", 101, 102, [](auto object) { object->GetName(); }},
    {"IModelObject::GetObjectType", 101, 102, [](auto object) { object->GetObjectType(); }},
    {"IModelObject::GetQuantities", 101, 102, [](auto object) { object->GetQuantities(); }},
    {"IQuantityContainer::HasQuantity", 101, 102,
     [](auto object) { object->GetQuantities()->HasQuantity(quantityId("Volume")); }},
    {"IQuantity::AsVolume", 101, 102,
     [](auto object) {
         // The value is discarded: only whether the chain throws matters.
         object->GetQuantities()->Get(quantityId("Volume"))->AsVolume(Tolvo::VolumeUnit_CubicMeter);
     }},
    {"IObjectMark::GetMark", 101, 102,
     [](auto object) { Tolvo::IObjectMarkPtr(object)->GetMark(); }},
    {"ILevelObject::GetLevelId", 101, 102,
     [](auto object) { Tolvo::ILevelObjectPtr(object)->GetLevelId(); }},
    {"ILevel::GetLevelName", 1, 2, [](auto level) { Tolvo::ILevelPtr(level)->GetLevelName(); }},
    {"IRoom::GetRoomName", 801, 802, [](auto room) { Tolvo::IRoomPtr(room)->GetRoomName(); }},
    {"IObjectMaterial::GetMaterialId", 301, 302,
     [](auto object) { Tolvo::IObjectMaterialPtr(object)->GetMaterialId(); }},
    {"IObjectLayeredMaterial::GetLayeredMaterialId", 101, 102,
     [](auto object) { Tolvo::IObjectLayeredMaterialPtr(object)->GetLayeredMaterialId(); }},
    {"ILayerCollection::GetCount", 101, 102,
     [](auto object) { Tolvo::IObjectLayeredMaterialPtr(object)->GetLayers()->GetCount(); }},
    {"ILayer::GetMaterialId", 101, 102, [](auto object) { firstLayer(object)->GetMaterialId(); }},
    {"IQuantity::AsLength", 101, 102,
     [](auto object) {
         firstLayer(object)
             ->GetQuantities()
             ->Get(quantityId("NominalThickness"))
             ->AsLength(Tolvo::LengthUnit_Meter);
     }},
    {"IReinforcementUnitUsageCollection::GetCount", 301, 302,
     [](auto object) {
         Tolvo::IObjectReinforcementPtr(object)->GetReinforcementUnitUsages()->GetCount();
     }},
    {"IReinforcementUnitUsage::GetStyleId", 301, 302,
     [](auto object) { firstUnit(object)->GetStyleId(); }},
    {"IQuantity::AsMass", 301, 302,
     [](auto object) {
         firstRebar(object)
             ->GetQuantities()
             ->Get(quantityId("ReinforcementMass"))
             ->AsMass(Tolvo::MassUnit_Kilogram);
     }},
    {"IProperty::GetStringValue", 301, 302,
     [](auto object) { object->GetProperties()->GetProperty(fireResistance)->GetStringValue(); }},
};

// A getter counts as giving nothing when a pointer is null or a string is empty; length() of a
// null BSTR is 0.
const ScopedCase<ObjectGetter> nullGetters[] = {
    {"IModelObject::GetName", 101, 102,
     [](auto object) { return object->GetName().length() != 0; }},
    {"IModelObject::GetQuantities", 101, 102,
     [](auto object) { return bool(object->GetQuantities()); }},
    {"IQuantityContainer::Get", 101, 102,
     [](auto object) { return bool(object->GetQuantities()->Get(quantityId("Volume"))); }},
    {"IObjectMark::GetMark", 101, 102,
     [](auto object) { return Tolvo::IObjectMarkPtr(object)->GetMark().length() != 0; }},
    {"IRoom::GetRoomNumber", 801, 802,
     [](auto room) { return Tolvo::IRoomPtr(room)->GetRoomNumber().length() != 0; }},
    {"IObjectLayeredMaterial::GetLayers", 101, 102,
     [](auto object) { return bool(Tolvo::IObjectLayeredMaterialPtr(object)->GetLayers()); }},
    {"ILayerCollection::Get", 101, 102, [](auto object) { return bool(firstLayer(object)); }},
    {"ILayer::GetQuantities", 101, 102,
     [](auto object) { return bool(firstLayer(object)->GetQuantities()); }},
    {"IObjectReinforcement::GetRebarUsages", 301, 302,
     [](auto object) { return bool(Tolvo::IObjectReinforcementPtr(object)->GetRebarUsages()); }},
    {"IReinforcementUnitUsageCollection::Get", 301, 302,
     [](auto object) { return bool(firstUnit(object)); }},
    {"IRebarUsage::GetQuantities", 301, 302,
     [](auto object) { return bool(firstRebar(object)->GetQuantities()); }},
    {"IPropertyContainer::GetProperty", 301, 302,
     [](auto object) { return bool(object->GetProperties()->GetProperty(fireResistance)); }},
};

// The host's answer to a call, as the default COM error handler throws it.
struct Outcome
{
    // The defaults, S_OK with an empty description, are what a call that did not throw reports.
    HRESULT result = S_OK;
    QString description;
};

// Only _com_error is caught; any other exception leaves the test.
Outcome outcomeOf(const std::function<void()> &call)
{
    try {
        call();
        return {};
    } catch (const _com_error &error) {
        return {error.Error(), text(error.Description())};
    }
}

class ObjectScopedFaultTest : public SampleHostTest
{
protected:
    Outcome outcome(const ObjectCall &call, TolvoObjectId id)
    {
        // The object is looked up afresh by id on every call.
        return outcomeOf([&] { call(objects()->GetById(id)); });
    }
};

class ObjectScopedFailureTest
    : public ObjectScopedFaultTest
    , public testing::WithParamInterface<ScopedCase<ObjectCall>>
{
};

class ObjectScopedNullResultTest
    : public ObjectScopedFaultTest
    , public testing::WithParamInterface<ScopedCase<ObjectGetter>>
{
};

} // namespace

TEST_P(ObjectScopedFailureTest, FailsForItsObjectAloneUntilCleared)
{
    const ScopedCase<ObjectCall> &scoped = GetParam();
    // E_ACCESSDENIED with lockedText, for the faulty object only and until cleared.
    host.faults().failAlways(scoped.method, E_ACCESSDENIED, lockedText, scoped.faulty);

    // Two rounds show the fault is not used up by its first hit, and the sound object keeps
    // succeeding in between.
    for (int call = 0; call < 2; ++call) {
        const Outcome faulty = outcome(scoped.call, scoped.faulty);
        EXPECT_EQ(faulty.result, E_ACCESSDENIED);
        EXPECT_EQ(faulty.description, lockedText);
        EXPECT_EQ(outcome(scoped.call, scoped.sound).result, S_OK);
    }
    // clear removes every installed fault, after which the faulty object works again.
    host.faults().clear();
    EXPECT_EQ(outcome(scoped.call, scoped.faulty).result, S_OK);
}

TEST_P(ObjectScopedFailureTest, NextFailureWaitsForACallOnItsObject)
{
    const ScopedCase<ObjectCall> &scoped = GetParam();
    host.faults().failNext(scoped.method, E_FAIL, lockedText, scoped.faulty);

    // The sound object's call does not use up the one-shot fault; the faulty object's first call
    // does, so its second succeeds.
    EXPECT_EQ(outcome(scoped.call, scoped.sound).result, S_OK);
    EXPECT_EQ(outcome(scoped.call, scoped.faulty).result, E_FAIL);
    EXPECT_EQ(outcome(scoped.call, scoped.faulty).result, S_OK);
}

INSTANTIATE_TEST_SUITE_P(EveryHostObjectOfAModelObject, ObjectScopedFailureTest,
                         testing::ValuesIn(failingCalls));

TEST_P(ObjectScopedNullResultTest, GivesNothingForItsObjectAlone)
{
    const ScopedCase<ObjectGetter> &scoped = GetParam();
    // Tells whether the getter had a result for the object with this id.
    const auto gives = [&](TolvoObjectId id) { return scoped.call(objects()->GetById(id)); };
    host.faults().returnNullAlways(scoped.method, scoped.faulty);

    EXPECT_FALSE(gives(scoped.faulty));
    EXPECT_TRUE(gives(scoped.sound));
    EXPECT_FALSE(gives(scoped.faulty));
    host.faults().clear();
    EXPECT_TRUE(gives(scoped.faulty));
}

TEST_P(ObjectScopedNullResultTest, NextNullResultWaitsForACallOnItsObject)
{
    const ScopedCase<ObjectGetter> &scoped = GetParam();
    const auto gives = [&](TolvoObjectId id) { return scoped.call(objects()->GetById(id)); };
    host.faults().returnNullNext(scoped.method, scoped.faulty);

    // The null result waits past the sound object's call and is spent on the faulty object's first
    // call.
    EXPECT_TRUE(gives(scoped.sound));
    EXPECT_FALSE(gives(scoped.faulty));
    EXPECT_TRUE(gives(scoped.faulty));
}

INSTANTIATE_TEST_SUITE_P(EveryHostObjectOfAModelObject, ObjectScopedNullResultTest,
                         testing::ValuesIn(nullGetters));

TEST_F(ObjectScopedFaultTest, FaultForTheObjectIsTakenBeforeTheFaultForEveryObject)
{
    const ObjectCall readName = [](auto object) { object->GetName(); };
    // Two one-shot faults on one method, one for every object and one for 101: 101's first call
    // takes its own, its second the shared one and its third neither, and 102 finds the shared one
    // already spent.
    host.faults().failNext("IModelObject::GetName", E_FAIL, QStringLiteral("every object"));
    host.faults().failNext("IModelObject::GetName", E_ACCESSDENIED, lockedText, 101);

    EXPECT_EQ(outcome(readName, 101).description, lockedText);
    EXPECT_EQ(outcome(readName, 101).description, QStringLiteral("every object"));
    EXPECT_EQ(outcome(readName, 101).result, S_OK);
    EXPECT_EQ(outcome(readName, 102).result, S_OK);
}

TEST_F(ObjectScopedFaultTest, FaultForEveryObjectStillHitsEachOne)
{
    const ObjectCall readMark = [](auto object) { Tolvo::IObjectMarkPtr(object)->GetMark(); };
    // With both faults permanent, 101 gets its own E_ACCESSDENIED while 102 and 301 get the shared
    // E_FAIL.
    host.faults().failAlways("IObjectMark::GetMark", E_FAIL, QStringLiteral("every object"));
    host.faults().failAlways("IObjectMark::GetMark", E_ACCESSDENIED, lockedText, 101);

    EXPECT_EQ(outcome(readMark, 101).result, E_ACCESSDENIED);
    EXPECT_EQ(outcome(readMark, 102).result, E_FAIL);
    EXPECT_EQ(outcome(readMark, 301).result, E_FAIL);
}

TEST_F(ObjectScopedFaultTest, ObjectsTakenBeforeTheFaultWasInstalledAreHitToo)
{
    // The quantity is obtained before the fault exists, so the fault is looked up when a call is
    // made, not when the host object was handed out.
    const Tolvo::IQuantityPtr volume =
        objects()->GetById(101)->GetQuantities()->Get(quantityId("Volume"));
    host.faults().failNext("IQuantity::HasValue", E_FAIL, lockedText, 101);

    EXPECT_EQ(outcomeOf([&] { volume->HasValue(); }).result, E_FAIL);
    // The one-shot fault was spent on the call above.
    EXPECT_EQ(volume->HasValue(), VARIANT_TRUE);
}

// Materials, layered materials and styles come from the project's managers and are shared by
// every object that uses them, so a fault for one object never reaches them.
TEST_F(ObjectScopedFaultTest, ProjectWideObjectsAreNotHitByAFaultForOneObject)
{
    const Tolvo::IObjectMaterialPtr column(objects()->GetById(301));
    const Tolvo::IMaterialPtr material =
        application->GetProject()->GetMaterialManager()->GetMaterial(column->GetMaterialId());
    // Both faults are keyed to 301, yet the material fetched with 301's id still answers and a
    // fresh lookup still gives a material.
    host.faults().failAlways("IMaterial::GetName", E_FAIL, lockedText, 301);
    host.faults().returnNullAlways("IMaterialManager::GetMaterial", 301);

    EXPECT_EQ(outcomeOf([&] { material->GetName(); }).result, S_OK);
    EXPECT_TRUE(
        application->GetProject()->GetMaterialManager()->GetMaterial(column->GetMaterialId()));
}
