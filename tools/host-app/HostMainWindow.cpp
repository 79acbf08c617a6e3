#include "HostMainWindow.h"

#include <StandInHost.h>
#include <model/ObjectTypes.h>

#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Item data role under which column 0 keeps the object id as an int.
constexpr int objectIdRole = Qt::UserRole;

// A QAction that shows a host action's state and triggers it.
QAction *actionFor(const std::shared_ptr<Host::ActionState> &state, QObject *parent)
{
    // Read once: later changes of the state show only when the action is built again.
    const Host::ActionState::Appearance appearance = state->appearance();
    auto *const action = new QAction(appearance.displayName, parent);
    action->setToolTip(appearance.toolTip);
    action->setEnabled(appearance.enabled);
    if (!appearance.iconPath.isEmpty())
        action->setIcon(QIcon(appearance.iconPath));
    // The lambda holds its own shared_ptr, so the state lives as long as this connection, which
    // ends with `parent`.
    QObject::connect(action, &QAction::triggered, parent, [state] { state->trigger(); });
    return action;
}

} // namespace

HostMainWindow::HostMainWindow(Host::StandInHost &host)
    : m_host(host)
    , m_primaryPanel(addToolBar(QStringLiteral("Primary panel")))
    , m_objects(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Tolvo Architecture (stand-in host)"));
    m_primaryPanel->setIconSize(QSize(32, 32));
    m_primaryPanel->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_objects->setHeaderLabels(
        {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Type")});
    m_objects->setRootIsDecorated(false);
    m_objects->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_objects->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(m_objects);
    fillObjectList();
    statusBar()->showMessage(
        m_host.model()->read([](const Host::ModelData &data) { return data.projectName; }));

    connect(m_objects, &QTreeWidget::itemSelectionChanged, this, &HostMainWindow::selectFromList);
    connect(m_objects, &QTreeWidget::customContextMenuRequested, this,
            &HostMainWindow::showContextMenu);
}

void HostMainWindow::refreshPrimaryPanel()
{
    // deleteLater waits for the event loop, so an action whose trigger led to this refresh is not
    // destroyed while its handler still runs.
    for (QAction *const action : m_primaryPanel->actions())
        action->deleteLater();
    m_primaryPanel->clear();
    for (const auto &button : m_host.primaryPanelButtons())
        m_primaryPanel->addAction(actionFor(button, m_primaryPanel));
}

void HostMainWindow::refreshVisibility()
{
    const std::set<Host::ObjectId> hidden = m_host.hiddenObjects();
    for (int row = 0; row < m_objects->topLevelItemCount(); ++row) {
        QTreeWidgetItem *const item = m_objects->topLevelItem(row);
        const bool isHidden = hidden.count(item->data(0, objectIdRole).toInt()) > 0;
        // Visible rows get the palette's text colour and a non-italic font back, so an object that
        // is shown again loses the hidden look.
        QFont font = m_objects->font();
        font.setItalic(isHidden);
        for (int column = 0; column < item->columnCount(); ++column) {
            item->setForeground(column, isHidden ? Qt::gray : palette().text().color());
            item->setFont(column, font);
        }
    }
}

void HostMainWindow::closeEvent(QCloseEvent *event)
{
    // Emitted before accepting, so listeners run while the window still exists.
    emit closing();
    event->accept();
}

void HostMainWindow::fillObjectList()
{
    const std::vector<Host::ObjectData> objects =
        m_host.model()->read([](const Host::ModelData &data) { return data.objects; });
    for (const Host::ObjectData &object : objects) {
        auto *const item = new QTreeWidgetItem(m_objects, {QString::number(object.id), object.name,
                                                           Host::objectTypeName(object.type)});
        // The id goes in as an int, next to its text, so that lookups need no parsing.
        item->setData(0, objectIdRole, object.id);
    }
    m_objects->resizeColumnToContents(1);
    refreshVisibility();
}

void HostMainWindow::selectFromList()
{
    std::vector<Host::ObjectId> ids;
    // selectedRows gives one index per row, and siblingAtColumn(0) reaches the id column. An empty
    // selection passes an empty list to the host.
    for (const QModelIndex &index : m_objects->selectionModel()->selectedRows())
        ids.push_back(index.siblingAtColumn(0).data(objectIdRole).toInt());
    m_host.select(ids);
}

void HostMainWindow::showContextMenu(const QPoint &position)
{
    // The actions are children of this local menu, so they are destroyed with it after exec
    // returns.
    QMenu menu;
    for (const Host::ContextMenuRecord &record : m_host.contextMenus()) {
        for (const auto &item : record.items)
            menu.addAction(actionFor(item, &menu));
    }
    // No menu appears when no plug-in offers items.
    if (!menu.isEmpty())
        menu.exec(m_objects->viewport()->mapToGlobal(position));
}
