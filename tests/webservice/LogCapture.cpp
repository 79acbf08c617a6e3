/*
 * Routes Qt log messages to the one live LogCapture while it exists. It keeps only lines of the
 * plug-in's category, together with the thread that logged each, under a mutex because messages
 * may come from pool threads.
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
    // Captures must not overlap. The static pointer holds only the newest one, and each destructor
    // restores the handler that was installed before it.
    m_previous = qInstallMessageHandler(&LogCapture::collect);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    activeCapture = nullptr;
}

QStringList LogCapture::lines() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

QStringList LogCapture::linesContaining(const QString &text) const
{
    return lines().filter(text);
}

QStringList LogCapture::linesNotFrom(const QThread *thread) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    QStringList lines;
    for (int i = 0; i < m_lines.size(); ++i) {
        // m_threads grows alongside m_lines under the same lock, so index i refers to the same
        // message in both.
        if (m_threads[static_cast<std::size_t>(i)] != thread)
            lines << m_lines[i];
    }
    return lines;
}

void LogCapture::collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Messages of other categories, or with no category, are dropped and not passed on to the
    // previous handler.
    if (context.category == nullptr || std::strcmp(context.category, "PluginVorin") != 0)
        return;
    const std::lock_guard<std::mutex> lock(activeCapture->m_mutex);
    activeCapture->m_lines << message;
    activeCapture->m_threads.push_back(QThread::currentThread());
}
