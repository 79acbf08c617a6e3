/*
 * Checks how QtTreePropertyBrowser mirrors its property managers in its inner QTreeWidget. It
 * covers header texts from the translate callback, resize modes, header and alternating rows,
 * splitter width, group and value row styling, the selected signal, selection colours and
 * line-edit editors. The fixture builds one bold group holding two string properties whose manager
 * gets a read-only QLineEditFactory; a second string manager gets an editable factory for tests
 * that add their own top-level row. Tests reach the view through tree(), and several show the
 * browser and grab its viewport to compare pixel colours.
 */
#include <QtBrowserItem.h>
#include <QtGroupPropertyManager.h>
#include <QtLineEditFactory.h>
#include <QtProperty.h>
#include <QtStringPropertyManager.h>
#include <QtTreePropertyBrowser.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Expected text colour of value rows; in hex it is 6D6D6D, the colour the read-only editor's style
// sheet is checked for.
const QColor grey(109, 109, 109);

// Translate callback given to the browser: it joins context and text with a colon, so the header
// test can see that both arguments reached it.
QString tagged(const char *context, const char *text)
{
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(context), QString::fromUtf8(text));
}

// A browser with one bold group of two texts, as the property panels fill it.
class QtTreePropertyBrowserTest : public testing::Test
{
protected:
    // Factories are registered before any property exists, and both sub-properties are attached
    // before the group is added, so groupItem is the browser's only top-level item. The bool of
    // QtLineEditFactory gives read-only editors for true and editable ones for false, as the
    // editor tests confirm.
    QtTreePropertyBrowserTest()
    {
        browser.setFactoryForManager(&texts, new QtLineEditFactory(&browser, true));
        browser.setFactoryForManager(&editableTexts, new QtLineEditFactory(&browser, false));
        group = groups.addProperty(QStringLiteral("Group"));
        group->setBold(true);
        name = addText(QStringLiteral("Name"), QStringLiteral("Wall"));
        mark = addText(QStringLiteral("Mark"), QStringLiteral("W-1"));
        groupItem = browser.addProperty(group);
    }

    // The id is the caption plus "Id", so "Mark" gets "MarkId", which the selection test reads
    // back. group must already be set before this is called.
    QtProperty *addText(const QString &caption, const QString &value)
    {
        QtProperty *const property = texts.addProperty(caption);
        texts.setValue(property, value);
        property->setPropertyId(caption + QStringLiteral("Id"));
        group->addSubProperty(property);
        return property;
    }

    // The first QTreeWidget among the browser's descendants, which every test treats as the
    // browser's view.
    QTreeWidget *tree() const { return browser.findChild<QTreeWidget *>(); }
    // Valid only while the group is still in the browser; after the managers are cleared there is
    // no such row.
    QTreeWidgetItem *groupRow() const { return tree()->topLevelItem(0); }

    // Makes the row's value current, which opens its editor, and gives the editor.
    QLineEdit *openEditor(QTreeWidgetItem *row) const
    {
        // Column 1 holds the values; making it current opens the editor, and findChild then gives
        // the first QLineEdit under the tree, or null if none opened.
        tree()->setCurrentItem(row, 1);
        return tree()->findChild<QLineEdit *>();
    }

    // Built with the tagged callback; a separate test shows that an empty callback throws on
    // construction.
    QtTreePropertyBrowser browser{tagged};
    QtGroupPropertyManager groups;
    QtStringPropertyManager texts;
    QtStringPropertyManager editableTexts;
    // Owned by groups; set in the constructor before addText runs, because addText attaches to it.
    QtProperty *group = nullptr;
    QtProperty *name = nullptr;
    QtProperty *mark = nullptr;
    // Browser item of the group; the focus test compares the selected signal's argument against
    // it.
    QtBrowserItem *groupItem = nullptr;
};

TEST_F(QtTreePropertyBrowserTest, HeaderTextsComeFromTheCallback)
{
    const QTreeWidgetItem *const header = tree()->headerItem();
    EXPECT_EQ(header->text(0), QStringLiteral("QtTreePropertyBrowser:Property"));
    EXPECT_EQ(header->text(1), QStringLiteral("QtTreePropertyBrowser:Value"));
}

