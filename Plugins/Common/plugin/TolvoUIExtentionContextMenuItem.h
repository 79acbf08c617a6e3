#pragma once

#include <Tolvo.h>

#include <QObject>

// An item of the plug-in in the host's context menu of model objects. The host keeps the menu
// and the action; this object reports the action's triggering as clicked().
class TolvoUIExtentionContextMenuItem final : public QObject
{
    Q_OBJECT

public:
    // Registers the item with the host under menuId (registering again under the same id
    // replaces the earlier menu). A failing host call throws std::exception (through the COM
    // error handler) and no item object is made.
    TolvoUIExtentionContextMenuItem(const Tolvo::IUIPtr &ui, const GUID &menuId,
                                    const _bstr_t &text, const _bstr_t &toolTip,
                                    QObject *parent = nullptr);

signals:
    void clicked();
};
