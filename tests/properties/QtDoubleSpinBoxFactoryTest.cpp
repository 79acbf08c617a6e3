/*
 * Tests QtDoubleSpinBoxFactory, which makes QDoubleSpinBox editors for the properties of a
 * QtDoublePropertyManager. An editor copies the manager's range, step, decimals and value, has no
 * buttons or keyboard tracking, and is styled by whether it is read-only. A fixture binds the
 * factory into a QtTreePropertyBrowser and opens the editor by making the value cell current. It
 * checks that edits reach the manager only when editing finishes, that an open editor follows
 * later property changes, and that read-only or orphaned editors commit nothing.
 */
#include <QtDoublePropertyManager.h>
#include <QtDoubleSpinBoxFactory.h>
#include <QtProperty.h>
#include <QtTreePropertyBrowser.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The browser's translate functor returns the key text unchanged and ignores the context.
QString untranslated(const char *, const char *text)
{
    return QString::fromUtf8(text);
}

struct EditorCase
{
    bool readOnly;
    double value;
    // The decimals set on the manager.
    int decimals;
    // The decimals the editor is expected to show.
    int shownDecimals;
};

std::ostream &operator<<(std::ostream &out, const EditorCase &editorCase)
{
    return out << (editorCase.readOnly ? "read-only " : "editable ") << editorCase.value << " with "
               << editorCase.decimals << " decimals";
}

class QtDoubleSpinBoxFactoryEditorTest : public testing::TestWithParam<EditorCase>
{
};

TEST_P(QtDoubleSpinBoxFactoryEditorTest, EditorTakesTheManagersSettings)
{
    const EditorCase &editorCase = GetParam();
    QtDoublePropertyManager manager;
    QtProperty *const property = manager.addProperty(QStringLiteral("Length"));
    manager.setRange(property, -10.0, 250.0);
    manager.setSingleStep(property, 0.25);
    manager.setDecimals(property, editorCase.decimals);
    manager.setValue(property, editorCase.value);
    // A null parent, since the factory lives on the stack of the test.
    QtDoubleSpinBoxFactory factory(nullptr, editorCase.readOnly);
    factory.addPropertyManager(&manager);
    QWidget parent;

    auto *const editor = qobject_cast<QDoubleSpinBox *>(factory.createEditor(property, &parent));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parent(), &parent);
    EXPECT_EQ(editor->decimals(), editorCase.shownDecimals);
    EXPECT_EQ(editor->singleStep(), 0.25);
    EXPECT_EQ(editor->minimum(), -10.0);
    EXPECT_EQ(editor->maximum(), 250.0);
    EXPECT_EQ(editor->value(), editorCase.value);
    // With keyboard tracking off, a QDoubleSpinBox does not emit valueChanged on every typed key.
    EXPECT_FALSE(editor->keyboardTracking());
    EXPECT_EQ(editor->isReadOnly(), editorCase.readOnly);
    EXPECT_EQ(editor->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(editor->styleSheet(),
              QStringLiteral("QDoubleSpinBox{background-color:white;border:none;"
                             "selection-color:white;%1}")
                  .arg(editorCase.readOnly ? QStringLiteral("color:#a0a0a4;")
                                           : QStringLiteral("color:black;")));
}

// -7.25 at 4 decimals is 7.2500, and its two trailing zeros leave 2 decimals. 120.0 at 2 decimals
// ends in .00, so it shows 0 decimals, while the zeros of 120 stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtDoubleSpinBoxFactoryEditorTest,
    testing::Values(EditorCase{false, 2.5, 3, 3}, EditorCase{false, 3.0, 3, 3},
                    // A read-only editor leaves out the zeros that end the fraction.
                    EditorCase{true, 2.5, 3, 1}, EditorCase{true, 3.0, 3, 0},
                    EditorCase{true, 0.125, 3, 3}, EditorCase{true, -7.25, 4, 2},
                    // Zeros of the whole part are no fraction zeros.
                    EditorCase{true, 120.0, 0, 0}, EditorCase{true, 120.0, 2, 0},
                    EditorCase{true, 120.5, 2, 1}));

// A browser with one number row whose editors come from the factory, as a panel would bind it.
class QtDoubleSpinBoxFactoryTest : public testing::Test
{
protected:
    QtDoubleSpinBoxFactoryTest()
    {
        // 0.1234 has more digits than the 3 decimals shown, so the tests can tell the stored value
        // apart from the shown 0.123.
        manager.setValue(length, 0.1234);
        browser.addProperty(length);
    }

    // Shows the row with an editor of a factory of this kind, opened by making the value
    // current.
    QDoubleSpinBox *openEditor(bool readOnly)
    {
        browser.setFactoryForManager(&manager, new QtDoubleSpinBoxFactory(&browser, readOnly));
        browser.show();
        auto *const tree = browser.findChild<QTreeWidget *>();
        // Column 1 holds the value, and making that cell current opens the editor in the tree.
        tree->setCurrentItem(tree->topLevelItem(0), 1);
        return tree->findChild<QDoubleSpinBox *>();
    }

    QString rowText() const { return browser.findChild<QTreeWidget *>()->topLevelItem(0)->text(1); }

    QtTreePropertyBrowser browser{untranslated};
    QtDoublePropertyManager manager;
    // Members are built in declaration order, so this must stay below manager, which it uses.
    QtProperty *const length = manager.addProperty(QStringLiteral("Length"));
};

