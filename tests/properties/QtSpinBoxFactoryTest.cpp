/*
 * Tests QtSpinBoxFactory and QtIntPropertyManager. Editors made by the factory copy the manager's
 * range, step and value, and lose their buttons only when read-only. They follow later changes to
 * their property without sending them back, while a change made in the editor reaches the manager
 * at once. The manager clamps its value to the range, moves the other bound along when one bound
 * passes it, raises a negative step to zero, and signals only on a real change.
 */
#include <QtIntPropertyManager.h>
#include <QtProperty.h>
#include <QtSpinBoxFactory.h>

#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(QtSpinBoxFactoryTest, ReadOnlyEditorHasNoButtons)
{
    QtIntPropertyManager integers;
    QtProperty *const count = integers.addProperty(QStringLiteral("Count"));
    integers.setValue(count, 4);
    QWidget parent;
    // Both passes make an editor for the same property under one parent, each with a fresh
    // factory.
    for (const bool readOnly : {true, false}) {
        QtSpinBoxFactory factory(nullptr, readOnly);
        factory.addPropertyManager(&integers);
        auto *const editor = qobject_cast<QSpinBox *>(factory.createEditor(count, &parent));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->value(), 4);
        EXPECT_EQ(editor->isReadOnly(), readOnly);
        EXPECT_EQ(editor->buttonSymbols() == QAbstractSpinBox::NoButtons, readOnly);
    }
}

TEST(QtSpinBoxFactoryTest, EditorTakesTheManagersRangeAndStep)
{
    QtIntPropertyManager integers;
    QtProperty *const floors = integers.addProperty(QStringLiteral("Floors"));
    QtProperty *const count = integers.addProperty(QStringLiteral("Count"));
    integers.setRange(floors, -2, 40);
    integers.setSingleStep(floors, 5);
    integers.setValue(floors, 12);
    QtSpinBoxFactory factory;
    factory.addPropertyManager(&integers);
    QWidget parent;

    auto *const editor = qobject_cast<QSpinBox *>(factory.createEditor(floors, &parent));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->minimum(), -2);
    EXPECT_EQ(editor->maximum(), 40);
    EXPECT_EQ(editor->singleStep(), 5);
    EXPECT_EQ(editor->value(), 12);
    EXPECT_FALSE(editor->keyboardTracking());

    // The step and the range work in the editor, and what it commits stays within them.
    parent.show();
    editor->setFocus();
    // Up adds the step 5 to 12, and the manager already holds 17 without any Return.
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(integers.value(floors), 17);
    // QSpinBox clamps 1000 to its maximum of 40, and 40 is what the manager receives.
    editor->setValue(1000);
    EXPECT_EQ(integers.value(floors), 40);

    auto *const plain = qobject_cast<QSpinBox *>(factory.createEditor(count, &parent));
    ASSERT_NE(plain, nullptr);
    // A property with no range set keeps the full int range and step 1.
    EXPECT_EQ(plain->minimum(), std::numeric_limits<int>::min());
    EXPECT_EQ(plain->maximum(), std::numeric_limits<int>::max());
    EXPECT_EQ(plain->singleStep(), 1);
}

TEST(QtSpinBoxFactoryTest, OpenEditorFollowsItsPropertyWithoutCommitting)
{
    QtIntPropertyManager integers;
    QtProperty *const floors = integers.addProperty(QStringLiteral("Floors"));
    integers.setValue(floors, 12);
    QtSpinBoxFactory factory;
    factory.addPropertyManager(&integers);
    QWidget parent;
    auto *const editor = qobject_cast<QSpinBox *>(factory.createEditor(floors, &parent));
    ASSERT_NE(editor, nullptr);
    QSignalSpy valueChanged(&integers, &QtIntPropertyManager::valueChanged);

    // Range 0..10 pulls 12 down to 10, and the editor takes the new maximum and value.
    integers.setRange(floors, 0, 10);
    integers.setSingleStep(floors, 2);
    EXPECT_EQ(editor->maximum(), 10);
    EXPECT_EQ(editor->value(), 10);
    EXPECT_EQ(editor->singleStep(), 2);
    integers.setValue(floors, 4);
    EXPECT_EQ(editor->value(), 4);
    // The manager's own two changes; the editor sent nothing back.
    EXPECT_EQ(valueChanged.count(), 2);

    // stepUp with step 2 moves 4 to 6 and commits it right away.
    editor->stepUp();
    EXPECT_EQ(integers.value(floors), 6);
}

TEST(QtIntPropertyManagerTest, ValueIsKeptWithinTheRange)
{
    QtIntPropertyManager manager;
    QtProperty *const property = manager.addProperty();
    EXPECT_EQ(manager.value(property), 0);
    EXPECT_EQ(manager.minimum(property), std::numeric_limits<int>::min());
    EXPECT_EQ(manager.maximum(property), std::numeric_limits<int>::max());
    EXPECT_EQ(manager.singleStep(property), 1);
    QSignalSpy valueChanged(&manager, &QtIntPropertyManager::valueChanged);
    QSignalSpy rangeChanged(&manager, &QtIntPropertyManager::rangeChanged);

    manager.setValue(property, 50);
    manager.setRange(property, 0, 10);
    EXPECT_EQ(manager.value(property), 10);
    EXPECT_EQ(property->valueText(), QStringLiteral("10"));
    manager.setValue(property, -5);
    EXPECT_EQ(manager.value(property), 0);
    manager.setMinimum(property, 20);
    EXPECT_EQ(manager.maximum(property), 20);
    EXPECT_EQ(manager.value(property), 20);
    manager.setMaximum(property, 5);
    EXPECT_EQ(manager.minimum(property), 5);
    EXPECT_EQ(manager.value(property), 5);
    manager.setRange(property, 9, 3);
    EXPECT_EQ(manager.minimum(property), 9);
    EXPECT_EQ(manager.maximum(property), 9);
    manager.setRange(property, 9, 9);
    // The value changes are 50, then clamping to 10, -5 to 0, the minimum 20, the maximum 5, and
    // the reversed range to 9, six in all. The repeated 9..9 range sends nothing, so four range
    // signals remain.
    EXPECT_EQ(valueChanged.count(), 6);
    EXPECT_EQ(rangeChanged.count(), 4);
    ASSERT_FALSE(rangeChanged.isEmpty());
    EXPECT_EQ(rangeChanged.last().at(1).toInt(), 9);
    EXPECT_EQ(rangeChanged.last().at(2).toInt(), 9);
}

TEST(QtIntPropertyManagerTest, StepIsNeverNegative)
{
    QtIntPropertyManager manager;
    QtProperty *const property = manager.addProperty();
    QSignalSpy stepChanged(&manager, &QtIntPropertyManager::singleStepChanged);
    manager.setSingleStep(property, 10);
    manager.setSingleStep(property, 10);
    // The repeated 10 is ignored, and -3 is raised to 0.
    manager.setSingleStep(property, -3);
    EXPECT_EQ(manager.singleStep(property), 0);
    EXPECT_EQ(stepChanged.count(), 2);

    QtIntPropertyManager other;
    // Setting the range on another manager's property sends no step signal here.
    manager.setRange(other.addProperty(), 1, 2);
    EXPECT_EQ(stepChanged.count(), 2);
}

} // namespace
