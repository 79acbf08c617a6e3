#include "LogCapture.h"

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

QStringList LogCapture::lines() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

QStringList LogCapture::linesContaining(const QString &text) const
{
    return lines().filter(text);
}

void LogCapture::collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category == nullptr || std::strcmp(context.category, "PluginVorin") != 0)
        return;
    const std::lock_guard<std::mutex> lock(activeCapture->m_mutex);
    activeCapture->m_lines << message;
}
