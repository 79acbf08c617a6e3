#pragma once

#include <QByteArray>
#include <QtGlobal>

class QDateTime;
class QMessageLogContext;
class QString;

// One log line: time, category, level word, text and, for critical and fatal messages, where
// they were raised; ends with an end of line.
QByteArray formatLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message,
                         const QDateTime &time);

// The Qt message handler of the plug-in: writes each message of the process as one line to the
// debugger output and appends it to the plug-in log file, or to standard error when the file
// cannot be opened. Safe to call from any thread.
void pluginMessageHandler(QtMsgType type, const QMessageLogContext &context,
                          const QString &message);
