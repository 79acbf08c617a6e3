/*
 * Tests StandardsCatalog: the item lookup keeps the first item added for a code, while each added
 * item is listed in its own group in the order of adding, and codes seen more than once are
 * recorded in repeatedCodes. Lookups of unknown ids give null or an empty list instead of failing.
 */
#include "StandardsCatalog.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<CatalogItem> standard(const std::string &code, const std::string &group,
                                      const std::string &name = {})
{
    auto item = std::make_shared<CatalogItem>();
    item->code = code;
    item->group = group;
    item->name = name;
    return item;
}

} // namespace

// S1 is added twice into different groups: the lookup keeps "first", but "second" still appears in
// G2.
TEST(StandardsCatalogTest, keepsTheFirstItemOfACodeAndListsEveryDuplicateInItsGroup)
{
    WebService::StandardsCatalog catalog;
    catalog.add(standard("S1", "G1", "first"));
    catalog.add(standard("S1", "G2", "second"));
    catalog.add(standard("S2", "G1"));

    ASSERT_EQ(catalog.items.size(), 2u);
    EXPECT_EQ(catalog.item("S1")->name, "first");

    const auto &firstGroup = catalog.children("G1");
    ASSERT_EQ(firstGroup.size(), 2u);
    EXPECT_EQ(firstGroup[0]->name, "first");
    EXPECT_EQ(firstGroup[1]->code, "S2");
    ASSERT_EQ(catalog.children("G2").size(), 1u);
    EXPECT_EQ(catalog.children("G2")[0]->name, "second");
    EXPECT_EQ(catalog.repeatedCodes, std::unordered_set<std::string>{"S1"});
}

TEST(StandardsCatalogTest, itemSharesTheStoredItem)
{
    WebService::StandardsCatalog catalog;
    const auto stored = standard("S1", "G1");
    catalog.add(stored);
    // The catalogue holds the shared pointer it was given rather than a copy.
    EXPECT_EQ(catalog.item("S1").get(), stored.get());
}

TEST(StandardsCatalogTest, unknownIdsGiveNoItemAndNoChildren)
{
    WebService::StandardsCatalog catalog;
    catalog.add(standard("S1", "G1"));
    EXPECT_EQ(catalog.item("S9"), nullptr);
    EXPECT_EQ(catalog.item(""), nullptr);
    EXPECT_TRUE(catalog.children("S1").empty());
}

// children of an unknown group returns one shared empty list, not one owned by a catalogue, so a
// reference to it stays valid after that catalogue is destroyed and is the same address in any
// catalogue.
TEST(StandardsCatalogTest, theEmptyChildListOutlivesItsCatalogue)
{
    const WebService::StandardsCatalog::ItemList *none = nullptr;
    {
        WebService::StandardsCatalog catalog;
        none = &catalog.children("G1");
    }
    WebService::StandardsCatalog other;
    other.add(standard("S1", "G2"));
    EXPECT_EQ(&other.children("G1"), none);
    EXPECT_TRUE(none->empty());
}
