#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records the messages logged while it exists (from any thread) in place of the installed
// handler.
class LogCapture final
{
public:
    LogCapture();
    ~LogCapture();

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The texts logged at this level in the category "PluginVorin", in order.
    QStringList texts(QtMsgType type) const;

private:
    QtMessageHandler m_previousHandler;
};
