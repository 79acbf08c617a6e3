#pragma once

#include <QByteArray>

// The ini file `content` with the top-level `key` (one before any section or in [General], as
// QSettings reads it) set to `value`; key and value are ASCII. Only the key's line changes:
// every other byte stays as it was, in the file's own encoding (8-bit or UTF-8, UTF-16 behind
// its byte-order mark) and line ends. A missing key gets a line of its own at the top level.
QByteArray withIniTopLevelValue(const QByteArray &content, const QByteArray &key,
                                const QByteArray &value);