// Checks the defaults a fresh browser has, both on the browser and on the inner tree.
TEST_F(QtTreePropertyBrowserTest, ByDefaultColumnsStretchUnderAVisibleHeaderWithAlternatingRows)
{
    EXPECT_EQ(browser.resizeMode(), QtTreePropertyBrowser::Stretch);
    EXPECT_EQ(tree()->header()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(tree()->header()->sectionResizeMode(1), QHeaderView::Stretch);
    EXPECT_TRUE(browser.isHeaderVisible());
    EXPECT_FALSE(tree()->isHeaderHidden());
    EXPECT_TRUE(browser.alternatingRowColors());
    EXPECT_TRUE(tree()->alternatingRowColors());
}

TEST_F(QtTreePropertyBrowserTest, ResizeModeReachesBothHeaderSections)
{
    // Each browser mode is paired with the header mode it must set on both columns. Stretch comes
    // last, so the browser ends in its default mode.
    const std::pair<QtTreePropertyBrowser::ResizeMode, QHeaderView::ResizeMode> cases[] = {
        {QtTreePropertyBrowser::Interactive, QHeaderView::Interactive},
        {QtTreePropertyBrowser::Fixed, QHeaderView::Fixed},
        {QtTreePropertyBrowser::ResizeToContents, QHeaderView::ResizeToContents},
        {QtTreePropertyBrowser::Stretch, QHeaderView::Stretch},
    };
    for (const auto &[mode, headerMode] : cases) {
        browser.setResizeMode(mode);
        EXPECT_EQ(browser.resizeMode(), mode);
        EXPECT_EQ(tree()->header()->sectionResizeMode(0), headerMode) << mode;
        EXPECT_EQ(tree()->header()->sectionResizeMode(1), headerMode) << mode;
    }
}

TEST_F(QtTreePropertyBrowserTest, HeaderAndAlternatingRowsCanBeSwitchedOffAndOn)
{
    browser.setHeaderVisible(false);
    browser.setAlternatingRowColors(false);
    EXPECT_FALSE(browser.isHeaderVisible());
    EXPECT_TRUE(tree()->isHeaderHidden());
    EXPECT_FALSE(browser.alternatingRowColors());
    EXPECT_FALSE(tree()->alternatingRowColors());

    browser.setHeaderVisible(true);
    browser.setAlternatingRowColors(true);
    EXPECT_TRUE(browser.isHeaderVisible());
    EXPECT_FALSE(tree()->isHeaderHidden());
    EXPECT_TRUE(browser.alternatingRowColors());
    EXPECT_TRUE(tree()->alternatingRowColors());
}

// Set before the browser is shown, as the main window does; showing and resizing it must keep
// the name column's width and give the rest to the values.
TEST_F(QtTreePropertyBrowserTest, SplitterPositionIsTheNameColumnsWidthAndSurvivesShowing)
{
    // In the default Stretch mode both sections share the width, so a fixed name column of 150
    // needs Interactive.
    browser.setResizeMode(QtTreePropertyBrowser::Interactive);
    browser.setSplitterPosition(150);
    EXPECT_EQ(browser.splitterPosition(), 150);

    // Resizing both before and after showing makes the header lay out twice; the position must
    // hold each time. At a width of 500, the value column starts at x 150 and fills the rest of
    // the viewport.
    browser.resize(400, 200);
    browser.show();
    QCoreApplication::processEvents();
    browser.resize(500, 200);
    QCoreApplication::processEvents();

    const QHeaderView *const header = tree()->header();
    EXPECT_EQ(browser.splitterPosition(), 150);
    EXPECT_EQ(header->sectionSize(0), 150);
    EXPECT_EQ(header->sectionPosition(1), 150);
    EXPECT_EQ(header->sectionSize(1), tree()->viewport()->width() - 150);
}

TEST(QtTreePropertyBrowserConstruction, EmptyCallbackThrows)
{
    // Translate is a std::function; constructing with an empty one calls it, which throws
    // std::bad_function_call.
    EXPECT_THROW(QtTreePropertyBrowser{QtTreePropertyBrowser::Translate{}}, std::bad_function_call);
}

TEST_F(QtTreePropertyBrowserTest, BoldGroupAndGreyValueRows)
{
    // The group is the single top-level row, and its two sub-properties are its children in the
    // order they were added.
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    QTreeWidgetItem *const row = groupRow();
    EXPECT_EQ(row->text(0), QStringLiteral("Group"));
    EXPECT_TRUE(row->text(1).isEmpty());
    // A group row is expanded, bold in both columns and not grey, and its first column spans the
    // value column, which has no text.
    EXPECT_TRUE(row->isExpanded());
    EXPECT_TRUE(row->font(0).bold());
    EXPECT_TRUE(row->font(1).bold());
    EXPECT_NE(row->foreground(0).color(), grey);
    EXPECT_TRUE(row->isFirstColumnSpanned());

    ASSERT_EQ(row->childCount(), 2);
    for (int child = 0; child < 2; ++child) {
        const QTreeWidgetItem *const valueRow = row->child(child);
        EXPECT_FALSE(valueRow->isFirstColumnSpanned());
        // Each value row's tooltips equal its texts, and it is plain and grey in both columns.
        EXPECT_EQ(valueRow->toolTip(0), valueRow->text(0));
        EXPECT_EQ(valueRow->toolTip(1), valueRow->text(1));
        EXPECT_FALSE(valueRow->font(0).bold());
        EXPECT_FALSE(valueRow->font(1).bold());
        EXPECT_EQ(valueRow->foreground(0).color(), grey);
        EXPECT_EQ(valueRow->foreground(1).color(), grey);
    }
    EXPECT_EQ(row->child(0)->text(0), QStringLiteral("Name"));
    EXPECT_EQ(row->child(0)->text(1), QStringLiteral("Wall"));
    EXPECT_EQ(row->child(1)->text(0), QStringLiteral("Mark"));
}

TEST_F(QtTreePropertyBrowserTest, RowsFollowTheManagers)
{
    // A value changed in the manager reaches the row without any call on the browser.
    texts.setValue(name, QStringLiteral("Slab"));
    EXPECT_EQ(groupRow()->child(0)->text(1), QStringLiteral("Slab"));

    QtProperty *const first = texts.addProperty(QStringLiteral("First"));
    // Inserting with nullptr as the anchor puts the new property first, so there are 3 rows, child
    // 0 is "First", and the group's browser item gains a child too.
    group->insertSubProperty(first, nullptr);
    ASSERT_EQ(groupRow()->childCount(), 3);
    EXPECT_EQ(groupRow()->child(0)->text(0), QStringLiteral("First"));
    EXPECT_EQ(groupItem->children().size(), 3);

    // Removing a sub-property drops both its row and its browser items.
    group->removeSubProperty(mark);
    EXPECT_EQ(groupRow()->childCount(), 2);
    EXPECT_TRUE(browser.items(mark).isEmpty());

    // Clearing texts empties the group row; clearing groups then removes the group row and leaves
    // the browser with no properties or items.
    texts.clear();
    EXPECT_EQ(groupRow()->childCount(), 0);
    groups.clear();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(browser.properties().isEmpty());
    EXPECT_TRUE(browser.topLevelItems().isEmpty());
}

TEST_F(QtTreePropertyBrowserTest, SelectingAnExistingItemEmitsSelected)
{
    QSignalSpy selected(&browser, &QtTreePropertyBrowser::selected);

    // A current-row change made on the view emits selected once, carrying the row's browser item,
    // whose property keeps the id set by addText.
    tree()->setCurrentItem(groupRow()->child(1));
    ASSERT_EQ(selected.count(), 1);
    auto *const item = selected.last().at(0).value<QtBrowserItem *>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property(), mark);
    EXPECT_EQ(item->property()->propertyId(), QStringLiteral("MarkId"));
    EXPECT_EQ(browser.currentItem(), item);

    // Clearing the current row emits nothing, yet currentItem becomes null.
    tree()->setCurrentItem(nullptr);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(browser.currentItem(), nullptr);

    // Setting the current item through the browser moves the view's row and emits selected as
    // well, so the count reaches 2.
    browser.setCurrentItem(browser.items(name).first());
    EXPECT_EQ(tree()->currentItem(), groupRow()->child(0));
    EXPECT_EQ(selected.count(), 2);
}

