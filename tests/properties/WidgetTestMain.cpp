#include <QtBrowserItem.h>
#include <QtProperty.h>

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need an application object; the platform is offscreen.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Signal spies record the browser's signals by type.
    qRegisterMetaType<QtProperty *>();
    qRegisterMetaType<QtBrowserItem *>();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
