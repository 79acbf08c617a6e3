/*
 * Checks the materials panel against the builders. A selection shows one bold top-level group with
 * child rows for each material the builder gives the first object. Objects with different
 * materials empty this panel while the parameters panel still shows rows. Adding a second object
 * with the same material keeps the same child captions under the group.
 */
#include "PanelTestHost.h"

#include <ObjectMaterialsView.h>
#include <ObjectParametersView.h>
#include <ObjectPropertyViewBuilderFactory.h>

#include <HostApplication.h>

#include <QTreeWidget>

#include <vector>

namespace {

using PropertyView::ObjectMaterialsView;

// The material names the builder gives for the object.
QStringList materialsOf(TolvoObjectId id)
{
    const Tolvo::IModelObjectPtr object =
        hostApplication()->GetProject()->GetModel()->GetObjects()->GetById(id);
    QStringList names;
    for (const auto &material : PropertyBuilder::ObjectPropertyViewBuilderFactory()
                                    .createBuilder(object)
                                    ->materialProperties(object))
        names.append(material.first);
    // Both sides are sorted, so the comparison ignores the order of the builder's map and of the
    // tree.
    names.sort();
    return names;
}

QStringList sortedTopLevelNames(const QWidget &panel)
{
    QStringList names = topLevelNames(*treeOf(panel));
    names.sort();
    return names;
}

class ObjectMaterialsViewTest : public PanelTest
{
protected:
    ObjectMaterialsView panel;
};

TEST_F(ObjectMaterialsViewTest, ShowsOneBoldGroupPerMaterial)
{
    const std::vector<std::vector<TolvoObjectId>> selections{{101}, {101, 102}, {301, 302}};
    for (const std::vector<TolvoObjectId> &selection : selections) {
        panel.setObjects(selection);
        // Only the first object is asked, since each selection here is expected to show its
        // materials.
        const QStringList expected = materialsOf(selection.front());
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(sortedTopLevelNames(panel), expected) << selection.front();
        const QTreeWidget &tree = *treeOf(panel);
        for (int row = 0; row < tree.topLevelItemCount(); ++row) {
            EXPECT_TRUE(tree.topLevelItem(row)->font(0).bold());
            EXPECT_GT(tree.topLevelItem(row)->childCount(), 0);
        }
    }
}

TEST_F(ObjectMaterialsViewTest, DifferentMaterialsEmptyOnlyTheMaterialsPanel)
{
    ASSERT_NE(materialsOf(101), materialsOf(105));
    PropertyView::ObjectParametersView parameters;

    panel.setObjects({101, 105});
    parameters.setObjects({101, 105});

    EXPECT_EQ(treeOf(panel)->topLevelItemCount(), 0);
    EXPECT_GT(treeOf(parameters)->topLevelItemCount(), 0);
}

TEST_F(ObjectMaterialsViewTest, MaterialRowsFoldAcrossObjects)
{
    panel.setObjects({101});
    const QTreeWidget &tree = *treeOf(panel);
    const QString material = tree.topLevelItem(0)->text(0);
    const QMap<QString, QString> one = childValues(*tree.topLevelItem(0));

    panel.setObjects({101, 102});
    const QTreeWidgetItem *const folded = topLevelRow(tree, material);
    ASSERT_NE(folded, nullptr);
    // Only captions are compared: once two objects are folded, values may turn into the
    // multi-value marker.
    EXPECT_EQ(childValues(*folded).keys(), one.keys());
}

} // namespace
