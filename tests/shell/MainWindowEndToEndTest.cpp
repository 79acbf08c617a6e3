#include "HostWindowPluginTest.h"

#include <ServiceRunner.h>
#include <StandInHost.h>
#include <StandInService.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The construction projects chosen in the dialog: one whose document estimates the objects
// 101 and 102, and one that has no document until a test gives it one.
constexpr int estimatedProjectRow = 1;
constexpr int projectWithoutDocumentsRow = 3;
const std::set<Host::ObjectId> estimatedObjects{101, 102};

// The plug-in loaded into the stand-in host, connected to the stand-in service through the
// dialog, then used through its main window as a user does.
class MainWindowEndToEndTest : public HostWindowPluginTest
{
protected:
    void connectThroughTheDialog(int projectRow)
    {
        connectButton().trigger();
        QWidget *const dialog = visibleWindowWith("AuthenticateVorinServiceWidget");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        ASSERT_NO_FATAL_FAILURE(logInAndChoose(dialog, projectRow));
    }

    // The host's main-window button, clicked; the window once it has loaded.
    QWidget *openMainWindow()
    {
        mainWindowButton().trigger();
        QWidget *const window = visibleWindowWith("ModelExplorerDialog");
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        QToolBar *const actions = actionToolBar(window);
        EXPECT_TRUE(QTest::qWaitFor([actions] { return actions->isEnabled(); }, stepTimeoutMs));
        return window;
    }

    static QToolBar *actionToolBar(QWidget *window)
    {
        return qobject_cast<QToolBar *>(window->findChild<QComboBox *>()->parentWidget());
    }
};

} // namespace

TEST_F(MainWindowEndToEndTest, theMainWindowFollowsTheHostAndHidesTheEstimatedObjects)
{
    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(estimatedProjectRow));
    QPointer<QWidget> window = openMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), hostWindow().windowHandle());
    EXPECT_EQ(window->frameGeometry().topLeft(),
              hostWindow().frameGeometry().topLeft() + QPoint(20, 100));

    // A selection in the host reaches the parameters panel through the plug-in's sink.
    host().select({101});
    const auto panels = window->findChildren<QTreeWidget *>();
    EXPECT_TRUE(std::any_of(panels.begin(), panels.end(), [](const QTreeWidget *panel) {
        return panel->topLevelItemCount() > 0;
    }));

    // The document's records arrive after the window became usable; until then there is
    // nothing estimated to hide.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            hideEstimatedItem().trigger();
            return !host().hiddenObjects().empty();
        },
        stepTimeoutMs));
    EXPECT_EQ(host().hiddenObjects(), estimatedObjects);

    // Creating the estimate goes to the service and is reported in a host message box.
    for (QPushButton *const button : actionToolBar(window)->findChildren<QPushButton *>())
        if (button->toolTip() == QStringLiteral("Создать смету"))
            button->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return !host().messageBoxes().empty(); }, stepTimeoutMs));
    EXPECT_EQ(service.service().recorder().callsOf("CreateDocs").size(), 1u);
    EXPECT_EQ(host().messageBoxes().front().type, 1);
    EXPECT_TRUE(host().messageBoxes().front().text.startsWith(QStringLiteral("Смета \"")));

    // A closing project takes the window with it.
    host().fireProjectAboutToClose();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(mainWindowButton().appearance().enabled);
}

TEST_F(MainWindowEndToEndTest, hidingWithoutEstimatedObjectsLeavesTheViewAlone)
{
    // A new document, which estimates nothing.
    VorinService::DocumentRequest newDocument;
    newDocument.constructionProject =
        ServiceRunner::sampleData().constructionProjects.at(projectWithoutDocumentsRow).id;
    service.service().store().createEstimate(newDocument);
    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(projectWithoutDocumentsRow));
    ASSERT_NE(openMainWindow(), nullptr);
    int visibilityChanges = 0;
    host().onVisibilityChanged([&visibilityChanges] { ++visibilityChanges; });

    hideEstimatedItem().trigger();

    host().onVisibilityChanged({});
    EXPECT_EQ(visibilityChanges, 0);
    EXPECT_TRUE(host().hiddenObjects().empty());
}

TEST_F(MainWindowEndToEndTest, theMainWindowIsRefusedBeforeConnecting)
{
    mainWindowButton().trigger();

    EXPECT_EQ(visibleWindowWith("ModelExplorerDialog"), nullptr);
    ASSERT_EQ(host().messageBoxes().size(), 1u);
    EXPECT_EQ(host().messageBoxes().front().type, 3);
}

TEST_F(MainWindowEndToEndTest, hidingWithoutAModelViewIsLoggedAndHidesNothing)
{
    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(estimatedProjectRow));
    ASSERT_NE(openMainWindow(), nullptr);
    QFile log(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
              QStringLiteral("/Tolvo Software/TolvoPluginsLog.log"));
    const auto logged = [&log] {
        return log.open(QIODevice::ReadOnly) && [&log] {
            const bool found = log.readAll().contains("D: Could not query IModelViewPtr");
            log.close();
            return found;
        }();
    };
    ASSERT_FALSE(logged());

    // Once the records have arrived, the view is asked for; the host then has none.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            host().faults().returnNullNext("IApplication::GetActiveView");
            hideEstimatedItem().trigger();
            return logged();
        },
        stepTimeoutMs));
    host().faults().clear();
    EXPECT_TRUE(host().hiddenObjects().empty());
}

TEST_F(MainWindowEndToEndTest, aClosingProjectTakesTheMainWindowBeforeTheEstimateProject)
{
    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(estimatedProjectRow));
    QWidget *const window = openMainWindow();
    ASSERT_NE(window, nullptr);
    // The documents in the window's list are children of the estimate project.
    QObject *const document = window->findChild<QComboBox *>()->currentData().value<QObject *>();
    ASSERT_NE(document, nullptr);
    QObject *const project = document->parent();
    ASSERT_NE(project, nullptr);
    QStringList destroyed;
    QObject::connect(window, &QObject::destroyed, [&destroyed] { destroyed << "window"; });
    QObject::connect(project, &QObject::destroyed, [&destroyed] { destroyed << "project"; });

    host().fireProjectAboutToClose();

    EXPECT_EQ(destroyed, (QStringList{"window", "project"}));
}

namespace {

// The host cannot say what is selected at the moment the plug-in starts.
class StartWithoutSelectionTest : public MainWindowEndToEndTest
{
protected:
    void beforeStart() override
    {
        host().select({101});
        host().faults().failNext("ISelection::GetObjectIds", E_FAIL,
                                 QStringLiteral("selection is being rebuilt"));
    }
};

} // namespace

// The start reads the selection only to show it; the buttons are in the host by then and
// cannot be taken back, so a failed read must not switch the plug-in off.
TEST_F(StartWithoutSelectionTest, theButtonsWorkAndTheNextSelectionReachesTheMainWindow)
{
    QFile log(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
              QStringLiteral("/Tolvo Software/TolvoPluginsLog.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(
        "PluginVorin:W: Could not read the current selection: selection is being rebuilt"));
    log.close();

    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(estimatedProjectRow));
    QWidget *const window = openMainWindow();
    ASSERT_NE(window, nullptr);
    const auto panels = window->findChildren<QTreeWidget *>();
    const auto showsAnObject = [&panels] {
        return std::any_of(panels.begin(), panels.end(),
                           [](const QTreeWidget *panel) { return panel->topLevelItemCount() > 0; });
    };
    EXPECT_FALSE(showsAnObject());

    host().select({102});
    EXPECT_TRUE(showsAnObject());
}
