/*
 * Checks that ObjectPropertyViewBuilderFactory::createBuilder picks a builder class from a host
 * object's type GUID. It also checks that a null object gets no builder and that a failed type
 * read escapes as an exception. Each table row retypes the same sample object through
 * changeObject, asks the factory for a builder and classifies the result with kindOf. One loop
 * therefore covers every known type and an unknown one, which is expected to get no builder.
 */
#include "PropertyTestHost.h"

#include <LevelPropertyViewBuilder.h>
#include <MultiLayeredMaterialObjectPropertyViewBuilder.h>
#include <ObjectPropertyViewBuilderFactory.h>
#include <RoomPropertyViewBuilder.h>
#include <SingleLayeredMaterialObjectPropertyViewBuilder.h>

#include <QUuid>

#include <stdexcept>
#include <typeinfo>

using namespace PropertyBuilder;

namespace {

// None stands both for a null builder and for the expected outcome of a type the factory does not
// handle.
enum class Kind { Level, Layered, Room, Single, None };

struct TypeCase
{
    const char *type;
    Kind kind;
};

// Every host type the plug-in knows, by its index in the type table, and one it does not.
const TypeCase typeCases[] = {
    {"{C3CE17FF-6F28-411F-B18D-74FE957B2BA8}", Kind::Level},
    {"{4329112A-6B65-48D9-9DA8-ABF1F8F36327}", Kind::Layered},
    {"{F5BD8BD8-39C1-47F8-8499-F673C580DFBE}", Kind::Layered},
    {"{D9EE2442-E807-42FB-8FE5-9DCFE543035D}", Kind::Single},
    {"{FC443D5A-B76C-45E5-B91C-520EF0896109}", Kind::Single},
    {"{BAC4470F-D560-4F57-A49E-FAA5F6E5A279}", Kind::Layered},
    {"{63478188-7C88-4A6D-B891-9725F04A5BC7}", Kind::Single},
    {"{3F522F49-AEE2-4D73-9866-9B07CF336A69}", Kind::Single},
    {"{DEBDE004-AFCC-4DA8-8DD0-4223FF836ACD}", Kind::Single},
    {"{2B02B353-2CA5-4566-88BB-917EA8460174}", Kind::Single},
    {"{1CFBA99C-01E7-4078-AE1A-3E2FF0673599}", Kind::Single},
    {"{A1ACA786-78A4-4015-B412-9150BAAD71A9}", Kind::Single},
    {"{F1A805FF-573D-F46B-FFBA-57F4BCCAA6ED}", Kind::Room},
    {"{6063816C-89FF-4C8F-A814-3BE6CB94128E}", Kind::Single},
    {"{D7DD0293-DD65-4229-A64C-8B528D4E226F}", Kind::Single},
    {"{B8C7155A-B462-4FF5-BC41-C9C17A9F48FA}", Kind::Single},
    {"{5D2F3734-5A49-4504-90B1-0676F0F25DA7}", Kind::Single},
    {"{838CC9F6-E3D8-4132-AF6F-C58DF0F8D037}", Kind::Single},
    {"{41E2788A-49ED-487F-9AE1-55B6E09AE6E5}", Kind::Single},
    {"{D31DC2E3-808E-4987-8481-7F86665A07FC}", Kind::Single},
    {"{62CF086E-5A39-4484-840C-FFA6A1C6E2B7}", Kind::Single},
    {"{8B323BEE-3882-4744-8838-24F45DF714A9}", Kind::Single},
    {"{CE93E320-7167-4CD1-92A8-5E42D546066B}", Kind::Single},
    {"{01234567-89AB-CDEF-0123-456789ABCDEF}", Kind::None},
};

// Classifies a builder by trying the casts in this fixed order and returning the first that
// succeeds; a builder matching none throws logic_error carrying its dynamic type name, so an
// unexpected class fails the test loudly instead of being counted as some kind.
Kind kindOf(const ObjectPropertyViewBuilder *builder)
{
    if (!builder)
        return Kind::None;
    if (dynamic_cast<const LevelPropertyViewBuilder *>(builder))
        return Kind::Level;
    if (dynamic_cast<const MultiLayeredMaterialObjectPropertyViewBuilder *>(builder))
        return Kind::Layered;
    if (dynamic_cast<const RoomPropertyViewBuilder *>(builder))
        return Kind::Room;
    if (dynamic_cast<const SingleLayeredMaterialObjectPropertyViewBuilder *>(builder))
        return Kind::Single;
    throw std::logic_error(typeid(*builder).name());
}

class ObjectPropertyViewBuilderFactoryTest : public PropertyTest
{
};

TEST_F(ObjectPropertyViewBuilderFactoryTest, ChoosesTheBuilderByTheObjectsType)
{
    const ObjectPropertyViewBuilderFactory factory;
    // The same object is reused on every pass; its type is overwritten before each factory call,
    // so no earlier case carries into the next.
    constexpr TolvoObjectId object = 301;
    for (const TypeCase &typeCase : typeCases) {
        changeObject(object, [&](Host::ObjectData &data) { data.type = QUuid(typeCase.type); });
        // Streaming the GUID names the failing table entry in the assertion message.
        EXPECT_EQ(kindOf(factory.createBuilder(sampleObject(object)).get()), typeCase.kind)
            << typeCase.type;
    }
}

TEST_F(ObjectPropertyViewBuilderFactoryTest, GivesNoBuilderForANullObject)
{
    EXPECT_EQ(ObjectPropertyViewBuilderFactory().createBuilder(nullptr), nullptr);
}

TEST_F(ObjectPropertyViewBuilderFactoryTest, LetsAFailureToReadTheTypeReachTheCaller)
{
    // The host is armed to fail the type query with E_FAIL, and the factory must let that surface
    // as runtime_error rather than return a null builder.
    testHost().faults().failNext("IModelObject::GetObjectType", E_FAIL,
                                 QStringLiteral("type unavailable"));
    EXPECT_THROW(ObjectPropertyViewBuilderFactory().createBuilder(sampleObject(301)),
                 std::runtime_error);
}

} // namespace
