#pragma once

#include <QString>

#include <cstddef>
#include <string>

// The UTF-8 text of `text`, byte for byte what QString::toStdString gives (a lone surrogate
// becomes '?'), written straight into the std::string: no intermediate byte array, and no heap
// block at all for short texts. The request builders convert many small texts per object.
std::string toUtf8String(const char16_t *text, std::size_t length);
std::string toUtf8String(const QString &text);
