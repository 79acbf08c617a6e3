/*
 * Checks the object parameters panel. It covers which group rows a selection shows and their
 * style, and how several objects fold into one row per caption. It covers when the panel stays
 * empty and what it logs, flat mode, read-only values and the signal for a selected row. Last,
 * rebuilding hundreds of times must leave the heap where it was. propertyOf maps a tree row back
 * to its QtProperty by caption. The heap count comes from the sanitizer, or from glibc's mallinfo2
 * with the per-thread cache off.
 */
#include "LogCapture.h"
#include "PanelTestHost.h"

#include <ObjectMaterialsView.h>
#include <ObjectParametersView.h>
#include <QtBrowserItem.h>
#include <QtProperty.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUuid>

#include <boost/optional.hpp>

#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under either sanitizer the runtime replaces the allocator, so the heap is counted through the
// sanitizer's own interface.
#define SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SANITIZER_HEAP 1
#endif
#endif

#ifdef SANITIZER_HEAP
// The sanitizer runtime's count of the bytes the program holds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using PropertyView::ObjectParametersView;

const QString parametersTitle = tagged("propertyView", "Object parameters");
const QString calculatedTitle = tagged("propertyView", "Calculated characteristics");
const QString propertiesTitle = tagged("propertyView", "Object properties");
const QString reinforcementTitle = tagged("propertyView", "reinforcementsCategory");
const QString countCaption = QString::fromUtf8("Количество выбранных объектов");
const QString markCaption = QString::fromUtf8("Марка");
const QString multipleValues = QString::fromUtf8("несколько значений");

class ObjectParametersViewTest : public PanelTest
{
protected:
    QTreeWidget &tree() const { return *treeOf(panel); }
    // A missing group records a failure and gives the invisible root instead of null, so the
    // calling test continues and its later checks fail on the root's children.
    QTreeWidgetItem &group(const QString &title) const
    {
        QTreeWidgetItem *const row = topLevelRow(tree(), title);
        EXPECT_NE(row, nullptr) << title.toStdString();
        return row ? *row : *tree().invisibleRootItem();
    }
    // The property shown in the row, as the main window reads it.
    QtProperty *propertyOf(const QTreeWidgetItem *row) const
    {
        for (QtBrowserItem *const top : panel.topLevelItems()) {
            if (top->property()->propertyName() == row->text(0))
                return top->property();
            for (QtBrowserItem *const child : top->children()) {
                if (child->property()->propertyName() == row->text(0))
                    return child->property();
            }
        }
        return nullptr;
    }

    ObjectParametersView panel;
};

TEST_F(ObjectParametersViewTest, OneWallShowsItsRowsUnderBoldGroups)
{
    panel.setObjects({101});

    QStringList titles = topLevelNames(tree());
    titles.sort();
    QStringList expectedTitles{parametersTitle, calculatedTitle, reinforcementTitle};
    expectedTitles.sort();
    EXPECT_EQ(titles, expectedTitles) << "the empty group is never shown";

    const QMap<QString, QString> parameters = childValues(group(parametersTitle));
    EXPECT_EQ(parameters.value(tagged("property", "name")),
              QString::fromUtf8("Стена наружная 1.1"));
    EXPECT_EQ(parameters.value(markCaption), QString::fromUtf8("СН-1"));

    const QMap<QString, QString> calculated = childValues(group(calculatedTitle));
    EXPECT_EQ(calculated.value(tagged("property", "thickness")), QStringLiteral("0.64"));
    EXPECT_EQ(calculated.value(tagged("property", "length")), QStringLiteral("12"));
    EXPECT_EQ(calculated.value(tagged("property", "netVolume")), QStringLiteral("20.736"));
    EXPECT_EQ(calculated.value(countCaption), QStringLiteral("1"));

    for (int row = 0; row < tree().topLevelItemCount(); ++row) {
        const QTreeWidgetItem *const groupRow = tree().topLevelItem(row);
        EXPECT_TRUE(groupRow->font(0).bold());
        // Rows within a group come in caption order.
        QStringList captions;
        for (int child = 0; child < groupRow->childCount(); ++child) {
            captions.append(groupRow->child(child)->text(0));
            EXPECT_FALSE(groupRow->child(child)->font(0).bold());
            EXPECT_EQ(groupRow->child(child)->foreground(1).color(), QColor(109, 109, 109));
        }
        QStringList sorted = captions;
        sorted.sort();
        EXPECT_EQ(captions, sorted);
    }
}

