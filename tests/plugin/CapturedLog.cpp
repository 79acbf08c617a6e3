/*
 * Replaces Qt's message handler for as long as a CapturedLog exists, and appends every message to
 * one process-wide list under a mutex. Readers copy the list under the same lock.
 */
#include "CapturedLog.h"

#include <mutex>

namespace {

// A standard mutex, which ThreadSanitizer sees: pool threads log into the capture too.
std::mutex capturedMutex;
QStringList captured;

void capture(QtMsgType type, const QMessageLogContext & /*context*/, const QString &message)
{
    // Indexed by QtMsgType: debug 0, warning 1, critical 2, fatal 3, info 4.
    const char *const letters = "DWCFI";
    const std::lock_guard<std::mutex> lock(capturedMutex);
    captured << QStringLiteral("%1: %2").arg(QLatin1Char(letters[type])).arg(message);
}

} // namespace

CapturedLog::CapturedLog()
    : m_previousHandler(qInstallMessageHandler(capture))
{
    const std::lock_guard<std::mutex> lock(capturedMutex);
    // Each new capture starts with an empty list.
    captured.clear();
}

CapturedLog::~CapturedLog()
{
    qInstallMessageHandler(m_previousHandler);
}

QStringList CapturedLog::lines() const
{
    const std::lock_guard<std::mutex> lock(capturedMutex);
    return captured;
}

QStringList CapturedLog::criticals() const
{
    QStringList result;
    for (const QString &line : lines()) {
        // "C: " is three characters, so mid(3) keeps only the text.
        if (line.startsWith(QLatin1String("C: ")))
            result << line.mid(3);
    }
    return result;
}
