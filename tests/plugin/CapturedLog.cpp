#include "CapturedLog.h"

#include <QMutex>

namespace {

QMutex capturedMutex;
QStringList captured;

void capture(QtMsgType type, const QMessageLogContext & /*context*/, const QString &message)
{
    const char *const letters = "DWCFI";
    const QMutexLocker lock(&capturedMutex);
    captured << QStringLiteral("%1: %2").arg(QLatin1Char(letters[type])).arg(message);
}

} // namespace

CapturedLog::CapturedLog()
    : m_previousHandler(qInstallMessageHandler(capture))
{
    const QMutexLocker lock(&capturedMutex);
    captured.clear();
}

CapturedLog::~CapturedLog()
{
    qInstallMessageHandler(m_previousHandler);
}

QStringList CapturedLog::lines() const
{
    const QMutexLocker lock(&capturedMutex);
    return captured;
}

QStringList CapturedLog::criticals() const
{
    QStringList result;
    for (const QString &line : lines()) {
        if (line.startsWith(QLatin1String("C: ")))
            result << line.mid(3);
    }
    return result;
}
