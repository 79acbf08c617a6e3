#include "FormatNumber.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// value + 0.5 truncated toward zero to a 32-bit integer; the lowest integer when that is out of
// range or not a number.
double roundedToInt32(double value)
{
    const double shifted = value + 0.5;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(shifted) || shifted <= lowest - 1.0 || shifted >= highest + 1.0)
        return lowest;
    return std::trunc(shifted);
}

bool isWholeNumber(double value)
{
    // Written as "not greater" so that a value that is not a number counts as whole.
    return !(std::fabs(roundedToInt32(value) - value) > 0.0);
}

void removeTrailingFractionZeros(QString &text)
{
    if (!text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
}

} // namespace

QString formatNumber(double value, bool general, int precision)
{
    const char form = general ? 'g' : 'f';
    if (isWholeNumber(value))
        return QString::number(value, form, general ? precision : 0);
    QString text = QString::number(value, form, precision);
    removeTrailingFractionZeros(text);
    bool parsed = false;
    const double shown = text.toDouble(&parsed);
    if (parsed && shown == 0.0)
        return QStringLiteral("0");
    return text;
}
