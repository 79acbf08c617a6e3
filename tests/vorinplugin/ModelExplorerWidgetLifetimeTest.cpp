// The main window going away while one of its actions waits: for the estimate's gathering, for
// the user's confirmation or for an error box.
#include "ModelExplorerWidgetFixture.h"
#include "PoolHold.h"

#include <BackgroundWork.h>

namespace {

class ModelExplorerWidgetLifetimeTest : public ModelExplorerWidgetTest
{
protected:
    std::size_t createCalls() const
    {
        return runner.service().recorder().callsOf("CreateDocs").size();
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

} // namespace
