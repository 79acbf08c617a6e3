#include "PluginMessageHandler.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <QString>
#include <QTextStream>

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char *levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "D: ";
    case QtInfoMsg:
        return "I: ";
    case QtWarningMsg:
        return "W: ";
    case QtCriticalMsg:
        return "C: ";
    case QtFatalMsg:
        return "F: ";
    }
    return "";
}

bool hasText(const char *text)
{
    return text != nullptr && *text != '\0';
}

bool showsSourceLocation(QtMsgType type, const QMessageLogContext &context)
{
    const bool severe = type == QtCriticalMsg || type == QtFatalMsg;
    return severe && hasText(context.file) && hasText(context.function);
}

QString logFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tolvo Software/TolvoPluginsLog.log");
}

// The file is opened for each line, so a folder that appears later is used from then on.
void appendToLogFile(QFile &logFile, const QByteArray &line)
{
    if (logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        logFile.write(line);
        logFile.close();
        return;
    }
    std::fprintf(stderr, "%s", line.constData());
}

} // namespace

QByteArray formatLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message,
                         const QDateTime &time)
{
    QByteArray line;
    QTextStream stream(&line, QIODevice::WriteOnly | QIODevice::Text);
    stream << time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) << ':';
    if (hasText(context.category))
        stream << QString::fromUtf8(context.category) << ':';
    stream << levelWord(type) << message;
    if (showsSourceLocation(type, context)) {
        stream << " (" << QString::fromUtf8(context.file) << ':' << context.line << ", "
               << QString::fromUtf8(context.function) << ')';
    }
    stream << Qt::endl;
    return line;
}

void pluginMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // One lock from formatting to the file write keeps the lines of concurrent threads whole.
    static QMutex mutex;
    static QFile logFile(logFilePath());

    const QMutexLocker lock(&mutex);
    const QByteArray line = formatLogLine(type, context, message, QDateTime::currentDateTime());
    OutputDebugStringA(line.constData());
    appendToLogFile(logFile, line);
    if (type == QtFatalMsg)
        std::abort();
}
