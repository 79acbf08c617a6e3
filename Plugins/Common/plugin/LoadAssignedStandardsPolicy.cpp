#include "LoadAssignedStandardsPolicy.h"

#include "IniTopLevelValue.h"
#include "PluginLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextCodec>

namespace {

// Qt's settings cache keeps keys and values until the process ends, after this library may have
// been unloaded; so what is handed to QSettings is built at run time, never static data of ours.
const QLatin1String policyKey("load_assigned_standards_policy");
const QString iniFileRelativePath =
    QStringLiteral("/Tolvo Software/Tolvo Architecture/TolvoPluginVorinSettings.ini");

const QLatin1String onWord("on");
const QLatin1String offWord("off");
const QLatin1String visibleWord("visible");

QLatin1String wordOf(LoadAssignedStandardsPolicy policy)
{
    switch (policy) {
    case LoadAssignedStandardsPolicy::Off:
        return offWord;
    case LoadAssignedStandardsPolicy::Visible:
        return visibleWord;
    case LoadAssignedStandardsPolicy::On:
        break;
    }
    return onWord;
}

// The ini text as QSettings reads it: UTF-8 without a byte-order mark. Editors also save the
// file with a UTF-8 mark or in UTF-16, which QSettings would read as a garbled first key.
QByteArray plainIniText(const QByteArray &raw)
{
    QTextCodec *const codec = QTextCodec::codecForUtfText(raw, QTextCodec::codecForName("UTF-8"));
    // Decoding drops the byte-order mark.
    return codec->toUnicode(raw).toUtf8();
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The policy word of an ini file, read by QSettings from `path`.
QString storedWord(const QString &path)
{
    const QSettings settings(path, QSettings::IniFormat);
    return settings.value(QString(policyKey)).toString();
}

// A FIFO, a device or a folder in the ini file's place is never opened: opening a FIFO waits for
// a writer, on the host's GUI thread.
bool isIgnoredIniFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return false;
    qCWarning(pluginVorinLog).noquote() << "The settings file is not a regular file and is ignored:"
                                        << QDir::toNativeSeparators(path);
    return true;
}

} // namespace

QString pluginIniFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           iniFileRelativePath;
}

LoadAssignedStandardsPolicy readLoadAssignedStandardsPolicy(LoadAssignedStandardsPolicy current)
{
    const QString path = pluginIniFilePath();
    if (isIgnoredIniFile(path))
        return current;
    const QByteArray raw = fileContent(path);
    const QByteArray plain = plainIniText(raw);
    QString word;
    if (plain == raw) {
        word = storedWord(path);
    } else {
        // Read from a plain copy: reading leaves the user's file as it is.
        QTemporaryFile copy;
        if (copy.open() && copy.write(plain) == plain.size() && copy.flush())
            word = storedWord(copy.fileName());
    }
    // "on" is the default and is not told apart from an unknown word: both keep the policy.
    if (word.compare(offWord, Qt::CaseInsensitive) == 0)
        return LoadAssignedStandardsPolicy::Off;
    if (word.compare(visibleWord, Qt::CaseInsensitive) == 0)
        return LoadAssignedStandardsPolicy::Visible;
    return current;
}

void writeLoadAssignedStandardsPolicy(LoadAssignedStandardsPolicy policy)
{
    const QString path = pluginIniFilePath();
    if (isIgnoredIniFile(path))
        return;
    QByteArray content;
    QFile existing(path);
    if (existing.exists()) {
        // A file that cannot be read is not replaced by one that holds only the policy.
        if (!existing.open(QIODevice::ReadOnly)) {
            qCWarning(pluginVorinLog).noquote()
                << "The settings file cannot be read and is left as it is:"
                << QDir::toNativeSeparators(path) << existing.errorString();
            return;
        }
        content = existing.readAll();
        existing.close();
    } else {
        QDir().mkpath(QFileInfo(path).path());
    }
    // Other programs' keys, in whatever encoding they wrote them, stay byte for byte.
    const QByteArray updated =
        withIniTopLevelValue(content, QByteArray(policyKey.data(), policyKey.size()),
                             QByteArray(wordOf(policy).data(), wordOf(policy).size()));
    if (updated == content)
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() || !file.commit())
        qCWarning(pluginVorinLog).noquote()
            << "The settings file could not be written:" << QDir::toNativeSeparators(path)
            << file.errorString();
}
