/*
 * Helpers for Google Test checks of property rows: a PropertyBuilder record matches an ExpectedRow
 * only when id, caption, unit, value and the value's runtime type all agree. The PrintTo overloads
 * print both kinds of row in one braced format, so failures show them side by side. rowsAre lists
 * every actual row before comparing, so a count mismatch and the first differing row both report
 * the whole table.
 */
#include "RowTable.h"

#include <QStringList>

#include <sstream>

namespace {

std::string describe(const QString &id, const QString &caption, const QVariant &value,
                     const QString &unit)
{
    // The value prints as its type name followed by its text, so an int 3 shows as int(3). Rows
    // that differ only in type therefore still print differently.
    return QStringLiteral("{%1 | %2 | %3(%4) | %5}")
        .arg(id, caption, QString::fromLatin1(value.typeName()), value.toString(), unit)
        .toStdString();
}

} // namespace

bool operator==(const PropertyBuilder::PropertyRecord &actual, const ExpectedRow &expected)
{
    // userType is compared before the values, so a double 2.0 never matches an int 2 even where
    // QVariant equality alone might accept the pair.
    return actual.id == expected.id && actual.caption == expected.caption &&
           actual.value.userType() == expected.value.userType() && actual.value == expected.value &&
           actual.unit == expected.unit;
}

void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const PropertyBuilder::PropertyRecord &row, std::ostream *out)
{
    *out << describe(row.id, row.caption, row.value, row.unit);
}

void PrintTo(const ExpectedRow &row, std::ostream *out)
{
    *out << describe(row.id, row.caption, row.value, row.unit);
}

testing::AssertionResult rowsAre(const PropertyBuilder::PropertyRecordList &actual,
                                 const std::vector<ExpectedRow> &expected)
{
    std::ostringstream listing;
    for (const auto &row : actual) {
        PrintTo(row, &listing);
        listing << "\n";
    }
    // The Qt list's size is signed, so it is cast before being compared with the vector's size_t.
    if (static_cast<std::size_t>(actual.size()) != expected.size())
        return testing::AssertionFailure()
               << actual.size() << " rows instead of " << expected.size() << ":\n"
               << listing.str();
    for (std::size_t index = 0; index < expected.size(); ++index) {
        if (!(actual[static_cast<int>(index)] == expected[index])) {
            std::ostringstream wanted;
            PrintTo(expected[index], &wanted);
            return testing::AssertionFailure()
                   << "row " << index << " differs, expected " << wanted.str() << ", rows:\n"
                   << listing.str();
        }
    }
    return testing::AssertionSuccess();
}

QStringList idsOf(const PropertyBuilder::PropertyRecordList &rows)
{
    QStringList ids;
    for (const auto &row : rows)
        ids.append(row.id);
    return ids;
}
