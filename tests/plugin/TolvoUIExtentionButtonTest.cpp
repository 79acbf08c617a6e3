/*
 * Tests TolvoUIExtentionButton against a StandInHost over the sample model. Making a button puts
 * one action on the primary panel with the given name, tool tip, icon and enabled state. Enable
 * and disable switch that action, each trigger emits clicked once, and destroying the button
 * removes its event sink. A parameterised test makes one host call at a time fail and expects the
 * exception to reach the caller, with one critical logged and no panel button left. The last test
 * fixes the order and kind of the class's meta methods.
 */
#include "TolvoUIExtentionButton.h"
#include "CapturedLog.h"
#include "ComErrorHandler.h"

#include <StandInHost.h>

#include <QFile>
#include <QMetaMethod>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The stand-in host over the sample model, with failed host calls turned into exceptions as the
// plug-in installs it, and an icon file in a temporary plug-in folder.
class TolvoUIExtentionButtonTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    // Each test gets a fresh temporary folder holding the icon file, so the path given to the
    // button names an existing file.
    void SetUp() override
    {
        ASSERT_TRUE(m_pluginDir.isValid());
        QFile icon(iconPath());
        ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
        icon.write("\x89PNG\r\n\x1a\n");
    }

    QString iconPath() const { return m_pluginDir.filePath(QStringLiteral("VorinOpenPlugin.png")); }
    Tolvo::IUIPtr ui() const { return host.application()->GetUI(); }

    // Every button made here has the same name and tool tip and uses the icon written in SetUp.
    std::unique_ptr<TolvoUIExtentionButton> makeButton(bool enabled) const
    {
        return std::make_unique<TolvoUIExtentionButton>(
            ui(), _bstr_t("Show Z9 Vorin Plugin"), _bstr_t("Show Z9 Vorin Plugin Main Dialog"),
            _bstr_t(iconPath().toUtf8().constData()), enabled);
    }

    // Null unless exactly one button is on the panel, so the ASSERT_NE checks also catch a missing
    // or duplicated button.
    std::shared_ptr<Host::ActionState> onlyPanelButton() const
    {
        const auto buttons = host.primaryPanelButtons();
        return buttons.size() == 1 ? buttons.front() : nullptr;
    }

    // A fixture member, so each test starts with its own host and an empty panel.
    Host::StandInHost host{QStringLiteral(VORIN_SAMPLE_MODEL)};

private:
    QTemporaryDir m_pluginDir;
};

} // namespace

TEST_F(TolvoUIExtentionButtonTest, showsOnThePrimaryPanelAsTheActionIsSet)
{
    // Made disabled, so the enabled flag below is the one passed in, not a default.
    const auto button = makeButton(false);

    const auto shown = onlyPanelButton();
    ASSERT_NE(shown, nullptr);
    const Host::ActionState::Appearance appearance = shown->appearance();
    EXPECT_EQ(appearance.displayName, QStringLiteral("Show Z9 Vorin Plugin"));
    EXPECT_EQ(appearance.toolTip, QStringLiteral("Show Z9 Vorin Plugin Main Dialog"));
    EXPECT_EQ(appearance.iconPath, iconPath());
    EXPECT_FALSE(appearance.enabled);
    EXPECT_FALSE(appearance.checkable);
}

TEST_F(TolvoUIExtentionButtonTest, enableAndDisableSwitchTheHostActionAnyNumberOfTimes)
{
    const auto button = makeButton(false);
    const auto shown = onlyPanelButton();
    ASSERT_NE(shown, nullptr);

    // Each switch is called twice to show that repeating it changes nothing.
    button->enable();
    EXPECT_TRUE(shown->appearance().enabled);
    button->enable();
    EXPECT_TRUE(shown->appearance().enabled);
    button->disable();
    EXPECT_FALSE(shown->appearance().enabled);
    button->disable();
    EXPECT_FALSE(shown->appearance().enabled);
}

TEST_F(TolvoUIExtentionButtonTest, createdEnabledShowsEnabled)
{
    const auto button = makeButton(true);
    const auto shown = onlyPanelButton();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->appearance().enabled);
}