// The current row is the user's choice: focus arriving with the window's activation or by the
// keyboard makes none current, a key moved to in the focused tree does.
TEST_F(QtTreePropertyBrowserTest, FocusArrivingAloneSelectsNothing)
{
    QSignalSpy selected(&browser, &QtTreePropertyBrowser::selected);
    browser.show();
    browser.activateWindow();
    // The window must really be active before the focus reasons are tried.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&browser));
    // For each reason, the tree drops focus and then takes it again; none of these may make a row
    // current.
    for (const Qt::FocusReason reason :
         {Qt::ActiveWindowFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason}) {
        tree()->clearFocus();
        tree()->setFocus(reason);
        ASSERT_TRUE(tree()->hasFocus());
        EXPECT_EQ(tree()->currentItem(), nullptr) << reason;
    }
    EXPECT_EQ(selected.count(), 0);

    // Down in the focused tree with no current row moves to the group row, so selected carries
    // groupItem.
    QTest::keyClick(tree(), Qt::Key_Down);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.last().at(0).value<QtBrowserItem *>(), groupItem);
}

TEST_F(QtTreePropertyBrowserTest, SelectedRowOfAnInactiveWindowIsRed)
{
    // Shown but never activated, the browser stays an inactive window.
    browser.resize(300, 200);
    browser.show();
    ASSERT_FALSE(browser.isActiveWindow());
    QTreeWidgetItem *const row = groupRow()->child(0);
    tree()->setCurrentItem(row, 0);
    ASSERT_TRUE(row->isSelected());

    // Grabbing the viewport paints the tree at once, in its present selection state.
    const QImage image = tree()->viewport()->grab().toImage();
    // At the row's end, past its texts.
    const auto background = [&image, this](QTreeWidgetItem *item) {
        const QRect rect = tree()->visualItemRect(item);
        // The sample point is 4 pixels inside the row's right edge, past the texts, where only the
        // background shows.
        return image.pixelColor(rect.right() - 4, rect.center().y());
    };
    EXPECT_EQ(background(row), QColor(Qt::red));
    // The unselected sibling must not be red, which shows the colour belongs to the selection.
    EXPECT_NE(background(groupRow()->child(1)), QColor(Qt::red));
}

