/*
 * Forwards the triggering of a host action to the triggered() signal and ignores toggling.
 */
#include "TolvoActionEventHandler.h"

TolvoActionEventHandler::TolvoActionEventHandler(Tolvo::IAction *action, QObject *parent)
    : QObject(parent)
    , Tolvo::ActionEventHandler(action)
{}

void TolvoActionEventHandler::onTriggered()
{
    emit triggered();
}

void TolvoActionEventHandler::onToggled(bool /*checked*/) {}
