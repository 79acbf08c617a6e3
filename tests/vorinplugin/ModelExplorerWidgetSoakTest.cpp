// The main window left open for a long session of filter and search actions, and the view's
// expansion that every search keeps up.
#include "ModelExplorerWidgetFixture.h"

#include <QItemSelectionModel>
#include <QLineEdit>

#include <malloc.h>

#include <functional>
#include <vector>

namespace {

std::size_t heapBytesInUse()
{
    return mallinfo2().uordblks;
}

class ModelExplorerWidgetSoakTest : public ModelExplorerWidgetTest
{
protected:
    // Every selection model below the catalogue view, its header's included.
    int selectionModelsOfTheView() const
    {
        return catalogView()->findChildren<QItemSelectionModel *>().size();
    }

    // One cycle of ten actions as a user makes them: a search typed letter by letter and
    // cancelled, each filter switched on and off, and a search typed over a filter.
    std::vector<std::function<void()>> actionCycle() const
    {
        QLineEdit *const search = toolBar()->findChild<QLineEdit *>();
        QPushButton *const cancel = button("propertyView/CancelSearch");
        QPushButton *const assigned = button("propertyView/Filter assigned standards");
        QPushButton *const recommended = button("Показывать только рекомендуемые");
        return {[search] { search->setText("бет"); },
                [search] { search->setText("бето"); },
                [search] { search->setText("бетон"); },
                [cancel] { cancel->click(); },
                [assigned] { assigned->setChecked(true); },
                [search] { search->setText("раб"); },
                [assigned] { assigned->setChecked(false); },
                [cancel] { cancel->click(); },
                [recommended] { recommended->setChecked(true); },
                [recommended] { recommended->setChecked(false); }};
    }

    void act(int actions) const
    {
        const std::vector<std::function<void()>> cycle = actionCycle();
        for (int action = 0; action < actions; ++action) {
            cycle[static_cast<std::size_t>(action) % cycle.size()]();
            // The event loop runs between two actions of a user: what the action posted or
            // left for deferred deletion is handled.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

TEST_F(ModelExplorerWidgetSoakTest, twoThousandFilterAndSearchActionsKeepTheViewAndTheHeapBounded)
{
    openReadyWindow();
    window->onTolvoObjectsSelected({5});
    const int warmUpActions = 200;
    const int actions = 2000;

    act(warmUpActions);
    const int selectionModelsAfterWarmUp = selectionModelsOfTheView();
    const std::size_t heapAfterWarmUp = heapBytesInUse();
    act(actions - warmUpActions);

    EXPECT_EQ(selectionModelsAfterWarmUp, 1) << "one for the view, which its header shares";
    EXPECT_EQ(selectionModelsOfTheView(), 1);
    const auto growth = static_cast<std::ptrdiff_t>(heapBytesInUse() - heapAfterWarmUp);
    // A leak of one small object per action would show as 1,800 of them.
    EXPECT_LT(growth, 32 * 1024) << "bytes the heap grew by over " << actions - warmUpActions
                                 << " actions";
    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
}

// Every keystroke of a search leaves every group of the result expanded: the groups that arrive,
// and a group the user collapsed in between.
TEST_F(ModelExplorerWidgetSoakTest, everyKeystrokeLeavesTheWholeResultExpanded)
{
    openReadyWindow();
    QLineEdit *const search = toolBar()->findChild<QLineEdit *>();
    const auto expanded = [this](const char *id) {
        const QModelIndex group =
            ModelExplorerWidget::findIndexById(catalogView()->model(), QString::fromLatin1(id));
        return group.isValid() && catalogView()->isExpanded(group);
    };

    search->setText("бет");
    EXPECT_TRUE(expanded("G1"));
    catalogView()->collapse(
        ModelExplorerWidget::findIndexById(catalogView()->model(), QStringLiteral("G1")));
    search->setText("бето");
    EXPECT_TRUE(expanded("G1")) << "the collapsed group is expanded again";

    search->setText("работ");
    EXPECT_TRUE(expanded("G1"));
    EXPECT_TRUE(expanded("G2")) << "the group that arrived is expanded";
}

// The flat list switched on and off shows the catalogue anew, collapsed; the next keystroke
// expands the result again.
TEST_F(ModelExplorerWidgetSoakTest, aKeystrokeAfterTheFlatListWasSwitchedOnAndOffExpandsTheResult)
{
    openReadyWindow();
    QLineEdit *const search = toolBar()->findChild<QLineEdit *>();
    QPushButton *const flatList = button("propertyView/Flat list");
    search->setText("-0[0-9]");
    selectStandards({"S1"});
    flatList->setChecked(true);
    flatList->setChecked(false);

    search->setText("-0[0-9]-");
    for (const char *group : {"G1", "G2"}) {
        const QModelIndex index =
            ModelExplorerWidget::findIndexById(catalogView()->model(), QString::fromLatin1(group));
        ASSERT_TRUE(index.isValid()) << group;
        EXPECT_TRUE(catalogView()->isExpanded(index)) << group;
    }
}

} // namespace