// One case of the selection colour test: the style sheet, the window that is active, the tree's
// focus, and the expected colour.
struct SelectionCase
{
    // A style sheet of the window around the browser, as the main window has one.
    const char *windowStyleSheet;
    // True activates the browser; false activates a separate window, leaving the browser inactive.
    bool active;
    // Whether the tree has keyboard focus when the image is grabbed.
    bool focused;
    // The colour of the selected row; empty where only its sameness is checked.
    const char *colour;
};

// The branch area left of a sub-property's cells is part of its row, whichever style sheet
// colours the cells.
TEST_F(QtTreePropertyBrowserTest, SelectedRowIsOneColourFromBranchAreaToRowEnd)
{
    // The palette's active highlight, accepted as well as red when a case gives no exact colour.
    const QString highlight = tree()->palette().color(QPalette::Active, QPalette::Highlight).name();
    // A selected-item rule like the surrounding window's. Only the active, focused case expects
    // its colour; the inactive cases still expect red.
    const char *const mainWindowSheet = "QTreeView::item:selected{background:#cfe0f3;}";
    // Active but unfocused rows may paint either the highlight or red, so those cases check only
    // that the branch area and the cells match.
    const SelectionCase cases[] = {
        {"", false, false, "#ff0000"},
        {"", true, false, ""},
        {"", true, true, ""},
        {mainWindowSheet, false, false, "#ff0000"},
        {mainWindowSheet, true, false, ""},
        {mainWindowSheet, true, true, "#cfe0f3"},
    };
    // Activating this window instead of the browser makes the browser inactive for the inactive
    // cases.
    QWidget otherWindow;
    browser.resize(300, 200);
    browser.show();
    for (const SelectionCase &selection : cases) {
        const std::string name = std::string(selection.windowStyleSheet) +
                                 (selection.active ? " active" : " inactive") +
                                 (selection.focused ? " focused" : "");
        browser.setStyleSheet(QString::fromLatin1(selection.windowStyleSheet));
        // The cast gives both branches of the conditional the same type, QWidget&.
        QWidget &window = selection.active ? static_cast<QWidget &>(browser) : otherWindow;
        window.show();
        window.activateWindow();
        // The window is both activated and set as the active window, then waited for, so the
        // active state has settled before the grab; the next assert checks it matches the case.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << name;
        ASSERT_EQ(browser.isActiveWindow(), selection.active) << name;
        QTreeWidgetItem *const row = groupRow()->child(0);
        tree()->setCurrentItem(row, 0);
        if (selection.focused)
            tree()->setFocus();
        else
            tree()->clearFocus();
        ASSERT_TRUE(row->isSelected()) << name;
        ASSERT_EQ(tree()->hasFocus(), selection.focused) << name;

        const QImage image = tree()->viewport()->grab().toImage();
        const QRect rect = tree()->visualItemRect(row);
        // The row must start more than 8 pixels in, leaving room for the branch area; half of
        // rect.left() lands inside that area. A row starting at x 20 is sampled at x 10.
        ASSERT_GT(rect.left(), 8);
        const QString branchArea = image.pixelColor(rect.left() / 2, rect.center().y()).name();
        const QString cells = image.pixelColor(rect.right() - 4, rect.center().y()).name();
        EXPECT_EQ(branchArea, cells) << name;
        // A non-empty colour is compared exactly; otherwise either the highlight or red passes.
        if (*selection.colour)
            EXPECT_EQ(cells, QString::fromLatin1(selection.colour)) << name;
        else
            EXPECT_TRUE(cells == highlight || cells == QStringLiteral("#ff0000")) << name;
    }
}

