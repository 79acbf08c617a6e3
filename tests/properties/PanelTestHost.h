#pragma once

#include <StandInHost.h>

#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The stand-in host of the panel test program, one for the whole process as the plug-in binds
// to the first host application it creates.
Host::StandInHost &panelTestHost();

// Captions come out as "context:key", so tests see which translation each text asks for.
QString tagged(const char *context, const char *key);

// The tree of a panel.
QTreeWidget *treeOf(const QWidget &panel);
// The top-level rows' names, in tree order.
QStringList topLevelNames(const QTreeWidget &tree);
// The top-level row with this name, or null.
QTreeWidgetItem *topLevelRow(const QTreeWidget &tree, const QString &name);
// The value of each child row of `row` by name.
QMap<QString, QString> childValues(const QTreeWidgetItem &row);

// Every test starts from the sample model with no fault installed.
class PanelTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};
