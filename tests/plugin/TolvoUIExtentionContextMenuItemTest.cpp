#include "TolvoUIExtentionContextMenuItem.h"
#include "CapturedLog.h"
#include "ComErrorHandler.h"

#include <StandInHost.h>

#include <QMetaMethod>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr GUID menuId{0x6A1F3C52, 0x0B7D, 0x4E8A, {0x9C, 0x21, 0x5D, 0x3E, 0x70, 0x14, 0xA8, 0x6B}};

// The stand-in host over the sample model, with failed host calls turned into exceptions as the
// plug-in installs it.
class TolvoUIExtentionContextMenuItemTest : public testing::Test
{
protected:
    // Set once for the whole suite so that a failed host call arrives as the std::exception the
    // failure tests catch; the handler is cleared again after the suite.
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    std::unique_ptr<TolvoUIExtentionContextMenuItem> makeItem() const
    {
        return std::make_unique<TolvoUIExtentionContextMenuItem>(
            host.application()->GetUI(), menuId, _bstr_t(u8"Скрыть оценённые объекты"),
            _bstr_t(""));
    }

    // Gives null unless the host holds exactly one menu with exactly one item, so a test that
    // finds more entries than it made fails at its ASSERT_NE.
    std::shared_ptr<Host::ActionState> onlyMenuItem() const
    {
        const auto menus = host.contextMenus();
        if (menus.size() != 1 || menus.front().items.size() != 1)
            return nullptr;
        return menus.front().items.front();
    }

    Host::StandInHost host{QStringLiteral(VORIN_SAMPLE_MODEL)};
};

} // namespace

TEST_F(TolvoUIExtentionContextMenuItemTest, registersOneEnabledItemInTheMenuOfModelObjects)
{
    const auto item = makeItem();

    const auto menus = host.contextMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].menuId, QUuid(QStringLiteral("{6A1F3C52-0B7D-4E8A-9C21-5D3E7014A86B}")));
    EXPECT_EQ(menus[0].context, 2);
    ASSERT_EQ(menus[0].items.size(), 1u);
    const Host::ActionState::Appearance appearance = menus[0].items[0]->appearance();
    EXPECT_EQ(appearance.displayName, QString::fromUtf8(u8"Скрыть оценённые объекты"));
    EXPECT_TRUE(appearance.toolTip.isEmpty());
    EXPECT_TRUE(appearance.iconPath.isEmpty());
    EXPECT_TRUE(appearance.enabled);
    EXPECT_FALSE(appearance.checkable);
}

TEST_F(TolvoUIExtentionContextMenuItemTest, eachTriggerIsOneClickAndTogglingIsNone)
{
    const auto item = makeItem();
    int clicks = 0;
    QObject::connect(item.get(), &TolvoUIExtentionContextMenuItem::clicked,
                     [&clicks] { ++clicks; });
    const auto shown = onlyMenuItem();
    ASSERT_NE(shown, nullptr);

    shown->trigger();
    EXPECT_EQ(clicks, 1);
    // Making the action checkable afterwards must not turn triggers into toggles the item ignores:
    // the second trigger still counts, for a total of 2.
    shown->setCheckable(true);
    shown->trigger();
    EXPECT_EQ(clicks, 2);
}

TEST_F(TolvoUIExtentionContextMenuItemTest, deletingTheItemDisconnectsFromTheAction)
{
    auto item = makeItem();
    const auto shown = onlyMenuItem();
    ASSERT_NE(shown, nullptr);
    // One event sink exists while the item lives. After the reset it must drop to zero, so the
    // last trigger cannot reach the destroyed item.
    EXPECT_EQ(shown->events().sinkCount(), 1u);

    item.reset();

    EXPECT_EQ(shown->events().sinkCount(), 0u);
    shown->trigger();
}

class FailingMenuItemTest
    : public TolvoUIExtentionContextMenuItemTest
    , public testing::WithParamInterface<const char *>
{
};

TEST_P(FailingMenuItemTest, aFailingHostCallReachesTheCaller)
{
    // Only the next call of the named method fails, so each parameter breaks exactly one step of
    // construction, and the given text becomes the exception's message.
    host.faults().failNext(GetParam(), E_FAIL, QStringLiteral("The menu is locked"));
    const CapturedLog log;

    try {
        makeItem();
        FAIL() << "an item was made";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "The menu is locked");
    }

    EXPECT_EQ(log.criticals().size(), 1);
    EXPECT_TRUE(host.contextMenus().empty());
}

INSTANTIATE_TEST_SUITE_P(HostCalls, FailingMenuItemTest,
                         testing::Values("IUI::CreateAction", "IAction::PutCheckable",
                                         "IAction::PutEnabled", "IAction::PutDisplayName",
                                         "IAction::PutToolTip", "IUI::CreateContextMenu",
                                         "IContextMenu::AddActionItem", "IUI::AddContextMenu"));

TEST(TolvoUIExtentionContextMenuItemMetaObjectTest, offersOnlyClicked)
{
    const QMetaObject &meta = TolvoUIExtentionContextMenuItem::staticMetaObject;
    // Counting from methodOffset skips the methods inherited from QObject, so the class may
    // declare exactly one method of its own, and it must be the clicked signal.
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), 1);
    EXPECT_EQ(meta.method(meta.methodOffset()).methodSignature(), QByteArray("clicked()"));
    EXPECT_EQ(meta.method(meta.methodOffset()).methodType(), QMetaMethod::Signal);
}
