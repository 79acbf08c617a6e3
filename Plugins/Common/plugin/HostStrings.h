#pragma once

#include <QDebug>
#include <QString>

#include <comutil.h>

#include <string>

// The host string's characters up to its stored length, zeros included; empty for null.
QString toQString(BSTR text);

// A new host string with the UTF-16 characters of `text`, owned by the returned wrapper.
_bstr_t toBstr(const QString &text);

// Writes the characters as a C string, without quotes.
QDebug operator<<(QDebug debug, const std::string &text);