TEST_F(ObjectParametersViewTest, RowsCarryTheirIds)
{
    panel.setObjects({101});
    const QTreeWidgetItem &calculated = group(calculatedTitle);
    const std::vector<std::pair<QString, QString>> captionsAndIds{
        {tagged("property", "thickness"), QStringLiteral("NominalThickness")},
        {countCaption, QStringLiteral("ElementsNumber")}};
    // Each listed caption's row must carry its property id, which differs from the caption.
    for (const auto &[caption, id] : captionsAndIds) {
        for (int child = 0; child < calculated.childCount(); ++child) {
            if (calculated.child(child)->text(0) == caption) {
                const QtProperty *const property = propertyOf(calculated.child(child));
                ASSERT_NE(property, nullptr);
                EXPECT_EQ(property->propertyId(), id);
            }
        }
    }
}

TEST_F(ObjectParametersViewTest, TwoWallsFoldIntoOneRowPerCaption)
{
    // Walls 101 and 102 differ in name, so the name row shows the multi-value marker. Their shared
    // material and thickness stay as they are, and the count row reads 2.
    panel.setObjects({101, 102});

    const QMap<QString, QString> parameters = childValues(group(parametersTitle));
    EXPECT_EQ(parameters.value(tagged("property", "name")), multipleValues);
    EXPECT_EQ(parameters.value(tagged("property", "material")),
              QString::fromUtf8("Стена наружная 640 с утеплителем"));
    const QMap<QString, QString> calculated = childValues(group(calculatedTitle));
    EXPECT_EQ(calculated.value(tagged("property", "thickness")), QStringLiteral("0.64"));
    EXPECT_EQ(calculated.value(countCaption), QStringLiteral("2"));
    // childValues is keyed by caption, so equal sizes mean no caption appears twice in the group.
    EXPECT_EQ(group(calculatedTitle).childCount(), calculated.size());
}

TEST_F(ObjectParametersViewTest, SelectionsWithoutObjectsOfOneTypeLeaveBothPanelsEmpty)
{
    // The selections are empty, an unknown id alone, and a wall with object 601 in either order.
    // Each must clear both panels and log the debug line once per panel.
    const std::vector<std::vector<TolvoObjectId>> selections{{}, {9999}, {101, 601}, {601, 101}};
    for (const std::vector<TolvoObjectId> &selection : selections) {
        // Both panels are filled first, so emptying them can be seen.
        panel.setObjects({101});
        PropertyView::ObjectMaterialsView materials;
        materials.setObjects({101});
        ASSERT_GT(tree().topLevelItemCount(), 0);

        const LogCapture log;
        panel.setObjects(selection);
        materials.setObjects(selection);
        EXPECT_EQ(tree().topLevelItemCount(), 0) << selection.size();
        EXPECT_EQ(treeOf(materials)->topLevelItemCount(), 0) << selection.size();
        EXPECT_EQ(log.texts(QtDebugMsg),
                  (QStringList{QStringLiteral("Objects with different type selected"),
                               QStringLiteral("Objects with different type selected")}));
    }
}

TEST_F(ObjectParametersViewTest, SelectedIdsWithoutObjectAreLeftOut)
{
    // 9999 matches no object and is dropped, so two objects are counted.
    panel.setObjects({9999, 101, 102});
    EXPECT_EQ(childValues(group(calculatedTitle)).value(countCaption), QStringLiteral("2"));
}

TEST_F(ObjectParametersViewTest, FlatModeShowsEveryCaptionOnceInCaptionOrder)
{
    panel.setObjects({101});
    const int groupedRows = group(parametersTitle).childCount() +
                            group(calculatedTitle).childCount() +
                            group(reinforcementTitle).childCount();

    panel.setViewMode(1);

    QStringList names = topLevelNames(tree());
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);
    // removeDuplicates returns how many it removed, so 0 means each caption appears once. The size
    // check then ties the flat rows to the three groups' children.
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(names.size(), groupedRows);
    EXPECT_FALSE(names.contains(parametersTitle));
    for (int row = 0; row < tree().topLevelItemCount(); ++row) {
        EXPECT_EQ(tree().topLevelItem(row)->childCount(), 0);
        EXPECT_FALSE(tree().topLevelItem(row)->font(0).bold());
    }
    EXPECT_EQ(topLevelRow(tree(), countCaption)->text(1), QStringLiteral("1"));
}

TEST_F(ObjectParametersViewTest, SwitchingTheViewModeReadsTheHostAgain)
{
    panel.setObjects({101});
    // The model changes after the first read, so the mode switch must rebuild from the host rather
    // than from the rows it already holds.
    panelTestHost().model()->writeObject(
        101, [](Host::ObjectData *object) { object->name = QStringLiteral("Renamed"); });
    panel.setViewMode(1);
    EXPECT_EQ(topLevelRow(tree(), tagged("property", "name"))->text(1), QStringLiteral("Renamed"));
}

