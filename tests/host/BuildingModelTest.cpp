/*
 * Checks that BuildingModel finds objects by id rather than by position, and that writes made
 * through writeObject are seen by later reads. Both callbacks receive null for an unknown id, and
 * each call returns what its callback returns.
 */
#include <model/BuildingModel.h>

#include <gtest/gtest.h>

using namespace Host;

namespace {

ModelData twoObjects()
{
    ModelData data;
    // Ids 40 then 7 are out of order, so a lookup relying on sorted ids or on index would fail.
    data.objects.resize(2);
    data.objects[0].id = 40;
    data.objects[0].name = QStringLiteral("first");
    data.objects[1].id = 7;
    data.objects[1].name = QStringLiteral("second");
    return data;
}

} // namespace

TEST(BuildingModel, FindsObjectsByIdWhateverTheirOrder)
{
    const BuildingModel model(twoObjects());

    EXPECT_EQ(model.readObject(7, [](const ObjectData *object) { return object->name; }),
              QStringLiteral("second"));
    EXPECT_EQ(model.readObject(40, [](const ObjectData *object) { return object->name; }),
              QStringLiteral("first"));
    EXPECT_TRUE(model.readObject(8, [](const ObjectData *object) { return object == nullptr; }));
}

TEST(BuildingModel, WritesAreSeenByLaterReads)
{
    BuildingModel model(twoObjects());

    const bool written = model.writeObject(7, [](ObjectData *object) {
        object->name = QStringLiteral("renamed");
        return object != nullptr;
    });

    EXPECT_TRUE(written);
    // objects[1] is id 7, so the rename changed the stored object in place.
    EXPECT_EQ(model.read([](const ModelData &data) { return data.objects[1].name; }),
              QStringLiteral("renamed"));
    // The callback sees null for id 99 and reports false.
    EXPECT_FALSE(model.writeObject(99, [](ObjectData *object) { return object != nullptr; }));
}
