/*
 * Checks that the plug-in's message handler writes each message to standard error twice while its
 * log folder under XDG_DATA_HOME is missing, and creates no folder. Once the folder exists, a
 * message goes once to standard error and once to TolvoPluginsLog.log. StderrCapture records
 * standard error around each phase. The previous handler is put back before the log file is read.
 */
#include "PluginLog.h"
#include "PluginMessageHandler.h"
#include "StderrCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Matches only the end of each line because the start of a line varies, so the count does not
// depend on it.
int countLinesEndingWith(const QByteArray &text, const QByteArray &ending)
{
    int count = 0;
    for (const QByteArray &line : text.split('\n'))
        count += line.endsWith(ending) ? 1 : 0;
    return count;
}

} // namespace

TEST(PluginMessageHandlerNoFolderTest, linesGoToStandardErrorUntilTheLogFolderExists)
{
    const QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    // Points the handler's data folder into the temporary directory so the test never touches a
    // real log.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const QString logFolder = dataHome.filePath(QStringLiteral("Tolvo Software"));
    const QtMessageHandler previousHandler = qInstallMessageHandler(pluginMessageHandler);

    StderrCapture withoutFolder;
    qCDebug(pluginVorinLog, "Getting Vorin builing objects");
    qCWarning(pluginVorinLog, "Catalogue not loaded");
    // Calling finish restores standard error before any expectation prints a failure.
    const QByteArray withoutFolderText = withoutFolder.finish();

    // Once from the debugger output, which goes to standard error here, once instead of the file.
    EXPECT_EQ(
        countLinesEndingWith(withoutFolderText, ":PluginVorin:D: Getting Vorin builing objects"),
        2);
    EXPECT_EQ(countLinesEndingWith(withoutFolderText, ":PluginVorin:W: Catalogue not loaded"), 2);
    // Checked before the folder is made below, so it shows the two messages above did not create
    // it.
    EXPECT_FALSE(QFileInfo::exists(logFolder)) << "the handler must not create the folder";

    ASSERT_TRUE(QDir(dataHome.path()).mkpath(QStringLiteral("Tolvo Software")));
    StderrCapture withFolder;
    qCInfo(pluginVorinLog, "Folder is there");
    const QByteArray withFolderText = withFolder.finish();
    qInstallMessageHandler(previousHandler);

    EXPECT_EQ(countLinesEndingWith(withFolderText, ":PluginVorin:I: Folder is there"), 1);
    QFile logFile(logFolder + QStringLiteral("/TolvoPluginsLog.log"));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QByteArray logText = logFile.readAll();
    EXPECT_EQ(countLinesEndingWith(logText, ":PluginVorin:I: Folder is there"), 1);
    // Exactly one newline shows that the two earlier messages were not written to the file later.
    EXPECT_EQ(logText.count('\n'), 1) << logText.constData();
}
