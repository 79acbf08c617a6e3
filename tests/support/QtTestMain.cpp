#include <QCoreApplication>

#include <gtest/gtest.h>

// The tests' main thread is the GUI thread of the plug-in: it runs the event loop that
// delivers command results.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