TEST_F(TolvoUIExtentionButtonTest, anUnreadableIconLeavesTheButtonWithoutIcon)
{
    // The icon path does not exist and the tool tip is empty, yet the button is still made,
    // without an icon.
    const TolvoUIExtentionButton button(ui(), _bstr_t("Connect to Z9 Vorin"), _bstr_t(""),
                                        _bstr_t("/nonexistent/VorinConnectWebService.png"), true);
    const auto shown = onlyPanelButton();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->appearance().iconPath.isEmpty());
    EXPECT_EQ(shown->appearance().displayName, QStringLiteral("Connect to Z9 Vorin"));
}

TEST_F(TolvoUIExtentionButtonTest, eachTriggerIsOneClickAndTogglingIsNone)
{
    const auto button = makeButton(true);
    int clicks = 0;
    QObject::connect(button.get(), &TolvoUIExtentionButton::clicked, [&clicks] { ++clicks; });
    const auto shown = onlyPanelButton();
    ASSERT_NE(shown, nullptr);

    // Each trigger of the host action emits clicked exactly once.
    shown->trigger();
    EXPECT_EQ(clicks, 1);
    shown->trigger();
    EXPECT_EQ(clicks, 2);

    // A checkable action also reports its new checked state; that is not a click.
    shown->setCheckable(true);
    shown->trigger();
    // Three after three triggers: the checked-state report does not add a fourth click.
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(shown->appearance().checked);
}

TEST_F(TolvoUIExtentionButtonTest, deletingTheButtonDisconnectsFromTheAction)
{
    auto button = makeButton(true);
    const auto shown = onlyPanelButton();
    ASSERT_NE(shown, nullptr);
    // While the button lives, it is the action's one event sink.
    EXPECT_EQ(shown->events().sinkCount(), 1u);

    button.reset();

    EXPECT_EQ(shown->events().sinkCount(), 0u);
    shown->trigger(); // the host's button stays, and triggering it reaches nobody
}

class FailingButtonTest
    : public TolvoUIExtentionButtonTest
    , public testing::WithParamInterface<const char *>
{
};

TEST_P(FailingButtonTest, aFailingHostCallReachesTheCaller)
{
    // Only the next call to the named host method fails, with E_FAIL and the given message.
    host.faults().failNext(GetParam(), E_FAIL, QStringLiteral("The panel is locked"));
    const CapturedLog log;

    try {
        // The result is never used; the construction is expected to throw before it returns.
        makeButton(true);
        FAIL() << "a button was made";
    } catch (const std::exception &error) {
        // The exception carries the host's own message.
        EXPECT_STREQ(error.what(), "The panel is locked");
    }

    const QStringList critical = log.criticals();
    ASSERT_EQ(critical.size(), 1);
    EXPECT_TRUE(critical[0].startsWith(QStringLiteral("COM API error:")));
    // A failed construction leaves no button on the panel.
    EXPECT_TRUE(host.primaryPanelButtons().empty());
}

// One instance per host call named, so each fails in a separate test.
INSTANTIATE_TEST_SUITE_P(
    HostCalls, FailingButtonTest,
    testing::Values("IUI::CreateAction", "IAction::PutCheckable", "IAction::PutEnabled",
                    "IAction::PutDisplayName", "IAction::PutToolTip", "IUI::CreateImage",
                    "IImage::LoadFromFile", "IAction::PutIcon", "IUI::CreateUIPanelExtension",
                    "IUIPanelExtension::AddToolButton", "IUI::AddPrimaryPanelExtension"));

TEST(TolvoUIExtentionButtonMetaObjectTest, offersClickedThenEnableAndDisable)
{
    const QMetaObject &meta = TolvoUIExtentionButton::staticMetaObject;
    // Exactly three methods beyond those inherited: the clicked signal and the enable and disable
    // slots.
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), 3);
    const int offset = meta.methodOffset();
    // The signal comes first, at the class's own method offset, followed by the two slots.
    EXPECT_EQ(meta.method(offset).methodSignature(), QByteArray("clicked()"));
    EXPECT_EQ(meta.method(offset).methodType(), QMetaMethod::Signal);
    EXPECT_EQ(meta.method(offset + 1).methodSignature(), QByteArray("enable()"));
    EXPECT_EQ(meta.method(offset + 1).methodType(), QMetaMethod::Slot);
    EXPECT_EQ(meta.method(offset + 2).methodSignature(), QByteArray("disable()"));
    EXPECT_EQ(meta.method(offset + 2).methodType(), QMetaMethod::Slot);
}
