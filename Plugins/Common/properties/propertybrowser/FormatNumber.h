#pragma once

#include <QString>

// The text of a number as property browsers show it: whole numbers without a fraction, other
// fixed-form numbers without trailing zeros, and a value that only rounds to zero as "0".
// `general` chooses the form ('g' instead of 'f'); `precision` is that form's precision.
QString formatNumber(double value, bool general, int precision);