TEST_F(QtDoubleSpinBoxFactoryTest, ValueIsCommittedWhenEditingFinishesAndNotBefore)
{
    QDoubleSpinBox *const editor = openEditor(false);
    ASSERT_NE(editor, nullptr);
    QSignalSpy valueChanged(&manager, &QtDoublePropertyManager::valueChanged);

    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("7.25"));
    // Up adds the default step 0.001 to the typed 7.25, giving 7.251, but only in the editor so
    // far.
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(editor->value(), 7.251);
    EXPECT_EQ(valueChanged.count(), 0);
    EXPECT_EQ(manager.value(length), 0.1234);
    EXPECT_EQ(rowText(), QStringLiteral("0.123"));

    // Return finishes editing, which is the point at which the editor writes to the manager.
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(valueChanged.count(), 1);
    EXPECT_EQ(manager.value(length), 7.251);
    EXPECT_EQ(rowText(), QStringLiteral("7.251"));
}

// Passing through the editor must not round the stored 0.1234 to the 0.123 it shows, and an open
// editor must not hold on to a value the program has since replaced.
TEST_F(QtDoubleSpinBoxFactoryTest, OpenEditorFollowsItsPropertyAndCommitsOnlyAChange)
{
    QDoubleSpinBox *const editor = openEditor(false);
    ASSERT_NE(editor, nullptr);
    // Return with nothing changed keeps 0.1234 rather than writing back the shown 0.123.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(manager.value(length), 0.1234);

    manager.setValue(length, 5.5);
    EXPECT_EQ(editor->value(), 5.5);
    // Range 0..3 pulls 5.5 down to 3.0 in the manager, and the editor follows both the bound and
    // the value.
    manager.setRange(length, 0.0, 3.0);
    EXPECT_EQ(editor->maximum(), 3.0);
    EXPECT_EQ(editor->value(), 3.0);
    manager.setSingleStep(length, 0.5);
    EXPECT_EQ(editor->singleStep(), 0.5);
    manager.setDecimals(length, 1);
    EXPECT_EQ(editor->decimals(), 1);

    QSignalSpy valueChanged(&manager, &QtDoublePropertyManager::valueChanged);
    // The editor already shows the manager's 3.0, so Return commits nothing.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(valueChanged.count(), 0);
    EXPECT_EQ(manager.value(length), 3.0);
    // Down subtracts the step 0.5, moving 3.0 to 2.5, which shows with one decimal.
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(manager.value(length), 2.5);
    EXPECT_EQ(rowText(), QStringLiteral("2.5"));
}

TEST_F(QtDoubleSpinBoxFactoryTest, ReadOnlyEditorFollowsTheValueWithoutTrailingZeros)
{
    QDoubleSpinBox *const editor = openEditor(true);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->decimals(), 3);
    manager.setValue(length, 2.5);
    // 2.5 at 3 decimals is 2.500; its two trailing zeros drop, leaving 1 decimal.
    EXPECT_EQ(editor->decimals(), 1);
    EXPECT_EQ(editor->text(), QStringLiteral("2.5"));
}

// The read-only editor shows 0.123; committing that would cut the stored value short.
TEST_F(QtDoubleSpinBoxFactoryTest, ReadOnlyEditorCommitsNothing)
{
    QDoubleSpinBox *const editor = openEditor(true);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->value(), 0.123);
    QSignalSpy valueChanged(&manager, &QtDoublePropertyManager::valueChanged);

    QTest::keyClicks(editor, QStringLiteral("9"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Neither a value set from code nor an emitted editingFinished reaches the manager.
    editor->setValue(42.0);
    emit editor->editingFinished();
    EXPECT_EQ(valueChanged.count(), 0);
    EXPECT_EQ(manager.value(length), 0.1234);
}

TEST_F(QtDoubleSpinBoxFactoryTest, EditorOutlivingItsPropertyCommitsNothing)
{
    for (const bool readOnly : {false, true}) {
        QtDoublePropertyManager numbers;
        QtProperty *const width = numbers.addProperty(QStringLiteral("Width"));
        QtDoubleSpinBoxFactory factory(nullptr, readOnly);
        factory.addPropertyManager(&numbers);
        QWidget parent;
        auto *const editor = qobject_cast<QDoubleSpinBox *>(factory.createEditor(width, &parent));
        ASSERT_NE(editor, nullptr);

        // clear destroys width while its editor is still alive.
        numbers.clear();
        // A property made now may take the place of the destroyed one.
        QtProperty *const successor = numbers.addProperty(QStringLiteral("Height"));
        QSignalSpy valueChanged(&numbers, &QtDoublePropertyManager::valueChanged);
        editor->setValue(5.0);
        emit editor->editingFinished();
        EXPECT_EQ(valueChanged.count(), 0) << readOnly;
        // The successor keeps its default 0.0, so the 5.0 went nowhere.
        EXPECT_EQ(numbers.value(successor), 0.0) << readOnly;
    }
}

TEST_F(QtDoubleSpinBoxFactoryTest, EditorsOfOtherManagersAreNotMade)
{
    QtDoublePropertyManager served;
    QtDoublePropertyManager other;
    QtDoubleSpinBoxFactory factory;
    factory.addPropertyManager(&served);
    QWidget parent;
    // A property of a manager the factory was not given gets no editor, and neither does null.
    EXPECT_EQ(factory.createEditor(other.addProperty(), &parent), nullptr);
    EXPECT_EQ(factory.createEditor(nullptr, &parent), nullptr);
}

} // namespace