// The selected group row's branch area keeps its arrow on the selection's colour.
TEST_F(QtTreePropertyBrowserTest, SelectedGroupRowKeepsItsArrow)
{
    browser.resize(300, 200);
    browser.show();
    // The group row is made current and focus is then cleared, so the row paints in its unfocused
    // selection colour, read at the row's right end.
    tree()->setCurrentItem(groupRow(), 0);
    tree()->clearFocus();
    const QImage image = tree()->viewport()->grab().toImage();
    const QRect rect = tree()->visualItemRect(groupRow());
    // The branch area is the strip from x 0, one indentation wide and as tall as the row, where
    // the expand arrow is drawn.
    const QRect branchArea(0, rect.top(), tree()->indentation(), rect.height());
    const QColor selection = image.pixelColor(rect.right() - 4, rect.center().y());
    // Counting the pixels that differ from the selection colour measures the arrow. More than 5
    // shows an arrow is drawn; fewer than half the strip shows the strip's background is still the
    // selection colour.
    int arrowPixels = 0;
    for (int x = branchArea.left(); x <= branchArea.right(); ++x) {
        for (int y = branchArea.top(); y <= branchArea.bottom(); ++y)
            arrowPixels += image.pixelColor(x, y) != selection ? 1 : 0;
    }
    // Pixel x 1 at mid-height is background beside the arrow and must be the selection colour.
    EXPECT_EQ(image.pixelColor(1, rect.center().y()), selection);
    EXPECT_GT(arrowPixels, 5);
    EXPECT_LT(arrowPixels, branchArea.width() * branchArea.height() / 2);
}

TEST_F(QtTreePropertyBrowserTest, RemovingTheCurrentRowSelectsNothingElse)
{
    // The row is made current before the spy exists, so only signals caused by the removal are
    // counted.
    tree()->setCurrentItem(groupRow()->child(0));
    QSignalSpy selected(&browser, &QtTreePropertyBrowser::selected);
    // Clearing texts removes the current row; no neighbouring row may become current or be
    // announced.
    texts.clear();
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(browser.currentItem(), nullptr);
}

TEST_F(QtTreePropertyBrowserTest, ReadOnlyLineEditShowsTheValueAndTakesNoInput)
{
    browser.show();
    // Name belongs to texts, whose factory from the fixture is read-only.
    QLineEdit *const editor = openEditor(groupRow()->child(0));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->text(), QStringLiteral("Wall"));
    EXPECT_TRUE(editor->styleSheet().contains(QStringLiteral("color:#6D6D6D;")));

    // Typing and Return in a read-only editor change neither the manager's value nor the row's
    // text.
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(texts.value(name), QStringLiteral("Wall"));
    EXPECT_EQ(groupRow()->child(0)->text(1), QStringLiteral("Wall"));
}