TEST_F(ObjectParametersViewTest, ObjectTypeWithoutBuilderLeavesThePanelEmpty)
{
    // A freshly created type matches no builder.
    panelTestHost().model()->writeObject(
        101, [](Host::ObjectData *object) { object->type = QUuid::createUuid(); });
    const LogCapture log;
    panel.setObjects({101});
    EXPECT_EQ(tree().topLevelItemCount(), 0);
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList(QStringLiteral("Unknown to \"Property Builder\" object selected")));
}

TEST_F(ObjectParametersViewTest, FailingHostLeavesThePanelEmpty)
{
    panel.setObjects({101});
    // Each of these calls fails every time. setObjects must absorb the failure, empty the panel
    // and log at critical level.
    for (const char *method : {"IApplication::GetProject", "IModel::GetObjects",
                               "IModelObjectCollection::GetById", "IModelObject::GetObjectType"}) {
        panelTestHost().faults().failAlways(method, E_FAIL, QStringLiteral("broken"));
        const LogCapture log;
        EXPECT_NO_THROW(panel.setObjects({101, 102})) << method;
        EXPECT_EQ(tree().topLevelItemCount(), 0) << method;
        EXPECT_FALSE(log.texts(QtCriticalMsg).isEmpty()) << method;
        // Cleared per method, so only one host call is broken at a time.
        panelTestHost().faults().clear();
    }
}

TEST_F(ObjectParametersViewTest, ValuesAreReadOnly)
{
    panel.setObjects({101});
    panel.show();
    QTreeWidgetItem &calculated = group(calculatedTitle);
    for (int child = 0; child < calculated.childCount(); ++child) {
        QTreeWidgetItem *const row = calculated.child(child);
        if (row->text(0) != tagged("property", "thickness"))
            continue;
        tree().setCurrentItem(row, 1);
        auto *const editor = tree().findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isReadOnly());
        EXPECT_EQ(editor->text(), QStringLiteral("0.64"));
        // Return commits whatever the editor holds, so both the editor and the row must still read
        // 0.64 afterwards.
        QTest::keyClicks(editor, QStringLiteral("9"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(editor->text(), QStringLiteral("0.64"));
        EXPECT_EQ(row->text(1), QStringLiteral("0.64"));
        // Ends at the first thickness row. The FAIL below runs only if there is none.
        return;
    }
    FAIL() << "no thickness row";
}

TEST_F(ObjectParametersViewTest, SelectingARowGivesItsId)
{
    panel.setObjects({101});
    QSignalSpy selected(&panel, &ObjectParametersView::selected);
    QTreeWidgetItem &parameters = group(parametersTitle);
    for (int child = 0; child < parameters.childCount(); ++child) {
        if (parameters.child(child)->text(0) == markCaption)
            tree().setCurrentItem(parameters.child(child));
    }
    // One current-item change must give exactly one selected signal.
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.last().at(0).value<QtBrowserItem *>()->property()->propertyId(),
              QStringLiteral("Mark"));
}

// The bytes the process holds on the heap; null when the allocator's count would include what it
// keeps at hand for reuse, which varies by tens of kilobytes.
boost::optional<std::size_t> heapInUse()
{
#ifdef SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    // The count is used only when GLIBC_TUNABLES sets the per-thread cache to hold no chunks.
    // Otherwise no count is given and the test skips.
    if (!qgetenv("GLIBC_TUNABLES").contains("glibc.malloc.tcache_count=0"))
        return boost::none;
    // uordblks is the bytes in chunks handed out and not yet freed.
    return mallinfo2().uordblks;
#endif
}

// The panels are rebuilt at every selection of a session that may last all day: a rebuild
// keeps nothing of the rows it replaced. The group rows, which span both columns, are those that
// could stay behind.
TEST_F(ObjectParametersViewTest, RebuildingKeepsNothingOfTheReplacedRows)
{
    if (!heapInUse())
        GTEST_SKIP() << "counts the heap only with glibc's per-thread cache off, as ctest runs "
                        "it: GLIBC_TUNABLES=glibc.malloc.tcache_count=0";
    const auto rebuild = [this](int times) {
        // Each selection comes in an event of its own, after what the last one posted.
        for (int time = 0; time < times; ++time) {
            panel.setObjects({101});
            QCoreApplication::processEvents();
        }
    };
    // Ten rebuilds come first, so allocations made only by the first rebuilds fall into the
    // baseline.
    rebuild(10);
    ASSERT_GE(tree().topLevelItemCount(), 3);
    const std::size_t afterTen = *heapInUse();

    // 990 more rebuilds against a 16 KiB allowance: keeping more than about 16 bytes per rebuild
    // (16384 / 990) would fail.
    rebuild(990);

    // Well under what the three group rows of every rebuild would keep.
    EXPECT_LE(*heapInUse(), afterTen + 16 * 1024);
}

} // namespace
