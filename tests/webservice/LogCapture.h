#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>
#include <vector>

class QThread;

// Collects the lines logged in the plug-in's category while it lives, from any thread.
class LogCapture final
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    // The lines that contain `text`.
    QStringList linesContaining(const QString &text) const;
    // The lines logged on threads other than `thread`.
    QStringList linesNotFrom(const QThread *thread) const;

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message);

    mutable std::mutex m_mutex;
    QStringList m_lines;
    std::vector<const QThread *> m_threads;
    QtMessageHandler m_previous = nullptr;
};
