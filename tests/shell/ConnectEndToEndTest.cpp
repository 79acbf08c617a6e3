#include "HostWindowPluginTest.h"

#include <ServiceRunner.h>
#include <StandInHost.h>
#include <StandInService.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QUuid levelType(QStringLiteral("{C3CE17FF-6F28-411F-B18D-74FE957B2BA8}"));
const QUuid tolvoUuidProperty(QStringLiteral("{785786FC-9554-4D90-0A8E-AF122C6260C7}"));
const QUuid vorinUuidProperty(QStringLiteral("{75922AA8-2B03-47A4-B9BD-60F4CDECC4B3}"));

// The top-level windows that hold the plug-in's login form.
std::vector<QWidget *> connectionDialogs()
{
    std::vector<QWidget *> dialogs;
    for (QWidget *const window : QApplication::topLevelWidgets()) {
        if (window->isVisible() &&
            window->findChild<QWidget *>(QStringLiteral("AuthenticateVorinServiceWidget")))
            dialogs.push_back(window);
    }
    return dialogs;
}

// The plug-in loaded into the stand-in host with a real main window, connecting to a stand-in
// service on 127.0.0.1 as a user does: through the host's connect button and the dialog.
class ConnectEndToEndTest : public HostWindowPluginTest
{
protected:
    // The host's connect button, clicked; the dialog it opens.
    QWidget *clickConnect()
    {
        connectButton().trigger();
        const std::vector<QWidget *> dialogs = connectionDialogs();
        EXPECT_EQ(dialogs.size(), 1u);
        return dialogs.empty() ? nullptr : dialogs.front();
    }

    // What the host model keeps on its first level for the property.
    QString storedOnFirstLevel(const QUuid &property) const
    {
        return host().model()->read([&](const Host::ModelData &data) {
            for (const Host::ObjectData &object : data.objects) {
                if (object.type == levelType) {
                    const auto found = object.properties.find(property);
                    return found == object.properties.end() ? QString() : found->second;
                }
            }
            return QString();
        });
    }
};

} // namespace

TEST_F(ConnectEndToEndTest, connectButtonOpensTheDialogOwnedByAndPlacedOnTheHostWindow)
{
    QWidget *const dialog = clickConnect();
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(dialog->windowHandle()->transientParent(), hostWindow().windowHandle());
    EXPECT_EQ(dialog->frameGeometry().topLeft(),
              hostWindow().frameGeometry().topLeft() + QPoint(20, 100));
    // The first click gives the host project its settings, with its own UUID.
    EXPECT_TRUE(storedOnFirstLevel(tolvoUuidProperty).startsWith(QLatin1Char('{')));
}

TEST_F(ConnectEndToEndTest, aSecondClickReplacesTheDialogAndKeepsTheSettings)
{
    ASSERT_NE(clickConnect(), nullptr);
    const QString projectUuid = storedOnFirstLevel(tolvoUuidProperty);

    ASSERT_NE(clickConnect(), nullptr);

    EXPECT_EQ(storedOnFirstLevel(tolvoUuidProperty), projectUuid);
}

TEST_F(ConnectEndToEndTest, connectingThroughTheDialogSwitchesTheHostButtons)
{
    ASSERT_FALSE(mainWindowButton().appearance().enabled);
    ASSERT_TRUE(connectButton().appearance().enabled);
    QWidget *const dialog = clickConnect();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    ASSERT_NO_FATAL_FAILURE(logInAndChoose(dialog, 1));

    EXPECT_TRUE(mainWindowButton().appearance().enabled);
    EXPECT_FALSE(connectButton().appearance().enabled);
    const std::string chosenId = ServiceRunner::sampleData().constructionProjects.at(1).id;
    EXPECT_EQ(storedOnFirstLevel(vorinUuidProperty), QString::fromStdString(chosenId));
    EXPECT_EQ(service.service().store().boundConstructionProject(
                  storedOnFirstLevel(tolvoUuidProperty).toStdString()),
              std::optional<std::string>(chosenId));
    EXPECT_TRUE(host().messageBoxes().empty());

    // A closing project puts the buttons back, ready for the next project.
    host().fireProjectAboutToClose();
    EXPECT_FALSE(mainWindowButton().appearance().enabled);
    EXPECT_TRUE(connectButton().appearance().enabled);
}

// A host too busy to assign the plug-in's properties to its levels: the user is told, in the
// host's language, which settings could not be stored, and the next connection repairs them.
TEST_F(ConnectEndToEndTest, aFailedRegistrationIsShownByNameAndRepairedByTheNextConnection)
{
    host().faults().failAlways("IPropertyManager::AssignToObjectType", E_FAIL,
                               QString::fromUtf8("Модель занята"));
    connectButton().trigger();
    host().faults().clear();

    EXPECT_TRUE(connectionDialogs().empty());
    const std::vector<Host::MessageBoxRecord> boxes = host().messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type, 3);
    EXPECT_EQ(boxes[0].text,
              QString::fromUtf8("Не удалось подключиться к Z9 Vorin: не удалось создать настройки "
                                "проекта.\nНе удалось сохранить настройки проекта в модели (\"Web "
                                "service URL\", \"Web service username\", \"Tolvo project UUID\", "
                                "\"Project UUID in Z9 Vorin\"). Подключитесь к Z9 Vorin ещё раз; "
                                "если не получится, откройте проект заново."));

    host().fireProjectAboutToClose();
    ASSERT_NE(clickConnect(), nullptr);
    EXPECT_TRUE(storedOnFirstLevel(tolvoUuidProperty).startsWith(QLatin1Char('{')));
}
