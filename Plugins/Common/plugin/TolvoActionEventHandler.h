#pragma once

#include "ActionEventHandler.h"

#include <QObject>

// Turns the events of a host action into Qt signals; a child of the button or menu item that
// owns the action.
class TolvoActionEventHandler final
    : public QObject
    , public Tolvo::ActionEventHandler
{
    Q_OBJECT

public:
    TolvoActionEventHandler(Tolvo::IAction *action, QObject *parent);

signals:
    void triggered();

private:
    void onTriggered() override;
    void onToggled(bool checked) override;
};
