#pragma once

#include <QMainWindow>

class QTreeWidget;
class QToolBar;

namespace Host {
class StandInHost;
}

// The stand-in host's main window: the model's objects, whose selection becomes the host's
// selection, the primary panel with the plug-ins' tool buttons, and the context menu with
// their items.
class HostMainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit HostMainWindow(Host::StandInHost &host);

    // Shows the plug-ins' current tool buttons and the hidden objects again.
    void refreshPrimaryPanel();
    void refreshVisibility();

signals:
    // The user closes the window: the project is about to close.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fillObjectList();
    void selectFromList();
    void showContextMenu(const QPoint &position);

    Host::StandInHost &m_host;
    QToolBar *const m_primaryPanel;
    QTreeWidget *const m_objects;
};
