#include "TolvoUIExtentionContextMenuItem.h"

#include "TolvoActionEventHandler.h"

TolvoUIExtentionContextMenuItem::TolvoUIExtentionContextMenuItem(const Tolvo::IUIPtr &ui,
                                                                 const GUID &menuId,
                                                                 const _bstr_t &text,
                                                                 const _bstr_t &toolTip,
                                                                 QObject *parent)
    : QObject(parent)
{
    const Tolvo::IActionPtr action = ui->CreateAction();
    action->PutCheckable(VARIANT_FALSE);
    action->PutEnabled(VARIANT_TRUE);
    action->PutDisplayName(text);
    action->PutToolTip(toolTip);

    // The sink keeps its own reference to the action for as long as the item exists.
    const auto *const events = new TolvoActionEventHandler(action, this);
    connect(events, &TolvoActionEventHandler::triggered, this,
            &TolvoUIExtentionContextMenuItem::clicked);

    const Tolvo::IContextMenuPtr menu = ui->CreateContextMenu();
    menu->AddActionItem(action);
    // Context 2: the menu of model objects; the flags are reserved and must be 0.
    ui->AddContextMenu(menu, menuId, Tolvo::ContextMenuContext_ModelObjects, 0);
}
