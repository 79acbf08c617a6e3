// The main window going away while one of its actions waits: for the estimate's gathering, for
// the user's confirmation or for an error box.
#include "ModelExplorerWidgetFixture.h"
#include "PoolHold.h"

#include <BackgroundWork.h>

#include <QRegularExpression>

namespace {

class ModelExplorerWidgetLifetimeTest : public ModelExplorerWidgetTest
{
protected:
    std::size_t createCalls() const
    {
        return runner.service().recorder().callsOf("CreateDocs").size();
    }

    // The requests made so far that change the service's records or estimates, as the commands
    // log them when they start.
    int changeRequestsMade() const
    {
        return log.lines()
            .filter(QRegularExpression("^I: (Add|Remove) standard|^D: Commiting"))
            .size();
    }

    // The host closes its project while a box waits for the user, and the delegate deletes the
    // window and then the project, as it does then.
    void closeTheProjectWhenABoxShows()
    {
        const auto closeProject = [this] {
            window.reset();
            project.reset();
        };
        host.onMessageBoxShown([closeProject](const Host::MessageBoxRecord &) { closeProject(); });
        showError = [closeProject](const QString &) { closeProject(); };
    }

    void closeTheProject()
    {
        window.reset();
        project.reset();
    }
};

// The estimate is sent once its rows are gathered, whatever happened to the window meanwhile;
// only its answer has nobody to go to.
TEST_F(ModelExplorerWidgetLifetimeTest, anEstimateWhoseWindowWentWhileItsRowsWereGatheredIsSent)
{
    for (const bool projectReset : {false, true}) {
        SCOPED_TRACE(projectReset ? "the project reset" : "the window closed");
        openReadyWindow();
        const std::size_t sentBefore = createCalls();
        {
            PoolHold gathering(WebService::backgroundTaskPool());
            button("propertyView/Create Estimate")->click();
            window->close();
            window.reset();
            if (projectReset)
                project.reset();
        }
        ASSERT_TRUE(waitUntil([&] { return createCalls() > sentBefore; }));
        finishServiceCalls();
        EXPECT_EQ(createCalls(), sentBefore + 1);
        EXPECT_TRUE(host.messageBoxes().empty());
        EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
    }
}

// Closing the project while a box of an action waits for the user ends the action: nothing of it
// runs on after the box, and nothing more reaches the service.
TEST_F(ModelExplorerWidgetLifetimeTest, closingTheProjectWhileABoxOfAnActionIsOpenEndsTheAction)
{
    struct Case
    {
        const char *name;
        std::function<void()> act;
    };
    const auto click = [this](const char *toolTip) { button(QString::fromUtf8(toolTip))->click(); };
    const Case cases[] = {
        {"assign without a standard",
         [&] {
             window->onTolvoObjectsSelected({5});
             click("propertyView/Assign Standard");
         }},
        {"unassign from an object that lacks the standard",
         [&] {
             window->onTolvoObjectsSelected({5, 17});
             selectStandards({"S1"});
             click("propertyView/Unassign Standard");
         }},
        {"unassign all, confirmed while the project closes",
         [&] {
             window->onTolvoObjectsSelected({5, 17});
             const ConfirmationAnswer confirm(QMessageBox::Ok, [this] { closeTheProject(); });
             click("Отменить назначения всех нормативов");
         }},
        {"unassign all of a standard the catalogue lacks",
         [&] {
             window->onTolvoObjectsSelected({5, 43});
             click("Отменить назначения всех нормативов");
         }},
        {"an estimate the service refuses",
         [&] {
             runner.service().faults().inject(
                 "CreateDocs", VorinService::Fault::errorAnswer(std::string("занято")));
             click("propertyView/Create Estimate");
         }},
        {"assignments the service rejects",
         [&] {
             runner.service().faults().inject("SetDataList", VorinService::Fault::httpStatus(500));
             window->onTolvoObjectsSelected({5, 42});
             chooseAttribute("Volume");
             selectStandards({"S3"});
             click("propertyView/Assign Standard");
         }},
        {"the recommended filter failing on the host",
         [&] {
             window->onTolvoObjectsSelected({5});
             host.faults().failNext("IModelObjectCollection::GetById", E_FAIL,
                                    QStringLiteral("host busy"));
             click("Показывать только рекомендуемые");
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        openReadyWindow();
        closeTheProjectWhenABoxShows();
        const int madeBefore = changeRequestsMade();

        test.act();
        ASSERT_TRUE(waitUntil([this] { return !window; }));
        const int madeWhenClosed = changeRequestsMade();
        finishServiceCalls();

        EXPECT_EQ(changeRequestsMade(), madeWhenClosed);
        EXPECT_LE(madeWhenClosed - madeBefore, 2);
        runner.service().faults().clearAll();
        host.faults().clear();
    }
}

} // namespace
