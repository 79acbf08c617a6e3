/*
 * Tests how ObjectPropertyView turns groups of PropertyRecord rows into browser properties, using
 * FixedGroupsView, whose buildProperties returns the same fixed groups whatever objects are set.
 * The fixture's groups hold duplicate captions, a tiny negative value, an integer count and an
 * empty group. With these the tests show de-duplication by caption, number formatting, and that an
 * empty group gets no row. View mode 1 flattens all groups into one caption list and mode 0 shows
 * them grouped. One test compares rendered pixels to check that flat captions line up with the
 * header text.
 */
#include "PanelTestHost.h"

#include <ObjectPropertyView.h>
#include <QtBrowserItem.h>
#include <QtProperty.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>

#include <optional>

namespace {

using PropertyBuilder::PropertyRecord;

// A panel that shows fixed groups, to see how rows become properties.
class FixedGroupsView final : public PropertyView::ObjectPropertyView
{
public:
    explicit FixedGroupsView(GroupMap groups)
        : ObjectPropertyView(nullptr)
        , m_groups(std::move(groups))
    {}

protected:
    // Ignores the objects and returns a copy of the stored groups, so every rebuild gets identical
    // input.
    boost::optional<GroupMap> buildProperties(const std::vector<Tolvo::IModelObjectPtr> &) override
    {
        return m_groups;
    }

private:
    const GroupMap m_groups;
};

PropertyRecord row(const char *id, const char *caption, const QVariant &value)
{
    return {QString::fromUtf8(id), QString::fromUtf8(caption), value, QStringLiteral("m")};
}

// The id of the property shown with the caption under the top-level row (or at the top level
// when `group` is empty).
QString idOf(const PropertyView::ObjectPropertyView &panel, const QString &group,
             const QString &caption)
{
    // An empty group matches captions among top-level rows, as in flat mode; otherwise only
    // children of the top-level row named group are searched, and a null QString means no match.
    for (QtBrowserItem *const top : panel.topLevelItems()) {
        if (group.isEmpty() && top->property()->propertyName() == caption)
            return top->property()->propertyId();
        if (top->property()->propertyName() != group)
            continue;
        for (QtBrowserItem *const child : top->children()) {
            if (child->property()->propertyName() == caption)
                return child->property()->propertyId();
        }
    }
    return QString();
}

// The left edge of the first dark pixels (text) in the area of the widget's picture, in the
// coordinates of `tree`; none without any.
std::optional<int> textLeftEdge(QWidget &widget, const QRect &area, const QTreeWidget &tree)
{
    const QImage image = widget.grab().toImage();
    const QRect scanned = area.intersected(image.rect());
    // Columns are scanned left to right and each column top to bottom, so the first pixel darker
    // than lightness 160 lies in the leftmost column holding text; for an area starting at x 10
    // whose text begins at x 13, columns 10 to 12 are passed and 13 is returned, mapped into tree
    // coordinates.
    for (int x = scanned.left(); x <= scanned.right(); ++x) {
        for (int y = scanned.top(); y <= scanned.bottom(); ++y) {
            if (image.pixelColor(x, y).lightness() < 160)
                return widget.mapTo(&tree, QPoint(x, y)).x();
        }
    }
    return std::nullopt;
}

class ObjectPropertyViewTest : public PanelTest
{
protected:
    FixedGroupsView panel{PropertyBuilder::MaterialPropertyMap{
        {QStringLiteral("Sizes"),
         {row("Length", "Length", 7.0), row("Width", "Width", 2.50),
          row("Tiny", "Tiny", -0.0000001), row("Count", "Count", QVariant::fromValue<quint64>(5)),
          row("Name", "Name", QStringLiteral("first")),
          row("Name2", "Name", QStringLiteral("second"))}},
        {QStringLiteral("Other"), {row("OtherName", "Name", QStringLiteral("other"))}},
        {QStringLiteral("Empty"), {}}}};
};

TEST_F(ObjectPropertyViewTest, GroupsShowEachCaptionOnceWithTheFirstRow)
{
    // No objects are needed since buildProperties ignores them; the titles are sorted because only
    // which groups appear is checked, and Empty must get no row.
    panel.setObjects({});
    const QTreeWidget &tree = *treeOf(panel);
    QStringList titles = topLevelNames(tree);
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Other"), QStringLiteral("Sizes")}));

    const QMap<QString, QString> sizes = childValues(*topLevelRow(tree, QStringLiteral("Sizes")));
    const QMap<QString, QString> expected{{QStringLiteral("Length"), QStringLiteral("7")},
                                          {QStringLiteral("Width"), QStringLiteral("2.5")},
                                          {QStringLiteral("Tiny"), QStringLiteral("0")},
                                          {QStringLiteral("Count"), QStringLiteral("5")},
                                          {QStringLiteral("Name"), QStringLiteral("first")}};
    EXPECT_EQ(sizes, expected);
    // The child count shows the second Name row is dropped rather than just missing from the map,
    // and the id check shows the first row wins.
    EXPECT_EQ(topLevelRow(tree, QStringLiteral("Sizes"))->childCount(), expected.size());
    EXPECT_EQ(idOf(panel, QStringLiteral("Sizes"), QStringLiteral("Name")), QStringLiteral("Name"));
    EXPECT_EQ(idOf(panel, QStringLiteral("Other"), QStringLiteral("Name")),
              QStringLiteral("OtherName"));
}

TEST_F(ObjectPropertyViewTest, FlatModeShowsEachCaptionOnceAcrossGroups)
{
    panel.setViewMode(1);
    const QTreeWidget &tree = *treeOf(panel);
    EXPECT_EQ(topLevelNames(tree), (QStringList{QStringLiteral("Count"), QStringLiteral("Length"),
                                                QStringLiteral("Name"), QStringLiteral("Tiny"),
                                                QStringLiteral("Width")}));
    const QString nameId = idOf(panel, QString(), QStringLiteral("Name"));
    // Either group's Name row is accepted as the one kept by the flat merge.
    EXPECT_TRUE(nameId == QStringLiteral("Name") || nameId == QStringLiteral("OtherName"));
    EXPECT_EQ(topLevelRow(tree, QStringLiteral("Width"))->text(1), QStringLiteral("2.5"));
}

// Set up as the main window shows the parameters panel.
TEST_F(ObjectPropertyViewTest, FlatListCaptionsStartWhereTheHeaderTextStarts)
{
    panel.setResizeMode(QtTreePropertyBrowser::Interactive);
    panel.setAlternatingRowColors(false);
    panel.setSplitterPosition(150);
    panel.setViewMode(1);
    panel.resize(320, 200);
    panel.show();
    // Pending events are processed so the panel is laid out and painted before its pixels are
    // grabbed.
    QApplication::processEvents();
    const QTreeWidget &tree = *treeOf(panel);
    EXPECT_FALSE(tree.rootIsDecorated());

    QHeaderView &header = *tree.header();
    // The middle of the first section, away from the separator lines at its ends.
    const QRect headerText(header.sectionViewportPosition(0), header.height() / 4,
                           header.sectionSize(0) - 4, header.height() / 2);
    // The caption area starts at the viewport's left edge and is inset 2 pixels top and bottom and
    // 4 at the right, keeping cell grid lines out of the scan.
    const QRect firstRow = tree.visualItemRect(tree.topLevelItem(0));
    const QRect captionText(0, firstRow.top() + 2, tree.columnWidth(0) - 4, firstRow.height() - 4);
    // Both edges come back in tree coordinates, so the header's and viewport's own offsets cancel
    // out in the comparison.
    const std::optional<int> headerLeft = textLeftEdge(header, headerText, tree);
    const std::optional<int> captionLeft = textLeftEdge(*tree.viewport(), captionText, tree);
    ASSERT_TRUE(headerLeft && captionLeft);
    EXPECT_LE(std::abs(*captionLeft - *headerLeft), 3) << *captionLeft << " " << *headerLeft;

    // Groups keep the room for their arrows.
    panel.setViewMode(0);
    EXPECT_TRUE(tree.rootIsDecorated());
}

TEST_F(ObjectPropertyViewTest, RebuildReplacesTheRows)
{
    panel.setViewMode(1);
    panel.setViewMode(0);
    panel.setViewMode(0);
    // After switching modes and setting mode 0 twice, only the Sizes and Other rows remain, so
    // each rebuild replaces the previous rows rather than adding to them.
    EXPECT_EQ(treeOf(panel)->topLevelItemCount(), 2);
    EXPECT_EQ(panel.properties().size(), 2);
}

} // namespace
