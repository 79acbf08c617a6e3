#include "SampleHost.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

Host::StandInHost &sampleHost()
{
    static Host::StandInHost host{QStringLiteral(VORIN_SAMPLE_MODEL)};
    return host;
}

int main(int argc, char **argv)
{
    // The log goes to a data folder of the test's own, as an installed host would have it.
    const QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    QDir().mkpath(home.path() + QStringLiteral("/data/Tolvo Software"));

    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
