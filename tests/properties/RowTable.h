#pragma once

#include <PropertyRecord.h>

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// A row as a test expects it: the value's type counts (a count row holds a double, a
// reinforcement count an int).
struct ExpectedRow
{
    QString id;
    QString caption;
    QVariant value;
    QString unit;
};

bool operator==(const PropertyBuilder::PropertyRecord &actual, const ExpectedRow &expected);

void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const PropertyBuilder::PropertyRecord &row, std::ostream *out);
void PrintTo(const ExpectedRow &row, std::ostream *out);

// Compares rows and their order with a table, reporting the first difference.
testing::AssertionResult rowsAre(const PropertyBuilder::PropertyRecordList &actual,
                                 const std::vector<ExpectedRow> &expected);

// The ids of the rows, in order.
QStringList idsOf(const PropertyBuilder::PropertyRecordList &rows);
