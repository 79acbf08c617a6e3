/*
 * Tests CatalogChildLists, which is built over a StandardsCatalog. For each group it returns the
 * catalogue's own child list and a number, and for any other id it returns an empty list and the
 * number -1.
 */
#include "CatalogChildLists.h"
#include "CatalogTestData.h"
#include "StandardsCatalogModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Gives every group's list of the catalogue itself and a number of its own, and an empty list
// without a number for any other id.
TEST(CatalogChildListsTest, givesTheListsTheCatalogueGives)
{
    const auto catalogue = sampleCatalogue();
    // Adds 1000 standards to the sample, spread over the forty groups G0 to G39 by number % 40.
    for (int number = 0; number < 1000; ++number)
        catalogue->add(catalogItem("S" + std::to_string(number), "G" + std::to_string(number % 40),
                                   "Норматив", "01"));
    const CatalogChildLists lists(*catalogue);

    ASSERT_EQ(catalogue->childrenByGroup.size(), 41u);
    std::set<int> numbers;
    for (const auto &[group, items] : catalogue->childrenByGroup) {
        // Comparing addresses shows that the list is the catalogue's own container, not a copy.
        EXPECT_EQ(&lists.of(group), &items) << group;
        numbers.insert(lists.listed(group).group);
    }
    EXPECT_EQ(lists.groupCount(), 41);
    // Forty-one distinct numbers that run from 0 to 40 are consecutive, with no gaps and no
    // repeats.
    ASSERT_EQ(numbers.size(), 41u) << "one number per group";
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 40);
    // A standard, a name with a trailing blank, an empty id and an unknown id must all give no
    // list.
    for (const std::string id : {"S1", "G40", "", "unknown", "G11 "}) {
        EXPECT_TRUE(lists.of(id).empty()) << id;
        EXPECT_EQ(lists.listed(id).group, -1) << id;
    }
    EXPECT_EQ(lists.of(rootCatalogItemId).size(), 3u);
}

TEST(CatalogChildListsTest, anEmptyCatalogueHasOnlyEmptyLists)
{
    const WebService::StandardsCatalog empty;
    const CatalogChildLists lists(empty);
    EXPECT_TRUE(lists.of(rootCatalogItemId).empty());
}

} // namespace
