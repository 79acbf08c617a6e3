#pragma once

#include <QDebug>
#include <QString>

#include <comutil.h>

#include <string>

// Host strings are converted code unit for code unit: a leading U+FEFF or U+FFFE is a character
// of the text like any other, never a byte-order mark to drop or to swap the rest by.

// The host string's characters up to its stored length, zeros included; empty for null.
QString toQString(BSTR text);

// The host text's characters up to its first zero; empty for null.
QString toQStringUpToZero(const OLECHAR *text);

// The host's wide text (one character per unit) up to its first zero; empty for null. A unit
// that is no Unicode character becomes U+FFFD.
QString wideToQString(const wchar_t *text);

// A new host string with the UTF-16 characters of `text`, owned by the returned wrapper.
_bstr_t toBstr(const QString &text);

// Writes the characters as a C string, without quotes.
QDebug operator<<(QDebug debug, const std::string &text);