TEST_F(QtTreePropertyBrowserTest, EditableLineEditCommitsWhenEditingFinishes)
{
    // Comment belongs to editableTexts, whose factory is editable, and it becomes the second
    // top-level row, after the group.
    QtProperty *const comment = editableTexts.addProperty(QStringLiteral("Comment"));
    browser.addProperty(comment);
    browser.show();
    QTreeWidgetItem *const row = tree()->topLevelItem(1);
    QLineEdit *const editor = openEditor(row);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_TRUE(editor->styleSheet().contains(QStringLiteral("color:black;")));

    // Typing alone commits nothing; the manager stays empty until Return finishes the editing.
    QTest::keyClicks(editor, QStringLiteral("abc"));
    EXPECT_TRUE(editableTexts.value(comment).isEmpty());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editableTexts.value(comment), QStringLiteral("abc"));
    EXPECT_EQ(row->text(1), QStringLiteral("abc"));
}

// Else finishing the edit would write the editor's old text over the program's.
TEST_F(QtTreePropertyBrowserTest, OpenLineEditFollowsItsProperty)
{
    QtProperty *const comment = editableTexts.addProperty(QStringLiteral("Comment"));
    browser.addProperty(comment);
    browser.show();
    QLineEdit *const editor = openEditor(tree()->topLevelItem(1));
    ASSERT_NE(editor, nullptr);

    // A value the program sets while the editor is open is copied into it, so Return then commits
    // the same text.
    editableTexts.setValue(comment, QStringLiteral("from the program"));
    EXPECT_EQ(editor->text(), QStringLiteral("from the program"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editableTexts.value(comment), QStringLiteral("from the program"));

    // A pattern set while the editor is open reaches it too: with [a-z ]* the key 1 is rejected
    // and only x is typed, and an empty QRegExp lets 2 through again.
    editableTexts.setRegExp(comment, QRegExp(QStringLiteral("[a-z ]*")));
    QTest::keyClicks(editor, QStringLiteral("x1"));
    EXPECT_EQ(editor->text(), QStringLiteral("from the programx"));
    editableTexts.setRegExp(comment, QRegExp());
    QTest::keyClicks(editor, QStringLiteral("2"));
    EXPECT_EQ(editor->text(), QStringLiteral("from the programx2"));
}

// A view closes its editors late, after a rebuild has cleared the properties and made new ones,
// which the allocator is free to put where the old ones were: a late commit reaches neither.
TEST_F(QtTreePropertyBrowserTest, EditorOutlivingItsPropertyCommitsNothing)
{
    QtProperty *const comment = editableTexts.addProperty(QStringLiteral("Comment"));
    browser.addProperty(comment);
    QLineEdit editor;
    // A standalone editable factory with no parent, outside the browser's view, so the test
    // decides when its editor finishes; it must know the manager before createEditor.
    QtLineEditFactory factory(nullptr, false);
    factory.addPropertyManager(&editableTexts);
    // The local QLineEdit only serves as the parent of the created editor.
    QWidget *const created = factory.createEditor(comment, &editor);
    ASSERT_NE(created, nullptr);
    // Clearing removes Comment, and the replacement may take its address, which is the case this
    // test covers.
    editableTexts.clear();
    QtProperty *const replacement = editableTexts.addProperty(QStringLiteral("Comment"));
    editableTexts.setValue(replacement, QStringLiteral("kept"));

    auto *const lineEdit = qobject_cast<QLineEdit *>(created);
    lineEdit->setText(QStringLiteral("late"));
    // Emitting editingFinished directly acts as the view's late close of the editor.
    emit lineEdit->editingFinished();

    // The manager must still hold only the replacement, with its value unchanged.
    EXPECT_EQ(editableTexts.properties(), QSet<QtProperty *>{replacement});
    EXPECT_EQ(editableTexts.value(replacement), QStringLiteral("kept"));
}

} // namespace
