/*
 * Emits projectAboutToClose() when the host reports that a project is closing. The first
 * application event is received but ignored, and the project argument is not passed on.
 */
#include "TolvoApplicationEventsHandler.h"

TolvoApplicationEventsHandler::TolvoApplicationEventsHandler(Tolvo::IApplication *application)
    : Tolvo::ApplicationEventHandler(application)
{}

void TolvoApplicationEventsHandler::onApplicationEvent1(const VARIANT & /*argument*/) {}

void TolvoApplicationEventsHandler::onProjectAboutToClose(const VARIANT & /*project*/)
{
    emit projectAboutToClose();
}
