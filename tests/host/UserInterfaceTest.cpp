#include "EventRecorder.h"
#include "HostTestSupport.h"

#include <com/Conversions.h>

#include <QTemporaryDir>

using UserInterfaceTest = SampleHostTest;

TEST_F(UserInterfaceTest, MessageBoxesAreRecordedInOrder)
{
    const Tolvo::IUIPtr ui = application->GetUI();
    ui->ShowMessageBox(Tolvo::MessageBoxType_Error, bstr(QString::fromUtf8("Ошибка")),
                       bstr(QStringLiteral("Failed to connect web service")));
    ui->ShowMessageBox(Tolvo::MessageBoxType_Information, bstr(QStringLiteral("Info")),
                       bstr(QStringLiteral("done")));

    const std::vector<Host::MessageBoxRecord> boxes = host.messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The record keeps the box type as a plain number: 3 for the error box here and 1 for the
    // information box below.
    EXPECT_EQ(boxes[0].type, 3);
    EXPECT_EQ(boxes[0].title, QString::fromUtf8("Ошибка"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Failed to connect web service"));
    EXPECT_EQ(boxes[1].type, 1);
    host.clearMessageBoxes();
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(UserInterfaceTest, ToolButtonShowsTheActionAndTriggersItsSink)
{
    QTemporaryDir folder;
    const QString iconPath = folder.filePath(QStringLiteral("icon.png"));
    QFile icon(iconPath);
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    // The file holds only three bytes, not a real PNG; LoadFromFile still reports S_OK for it,
    // while a missing file gives S_FALSE.
    icon.write("png");
    icon.close();

    const Tolvo::IUIPtr ui = application->GetUI();
    const Tolvo::IActionPtr action = ui->CreateAction();
    action->PutCheckable(VARIANT_FALSE);
    action->PutEnabled(VARIANT_FALSE);
    action->PutDisplayName(bstr(QStringLiteral("Connect")));
    action->PutToolTip(bstr(QStringLiteral("Connect to the service")));
    const Tolvo::IImagePtr image = ui->CreateImage();
    EXPECT_EQ(image->LoadFromFile(bstr(iconPath)), S_OK);
    action->PutIcon(image);
    const Tolvo::IUIPanelExtensionPtr panel = ui->CreateUIPanelExtension();
    panel->AddToolButton(action);
    ui->AddPrimaryPanelExtension(panel);
    EventRecorder sink(__uuidof(Tolvo::_IActionEvents));
    sink.adviseOn(action);

    const auto buttons = host.primaryPanelButtons();
    ASSERT_EQ(buttons.size(), 1u);
    // Appearance is read when asked for, so after PutEnabled(VARIANT_TRUE) the same button object
    // reports enabled without being fetched again.
    const Host::ActionState::Appearance shown = buttons[0]->appearance();
    EXPECT_EQ(shown.displayName, QStringLiteral("Connect"));
    EXPECT_EQ(shown.toolTip, QStringLiteral("Connect to the service"));
    EXPECT_EQ(shown.iconPath, iconPath);
    EXPECT_FALSE(shown.enabled);
    action->PutEnabled(VARIANT_TRUE);
    EXPECT_TRUE(buttons[0]->appearance().enabled);

    // The first trigger is heard; after unadvise the second reaches no sink, so exactly one
    // ActionTriggered event is recorded.
    buttons[0]->trigger();
    sink.unadvise();
    buttons[0]->trigger();

    ASSERT_EQ(sink.events().size(), 1u);
    EXPECT_EQ(sink.events()[0].dispId, Tolvo::DISPID_ActionTriggered);
}

TEST_F(UserInterfaceTest, CheckableActionAlsoReportsItsNewState)
{
    const Tolvo::IActionPtr action = application->GetUI()->CreateAction();
    action->PutCheckable(VARIANT_TRUE);
    EventRecorder sink(__uuidof(Tolvo::_IActionEvents));
    std::vector<VARIANT_BOOL> states;
    // The toggled event carries the new checked state by pointer in its only argument, which is
    // why the reaction dereferences pboolVal.
    sink.setReaction([&](DISPID dispId, DISPPARAMS *params) {
        if (dispId == Tolvo::DISPID_ActionToggled)
            states.push_back(*params->rgvarg[0].pboolVal);
    });
    sink.adviseOn(action);
    const Tolvo::IUIPanelExtensionPtr panel = application->GetUI()->CreateUIPanelExtension();
    panel->AddToolButton(action);
    application->GetUI()->AddPrimaryPanelExtension(panel);

    host.primaryPanelButtons().at(0)->trigger();
    host.primaryPanelButtons().at(0)->trigger();
    sink.unadvise();

    // Each trigger of a checkable action raises two events, triggered and toggled, so two triggers
    // give 4; the action starts unchecked, so the states go TRUE then FALSE.
    EXPECT_EQ(sink.events().size(), 4u);
    EXPECT_EQ(states, (std::vector<VARIANT_BOOL>{VARIANT_TRUE, VARIANT_FALSE}));
}

TEST_F(UserInterfaceTest, ContextMenuIsRegisteredUnderItsId)
{
    const Tolvo::IUIPtr ui = application->GetUI();
    const Tolvo::IActionPtr action = ui->CreateAction();
    action->PutDisplayName(bstr(QStringLiteral("Hide estimated objects")));
    const Tolvo::IContextMenuPtr menu = ui->CreateContextMenu();
    menu->AddActionItem(action);
    GUID menuId;
    CoCreateGuid(&menuId);

    // The raw_ call returns the HRESULT instead of throwing, so the rejection of a last argument
    // of 1 can be compared with E_INVALIDARG.
    EXPECT_EQ(ui->raw_AddContextMenu(menu, menuId, Tolvo::ContextMenuContext_ModelObjects, 1),
              E_INVALIDARG);
    ui->AddContextMenu(menu, menuId, Tolvo::ContextMenuContext_ModelObjects, 0);

    const auto menus = host.contextMenus();
    ASSERT_EQ(menus.size(), 1u);
    // The GUID is stored converted by Host::toUuid, and the ModelObjects context is recorded as
    // the number 2.
    EXPECT_EQ(menus[0].menuId, Host::toUuid(menuId));
    EXPECT_EQ(menus[0].context, 2);
    ASSERT_EQ(menus[0].items.size(), 1u);
    EXPECT_EQ(menus[0].items[0]->appearance().displayName,
              QStringLiteral("Hide estimated objects"));
}

TEST_F(UserInterfaceTest, ImageFromAMissingFileStaysEmpty)
{
    const Tolvo::IImagePtr image = application->GetUI()->CreateImage();
    // A missing file is not an error result: LoadFromFile gives S_FALSE and the image stays empty.
    EXPECT_EQ(image->LoadFromFile(bstr(QStringLiteral("/nonexistent/icon.png"))), S_FALSE);
}

TEST_F(UserInterfaceTest, ListenersHearOfMessageBoxesButtonsAndVisibility)
{
    std::vector<QString> heard;
    host.onMessageBoxShown([&](const Host::MessageBoxRecord &box) { heard.push_back(box.text); });
    host.onUserInterfaceChanged([&] { heard.push_back(QStringLiteral("ui")); });
    host.onVisibilityChanged([&] { heard.push_back(QStringLiteral("visibility")); });
    const Tolvo::IUIPtr ui = application->GetUI();

    ui->ShowMessageBox(Tolvo::MessageBoxType_Information, bstr(QStringLiteral("t")),
                       bstr(QStringLiteral("shown")));
    const Tolvo::IActionPtr action = ui->CreateAction();
    action->PutEnabled(VARIANT_FALSE);
    // An empty VT_I4 array still raises the visibility notice, so the test needs no model object
    // ids.
    SAFEARRAY *ids = SafeArrayCreateVector(VT_I4, 0, 0);
    Tolvo::IModelViewPtr(application->GetActiveView())->SetVisibility(ids, VARIANT_FALSE);
    SafeArrayDestroy(ids);

    // Callbacks arrive in call order, and creating the action and then disabling it together yield
    // a single "ui" notice.
    EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("shown"), QStringLiteral("ui"),
                                           QStringLiteral("visibility")}));
}
