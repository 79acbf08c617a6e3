#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>
#include <vector>

class QThread;

// Collects the messages logged in the plug-in's category "PluginVorin" while it lives, from any
// thread, in place of the installed handler, which it restores.
class LogCapture final
{
public:
    LogCapture();
    ~LogCapture();

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // Every text, in order.
    QStringList lines() const;
    // The texts logged at this level, in order.
    QStringList texts(QtMsgType type) const;
    // The texts that contain `text`.
    QStringList linesContaining(const QString &text) const;
    // The texts logged on threads other than `thread`.
    QStringList linesNotFrom(const QThread *thread) const;

private:
    struct Entry
    {
        QtMsgType type;
        QString text;
        const QThread *thread;
    };

    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message);
    template<typename Predicate>
    QStringList textsWhere(Predicate keep) const;

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    QtMessageHandler m_previous = nullptr;
};
