#include "PanelTestHost.h"

#include <ObjectPropertyView.h>
#include <QtBrowserItem.h>
#include <QtProperty.h>

#include <QTreeWidget>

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
    EXPECT_TRUE(nameId == QStringLiteral("Name") || nameId == QStringLiteral("OtherName"));
    EXPECT_EQ(topLevelRow(tree, QStringLiteral("Width"))->text(1), QStringLiteral("2.5"));
}

TEST_F(ObjectPropertyViewTest, RebuildReplacesTheRows)
{
    panel.setViewMode(1);
    panel.setViewMode(0);
    panel.setViewMode(0);
    EXPECT_EQ(treeOf(panel)->topLevelItemCount(), 2);
    EXPECT_EQ(panel.properties().size(), 2);
}

} // namespace
