/*
 * Implements LogCapture over one process-wide buffer guarded by a mutex. Construction empties the
 * buffer and installs capture as Qt's message handler. capture keeps only PluginVorin messages,
 * texts filters them by level, and destruction reinstalls the earlier handler.
 */
#include "LogCapture.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

std::mutex capturedMutex;
std::vector<std::pair<QtMsgType, QString>> captured;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Messages of other categories are dropped without being passed on to the previous handler.
    if (QString::fromUtf8(context.category) != QLatin1String("PluginVorin"))
        return;
    const std::lock_guard<std::mutex> lock(capturedMutex);
    captured.emplace_back(type, text);
}

} // namespace

LogCapture::LogCapture()
{
    {
        const std::lock_guard<std::mutex> lock(capturedMutex);
        captured.clear();
    }
    m_previousHandler = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previousHandler);
}

QStringList LogCapture::texts(QtMsgType type) const
{
    const std::lock_guard<std::mutex> lock(capturedMutex);
    QStringList texts;
    for (const auto &[capturedType, text] : captured) {
        if (capturedType == type)
            texts.append(text);
    }
    return texts;
}
