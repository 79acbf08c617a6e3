/*
 * Shows a host message box as a modal dialog over the given window.
 */
#include "HostMessageBox.h"

#include <ui/UserInterfaceLog.h>

#include <QMessageBox>

void showHostMessageBox(QWidget *hostWindow, const Host::MessageBoxRecord &record)
{
    // Type 3 gets a critical box, and every other type an information box.
    if (record.type == 3)
        QMessageBox::critical(hostWindow, record.title, record.text);
    else
        QMessageBox::information(hostWindow, record.title, record.text);
}
