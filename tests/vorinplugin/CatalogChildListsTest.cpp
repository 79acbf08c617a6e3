#include "CatalogChildLists.h"
#include "CatalogTestData.h"
#include "StandardsCatalogModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives every group's list of the catalogue itself, and an empty list for any other id.
TEST(CatalogChildListsTest, givesTheListsTheCatalogueGives)
{
    const auto catalogue = sampleCatalogue();
    for (int number = 0; number < 1000; ++number)
        catalogue->add(catalogItem("S" + std::to_string(number), "G" + std::to_string(number % 40),
                                   "Норматив", "01"));
    const CatalogChildLists lists(*catalogue);

    ASSERT_EQ(catalogue->childrenByGroup.size(), 41u);
    for (const auto &[group, items] : catalogue->childrenByGroup)
        EXPECT_EQ(&lists.of(group), &items) << group;
    for (const std::string id : {"S1", "G40", "", "unknown", "G11 "})
        EXPECT_TRUE(lists.of(id).empty()) << id;
    EXPECT_EQ(lists.of(rootCatalogItemId).size(), 3u);
}

TEST(CatalogChildListsTest, anEmptyCatalogueHasOnlyEmptyLists)
{
    const WebService::StandardsCatalog empty;
    const CatalogChildLists lists(empty);
    EXPECT_TRUE(lists.of(rootCatalogItemId).empty());
}

} // namespace
