/*
 * Folds two row lists into one by pairing rows by position. Values that differ become a marker
 * text, and rows past the end of the shorter list become optional marker rows.
 */
#include "MergeProperties.h"

#include <algorithm>

namespace PropertyBuilder {
namespace {

const QString multipleValuesMarker = QString::fromUtf8("несколько значений");
const QString optionalParameterMarker = QString::fromUtf8("опициональный параметр");

PropertyRecord merged(PropertyRecord x, const PropertyRecord &y)
{
    // A value already marked optional stays so. For example, x 2.5 with y 3.0 gives the
    // multi-value marker, while x 2.5 with y 2.5 keeps 2.5.
    if (x.value != y.value && x.value != QVariant(optionalParameterMarker))
        x.value = multipleValuesMarker;
    return x;
}

// Keeps the id and the caption, but replaces the value with the optional marker and the unit with
// an empty string.
void appendAsOptional(const PropertyRecordList &rows, int from, PropertyRecordList &result)
{
    for (int index = from; index < rows.size(); ++index)
        result.append({rows[index].id, rows[index].caption, optionalParameterMarker, QString("")});
}

} // namespace

PropertyRecordList mergeProperties(PropertyRecordList a, PropertyRecordList b)
{
    PropertyRecordList result;
    // For example, with sizes 3 and 5, rows 0 to 2 are merged, then b's rows 3 and 4 are appended
    // as optional, and a adds nothing.
    const int common = std::min(a.size(), b.size());
    for (int index = 0; index < common; ++index)
        result.append(merged(a[index], b[index]));
    appendAsOptional(a, common, result);
    appendAsOptional(b, common, result);
    return result;
}

} // namespace PropertyBuilder
