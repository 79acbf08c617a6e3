#include "LoadAssignedStandardsPolicy.h"

#include <QFile>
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

// Rewrites the ini file as plain UTF-8 when it is not, so that QSettings updates its keys in
// place instead of adding a second policy key beside a garbled one.
void makeIniFilePlain(const QString &path)
{
    const QByteArray raw = fileContent(path);
    const QByteArray plain = plainIniText(raw);
    if (plain == raw)
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(plain);
        file.commit();
    }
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
    makeIniFilePlain(pluginIniFilePath());
    QSettings settings(pluginIniFilePath(), QSettings::IniFormat);
    settings.setValue(QString(policyKey), QString(wordOf(policy)));
}
