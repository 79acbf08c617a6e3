/*
 * Declares a QObject sink that mixes Qt signals with the COM application event base. Of the two
 * events it overrides, only the closing of a project reaches Qt.
 */
#pragma once

#include "ApplicationEventHandler.h"

#include <QObject>

// Turns the host application's events into Qt signals.
class TolvoApplicationEventsHandler final
    : public QObject
    , public Tolvo::ApplicationEventHandler
{
    Q_OBJECT

public:
    explicit TolvoApplicationEventsHandler(Tolvo::IApplication *application);

signals:
    void projectAboutToClose();

private:
    void onApplicationEvent1(const VARIANT &argument) override;
    void onProjectAboutToClose(const VARIANT &project) override;
};
