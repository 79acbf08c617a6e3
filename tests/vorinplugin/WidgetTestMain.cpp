#include "PluginFunctors.h"

#include <QApplication>

#include <gtest/gtest.h>

// Runs the widget tests inside a QApplication. The plug-in's translate functor is set to a
// translator that shows its context and key, so tests can see which text was asked for.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    translate = [](const char *context, const char *sourceText) {
        return QString::fromUtf8(context) + QLatin1Char('/') + QString::fromUtf8(sourceText);
    };
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
