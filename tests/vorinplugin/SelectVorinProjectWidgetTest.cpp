/*
 * Tests SelectVorinProjectWidget, which lets the user pick one building object from the service's
 * list. The fixture builds it with a stored id, gives it the list, and counts confirmations with a
 * QSignalSpy on selectedVorinProject. Child widgets are found by object name. When the stored id
 * is listed, that entry is preselected and locked, and the checkbox unlocks it. Otherwise the user
 * must pick an entry, and the button is enabled only while an entry is current.
 */
#include "SelectVorinProjectWidget.h"

#include "QtTestPrinters.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Neither the names nor the ids come in sorted order, so the listing test shows that the widget
// keeps the service's order.
std::vector<WebService::BuildingObjectInfo> threeBuildingObjects()
{
    return {{u8"Жилой дом №2", "id-b"}, {"School", "id-a"}, {u8"Склад", "id-c"}};
}

class SelectVorinProjectWidgetTest : public ::testing::Test
{
protected:
    // The spy is attached after setBuildingObjects, so anything emitted during setup is not
    // counted as a confirmation.
    void create(const QString &currentId, std::vector<WebService::BuildingObjectInfo> objects)
    {
        chooser = std::make_unique<SelectVorinProjectWidget>(currentId);
        chooser->setBuildingObjects(std::move(objects));
        confirmed = std::make_unique<QSignalSpy>(chooser.get(),
                                                 &SelectVorinProjectWidget::selectedVorinProject);
    }

    // All three lookups return null if the child's object name changes, which would crash the
    // tests rather than fail them.
    QListWidget *list() const { return chooser->findChild<QListWidget *>("listWidget"); }
    QCheckBox *allowChange() const { return chooser->findChild<QCheckBox *>("allowChange"); }
    QPushButton *button() const { return chooser->findChild<QPushButton *>("pushButton"); }

    void clickButton() const { QTest::mouseClick(button(), Qt::LeftButton); }

    QStringList selectedNames() const
    {
        QStringList names;
        for (const QListWidgetItem *item : list()->selectedItems())
            names << item->text();
        return names;
    }

    std::unique_ptr<SelectVorinProjectWidget> chooser;
    std::unique_ptr<QSignalSpy> confirmed;
};

} // namespace

TEST_F(SelectVorinProjectWidgetTest, showsItsTexts)
{
    // With no stored id and an empty list, selectedId stays empty.
    create({}, {});

    EXPECT_EQ(chooser->objectName(), "SelectBuildingObject");
    EXPECT_EQ(chooser->windowTitle(), "SelectVorinProjectWidget/windowName");
    EXPECT_EQ(chooser->findChild<QLabel *>("label")->text(), "Выберите объект строительства:");
    EXPECT_EQ(allowChange()->text(), "Сменить объект строительства");
    EXPECT_EQ(button()->minimumSize(), QSize(100, 32));
    EXPECT_TRUE(chooser->selectedId().isEmpty());
}

TEST_F(SelectVorinProjectWidgetTest, listsTheProjectsInTheServicesOrderWithTheirIds)
{
    create({}, threeBuildingObjects());

    ASSERT_EQ(list()->count(), 3);
    const std::vector<WebService::BuildingObjectInfo> expected = threeBuildingObjects();
    for (int row = 0; row < 3; ++row) {
        const QListWidgetItem *const item = list()->item(row);
        EXPECT_EQ(item->text(), QString::fromStdString(expected[row].name));
        // Each row shows the object's name, and its id is kept only in the tooltip role.
        EXPECT_EQ(item->data(Qt::ToolTipRole).toString(), QString::fromStdString(expected[row].id));
    }
}

TEST_F(SelectVorinProjectWidgetTest, storedProjectIsPreselectedLockedAndConfirmedByOneClick)
{
    // "id-a" is School, the second row. It is preselected with the list disabled, the checkbox
    // visible, and one click confirming it.
    create("id-a", threeBuildingObjects());

    EXPECT_EQ(selectedNames(), QStringList{"School"});
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(allowChange()->isHidden());
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(button()->text(), "Продолжить");

    clickButton();

    EXPECT_EQ(confirmed->count(), 1);
    EXPECT_EQ(chooser->selectedId(), "id-a");
}

