/*
 * A Qt message handler is a plain function with no object, so the global pointer routes messages
 * to the live capture. Construction installs collect and destruction restores the previous
 * handler, so only one capture may be alive at a time. Collect appends under the mutex, and every
 * query filters the entries through textsWhere under that same mutex.
 */
#include "LogCapture.h"

#include <QThread>

#include <cstring>

namespace {

LogCapture *activeCapture = nullptr;

} // namespace

LogCapture::LogCapture()
{
    activeCapture = this;
    m_previous = qInstallMessageHandler(&LogCapture::collect);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    activeCapture = nullptr;
}

template<typename Predicate>
QStringList LogCapture::textsWhere(Predicate keep) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    QStringList texts;
    for (const Entry &entry : m_entries) {
        if (keep(entry))
            texts << entry.text;
    }
    return texts;
}

QStringList LogCapture::lines() const
{
    return textsWhere([](const Entry &) { return true; });
}

QStringList LogCapture::texts(QtMsgType type) const
{
    return textsWhere([type](const Entry &entry) { return entry.type == type; });
}

QStringList LogCapture::linesContaining(const QString &text) const
{
    return textsWhere([&text](const Entry &entry) { return entry.text.contains(text); });
}

QStringList LogCapture::linesNotFrom(const QThread *thread) const
{
    return textsWhere([thread](const Entry &entry) { return entry.thread != thread; });
}

void LogCapture::collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Messages of other categories, and messages with no category, are dropped here and are not
    // passed on to the previous handler.
    if (context.category == nullptr || std::strcmp(context.category, "PluginVorin") != 0)
        return;
    const std::lock_guard<std::mutex> lock(activeCapture->m_mutex);
    activeCapture->m_entries.push_back(Entry{type, message, QThread::currentThread()});
}
