#include "PanelTestHost.h"

#include <ComErrorHandler.h>
#include <LevelNameCache.h>
#include <PluginFunctors.h>
#include <QtBrowserItem.h>
#include <QtProperty.h>

#include <comdef.h>

#include <QApplication>
#include <QTreeWidget>

#include <memory>

namespace {

std::unique_ptr<Host::StandInHost> &hostHolder()
{
    // A function-local static keeps the host alive from environment SetUp to TearDown.
    // panelTestHost dereferences it without a check, so it can only be used while the environment
    // is set up.
    static std::unique_ptr<Host::StandInHost> host;
    return host;
}

// Sets the process up as the plug-in's initialisation does: the host, the COM error handler
// and the translate functor.
class PanelTestEnvironment final : public testing::Environment
{
public:
    void SetUp() override
    {
        hostHolder() = std::make_unique<Host::StandInHost>(QStringLiteral(VORIN_SAMPLE_MODEL));
        _set_com_error_handler(comErrorHandler);
        translate = tagged;
    }

    void TearDown() override
    {
        // The functor is cleared before the host is destroyed, which reverses the order of SetUp.
        translate = nullptr;
        hostHolder().reset();
    }
};

} // namespace

Host::StandInHost &panelTestHost()
{
    return *hostHolder();
}

QString tagged(const char *context, const char *key)
{
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(context), QString::fromUtf8(key));
}

QTreeWidget *treeOf(const QWidget &panel)
{
    // findChild searches recursively and returns the first tree it finds, or null if the panel
    // holds none.
    return panel.findChild<QTreeWidget *>();
}

QStringList topLevelNames(const QTreeWidget &tree)
{
    QStringList names;
    for (int row = 0; row < tree.topLevelItemCount(); ++row)
        names.append(tree.topLevelItem(row)->text(0));
    return names;
}

QTreeWidgetItem *topLevelRow(const QTreeWidget &tree, const QString &name)
{
    for (int row = 0; row < tree.topLevelItemCount(); ++row) {
        if (tree.topLevelItem(row)->text(0) == name)
            return tree.topLevelItem(row);
    }
    return nullptr;
}

QMap<QString, QString> childValues(const QTreeWidgetItem &row)
{
    QMap<QString, QString> values;
    // QMap::insert replaces a duplicate key, so when child captions repeat, only the last child's
    // value is kept.
    for (int child = 0; child < row.childCount(); ++child)
        values.insert(row.child(child)->text(0), row.child(child)->text(1));
    return values;
}

void PanelTest::SetUp()
{
    panelTestHost().loadModel(QStringLiteral(VORIN_SAMPLE_MODEL));
    panelTestHost().faults().clear();
    // Cleared so that level names cached during an earlier test cannot leak into this one.
    PropertyBuilder::clearLevelNameCache();
}

void PanelTest::TearDown()
{
    panelTestHost().faults().clear();
}

int main(int argc, char **argv)
{
    // The QApplication must exist before any test creates a widget, and it stays alive until
    // RUN_ALL_TESTS returns.
    QApplication application(argc, argv);
    // Signal spies record the browser's signals by type.
    qRegisterMetaType<QtBrowserItem *>();
    testing::InitGoogleTest(&argc, argv);
    // gtest takes ownership of the environment and runs its SetUp before the first test.
    testing::AddGlobalTestEnvironment(new PanelTestEnvironment);
    return RUN_ALL_TESTS();
}