struct NoPreselectionCase
{
    // Passed through the instantiation's name generator, so it must be a valid GoogleTest name of
    // letters, digits or underscores.
    const char *name;
    QString currentId;
    std::vector<WebService::BuildingObjectInfo> objects;
};

class SelectVorinProjectWidgetNoPreselection
    : public SelectVorinProjectWidgetTest
    , public ::testing::WithParamInterface<NoPreselectionCase>
{
};

TEST_P(SelectVorinProjectWidgetNoPreselection, userMustChooseAndAnEmptyChoiceConfirmsNothing)
{
    // In every case nothing is preselected, the list is usable, the checkbox is hidden, and
    // clicking with no choice emits nothing.
    create(GetParam().currentId, GetParam().objects);

    EXPECT_TRUE(selectedNames().isEmpty());
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(allowChange()->isHidden());
    EXPECT_EQ(button()->text(), "Выбрать");

    clickButton();

    EXPECT_EQ(confirmed->count(), 0);
    EXPECT_TRUE(chooser->selectedId().isEmpty());
}

// An empty stored id must not match an object whose id is empty, and a stored id must not select
// anything from an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectVorinProjectWidgetNoPreselection,
    ::testing::Values(NoPreselectionCase{"nothingStored", {}, threeBuildingObjects()},
                      NoPreselectionCase{"storedIdNotListed", "id-x", threeBuildingObjects()},
                      NoPreselectionCase{"nothingStoredAndAProjectWithoutId", {}, {{"Bare", ""}}},
                      NoPreselectionCase{"emptyList", "id-a", {}}),
    [](const ::testing::TestParamInfo<NoPreselectionCase> &info) { return info.param.name; });

TEST_F(SelectVorinProjectWidgetTest, chosenProjectIsConfirmed)
{
    create({}, threeBuildingObjects());

    // Row 2 is "Склад", whose id is "id-c".
    list()->setCurrentRow(2);
    clickButton();

    EXPECT_EQ(confirmed->count(), 1);
    EXPECT_EQ(chooser->selectedId(), "id-c");
}

TEST_F(SelectVorinProjectWidgetTest, tickingTheBoxUnlocksTheListForGood)
{
    create("id-b", threeBuildingObjects());

    // One click checks the box and disables it, unlocks the list and changes the button text.
    QTest::mouseClick(allowChange(), Qt::LeftButton);

    EXPECT_TRUE(allowChange()->isChecked());
    EXPECT_FALSE(allowChange()->isEnabled());
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(button()->text(), "Выбрать");

    // A disabled box ignores further clicks, so the list cannot be locked again.
    QTest::mouseClick(allowChange(), Qt::LeftButton);
    EXPECT_TRUE(allowChange()->isChecked());
    EXPECT_TRUE(list()->isEnabled());
}

TEST_F(SelectVorinProjectWidgetTest, uncheckingTheBoxLocksTheListAgain)
{
    create("id-b", threeBuildingObjects());
    allowChange()->setChecked(true);

    // Clicks cannot uncheck the disabled box, but a programmatic uncheck still locks the list and
    // restores the "Продолжить" text.
    allowChange()->setChecked(false);

    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(button()->text(), "Продолжить");
}

TEST_F(SelectVorinProjectWidgetTest, anotherProjectCanBeConfirmedOnceUnlocked)
{
    create("id-b", threeBuildingObjects());
    allowChange()->setChecked(true);

    // Row 1 is School ("id-a"), which replaces the stored "id-b" once the list is unlocked.
    list()->setCurrentRow(1);
    clickButton();

    EXPECT_EQ(confirmed->count(), 1);
    EXPECT_EQ(chooser->selectedId(), "id-a");
}

TEST_F(SelectVorinProjectWidgetTest, buttonIsEnabledExactlyWhileAnItemIsCurrent)
{
    create({}, threeBuildingObjects());

    list()->setCurrentRow(0);
    EXPECT_TRUE(button()->isEnabled());

    // Clearing the current item disables the button again, so a click cannot confirm an empty
    // choice.
    list()->setCurrentItem(nullptr);
    EXPECT_FALSE(button()->isEnabled());
}
