#pragma once

class QWidget;

namespace Host {
struct MessageBoxRecord;
}

// Shows a message box that the host was asked for, owned by the host's main window so that it
// stays above it, and returns when the user has closed it.
void showHostMessageBox(QWidget *hostWindow, const Host::MessageBoxRecord &record);
