/*
 * Tests that BimRequestDataItem keeps its name, value and id texts inside itself and points
 * ParamName, ParamValue and ParamId at them, leaving ParamMaterialId null. Copies are checked to
 * point at their own texts rather than at those of the item they were copied from.
 */
#include "BimRequestDataItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void expectPointsAtOwnTexts(const BimRequestDataItem &item, const std::string &name,
                            const std::string &value, const std::string &id)
{
    // An ASSERT in a helper returns only from the helper, so the dereferences below are skipped
    // when a pointer is null.
    ASSERT_NE(item.ParamName, nullptr);
    ASSERT_NE(item.ParamValue, nullptr);
    ASSERT_NE(item.ParamId, nullptr);
    EXPECT_EQ(*item.ParamName, name);
    EXPECT_EQ(*item.ParamValue, value);
    EXPECT_EQ(*item.ParamId, id);
    EXPECT_EQ(item.ParamMaterialId, nullptr);
}

// Whether a member points at a text that the item itself holds.
bool pointsInside(const BimRequestDataItem &item, const std::string *text)
{
    // Compares raw addresses against the item's own byte range; a pointer into another item or
    // into heap storage falls outside it.
    const auto *begin = reinterpret_cast<const char *>(&item);
    const auto *at = reinterpret_cast<const char *>(text);
    return at >= begin && at < begin + sizeof item;
}

} // namespace

TEST(BimRequestDataItemTest, pointsTheRequestMembersAtItsTextsAndLeavesTheMaterialNil)
{
    const BimRequestDataItem item("build", "значение", "42");
    expectPointsAtOwnTexts(item, "build", "значение", "42");
}

TEST(BimRequestDataItemTest, copiesOutliveTheirOriginalsAndSurviveAGrowingVector)
{
    std::vector<BimRequestDataItem> items;
    // Twenty push_backs make the vector reallocate and relocate its items, and each original is
    // destroyed at the end of its iteration.
    for (int i = 0; i < 20; ++i) {
        const BimRequestDataItem original("name" + std::to_string(i), "value", std::to_string(i));
        items.push_back(original);
    }
    for (int i = 0; i < 20; ++i) {
        expectPointsAtOwnTexts(items[i], "name" + std::to_string(i), "value", std::to_string(i));
        EXPECT_TRUE(pointsInside(items[i], items[i].ParamName));
        EXPECT_TRUE(pointsInside(items[i], items[i].ParamId));
    }
}
