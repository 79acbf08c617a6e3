#pragma once

#include <QChar>
#include <QString>

#include <string>
#include <string_view>

// Texts that come from the service or the host, made fit for the log and for a message box: the
// service or the host decides what they hold and how long they are. They are cut to a head of
// TextHead::limit bytes or characters, with a note of their full length.
namespace LogText {

// Whether `character` would break a log line or act on a terminal that shows the log: the C0
// and C1 controls, DEL, and the line and paragraph separators.
bool isControl(QChar character);

// How a control character is written in the log: "\n", "\r", "\t", "\xHH" or "\uHHHH".
QString escaped(QChar character);

// `text` for one log line: cut to its head, every control character escaped.
QString oneLine(const QString &text);
std::string oneLine(std::string_view utf8);

// `text` cut to its head, its line breaks kept: for a message box, or for a log stream that
// quotes and escapes it.
QString bounded(const QString &text);
std::string bounded(std::string_view utf8);

} // namespace LogText
