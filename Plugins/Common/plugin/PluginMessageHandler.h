#pragma once

#include <QByteArray>
#include <QtGlobal>

class QDateTime;
class QMessageLogContext;
class QString;

// One log line: time, category, level word, text and, for critical and fatal messages, where
// they were raised; ends with an end of line. In the text, a line break that would start a line
// of its own (one not at the end, nor before an indented continuation) and every other control
// character are escaped, and a text beyond a limit is cut with a note of its full length.
QByteArray formatLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message,
                         const QDateTime &time);

// The Qt message handler of the plug-in: writes each message of the process as one line to the
// debugger output and appends it to the plug-in log file, or to standard error when the file
// cannot be opened. Safe to call from any thread.
void pluginMessageHandler(QtMsgType type, const QMessageLogContext &context,
                          const QString &message);

// Makes pluginMessageHandler the message handler of the whole process while it exists. Threads
// of the host log through it too, and the host unloads the library right after destroying the
// plug-in: putting the previous handler back only stops new calls, so destruction also waits
// until no thread is inside the plug-in's handler any more. The handler's lock and count have no
// destructor, so nothing of it is torn down while a thread still uses it.
class PluginMessageHandler final
{
public:
    PluginMessageHandler();
    ~PluginMessageHandler();

    PluginMessageHandler(const PluginMessageHandler &) = delete;
    PluginMessageHandler &operator=(const PluginMessageHandler &) = delete;

private:
    const QtMessageHandler m_previous;
};
