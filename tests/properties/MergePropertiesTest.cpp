/*
 * Checks mergeProperties, which folds two row lists into one for a selection of several objects.
 * Rows pair by position, not by id, keeping the first list's id and caption. Equal values stay,
 * and differing values become the multi-value marker. A row that only one list has becomes the
 * optional marker with its unit cleared. Each case's name goes into its failure message.
 */
#include "RowTable.h"

#include <MergeProperties.h>

#include <gtest/gtest.h>

using namespace PropertyBuilder;

namespace {

const QString several = QString::fromUtf8("несколько значений");
const QString optional = QString::fromUtf8("опициональный параметр");

// The caption is the id lower-cased, so a case can tell them apart. The unit defaults to m3.
PropertyRecord row(const char *id, QVariant value, const char *unit = "m3")
{
    return {QString::fromUtf8(id), QString::fromUtf8(id).toLower(), std::move(value),
            QString::fromUtf8(unit)};
}

ExpectedRow expected(const char *id, QVariant value, const char *unit = "m3")
{
    return {QString::fromUtf8(id), QString::fromUtf8(id).toLower(), std::move(value),
            QString::fromUtf8(unit)};
}

struct MergeCase
{
    const char *name;
    PropertyRecordList a;
    PropertyRecordList b;
    std::vector<ExpectedRow> merged;
};

TEST(MergePropertiesTest, MergesRowsByPosition)
{
    // Worked example, the last case: NominalLength 12 m pairs with Volume 2 m3, and Volume 2 m3
    // pairs with Area 5 m2. Both pairs differ, so both rows get the multi-value marker and keep
    // the first list's units, m and m3. A marker already in the first list survives against any
    // different value.
    const MergeCase cases[] = {
        {"equal values stay",
         {row("Volume", 2.0), row("Area", 5.0, "m2")},
         {row("Volume", 2.0), row("Area", 5.0, "m2")},
         {expected("Volume", 2.0), expected("Area", 5.0, "m2")}},
        {"different values become the multi-value marker",
         {row("Volume", 2.0), row("Area", 5.0, "m2")},
         {row("Volume", 2.0), row("Area", 6.0, "m2")},
         {expected("Volume", 2.0), expected("Area", several, "m2")}},
        {"values equal under QVariant's comparison stay, as the first list has them",
         {row("Count", 7.0, "quantity")},
         {row("Count", 7, "quantity")},
         {expected("Count", 7.0, "quantity")}},
        {"the optional marker is kept against a different value",
         {row("Volume", optional)},
         {row("Volume", 3.0)},
         {expected("Volume", optional)}},
        {"the multi-value marker is kept against a different value",
         {row("Volume", several)},
         {row("Volume", 3.0)},
         {expected("Volume", several)}},
        {"a longer first list marks its extra rows optional without unit",
         {row("Volume", 2.0), row("Area", 5.0, "m2"), row("Height", 3.0, "m")},
         {row("Volume", 2.0)},
         {expected("Volume", 2.0), expected("Area", optional, ""),
          expected("Height", optional, "")}},
        {"a longer second list marks its extra rows optional without unit",
         {row("Volume", 2.0)},
         {row("Volume", 2.0), row("Area", 5.0, "m2")},
         {expected("Volume", 2.0), expected("Area", optional, "")}},
        {"an empty first list gives the second list's rows as optional",
         {},
         {row("Volume", 2.0), row("Area", 5.0, "m2")},
         {expected("Volume", optional, ""), expected("Area", optional, "")}},
        {"two empty lists give no rows", {}, {}, {}},
        {"rows are paired by position, keeping the first list's id and caption",
         {row("NominalLength", 12.0, "m"), row("Volume", 2.0)},
         {row("Volume", 2.0), row("Area", 5.0, "m2")},
         {expected("NominalLength", several, "m"), expected("Volume", several)}},
    };
    for (const MergeCase &mergeCase : cases)
        EXPECT_TRUE(rowsAre(mergeProperties(mergeCase.a, mergeCase.b), mergeCase.merged))
            << mergeCase.name;
}

} // namespace
