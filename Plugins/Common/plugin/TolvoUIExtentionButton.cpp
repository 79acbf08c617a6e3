/*
 * Creates a non-checkable host action with the given name, tool tip, enabled state and icon,
 * relays its triggering as clicked(), and adds it as a tool button on a new primary panel
 * extension. The action is kept so that enable and disable can flip it later.
 */
#include "TolvoUIExtentionButton.h"

#include "TolvoActionEventHandler.h"

TolvoUIExtentionButton::TolvoUIExtentionButton(const Tolvo::IUIPtr &ui, const _bstr_t &name,
                                               const _bstr_t &toolTip, const _bstr_t &iconPath,
                                               bool enabled, QObject *parent)
    : QObject(parent)
    , m_action(ui->CreateAction())
{
    m_action->PutCheckable(VARIANT_FALSE);
    m_action->PutEnabled(enabled ? VARIANT_TRUE : VARIANT_FALSE);
    m_action->PutDisplayName(name);
    m_action->PutToolTip(toolTip);

    const Tolvo::IImagePtr icon = ui->CreateImage();
    // Without an image object the button is still added, just with no icon.
    if (icon) {
        icon->LoadFromFile(iconPath);
        m_action->PutIcon(icon);
    }

    // The sink is a Qt child of this object, so it is deleted together with it.
    const auto *const events = new TolvoActionEventHandler(m_action, this);
    connect(events, &TolvoActionEventHandler::triggered, this, &TolvoUIExtentionButton::clicked);

    // The panel is handed to the host only after the action is fully set up and its sink is
    // connected.
    const Tolvo::IUIPanelExtensionPtr panel = ui->CreateUIPanelExtension();
    panel->AddToolButton(m_action);
    ui->AddPrimaryPanelExtension(panel);
}

void TolvoUIExtentionButton::enable()
{
    m_action->PutEnabled(VARIANT_TRUE);
}

void TolvoUIExtentionButton::disable()
{
    m_action->PutEnabled(VARIANT_FALSE);
}
