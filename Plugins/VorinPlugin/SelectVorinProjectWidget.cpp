/*
 * Fills a list with the service's construction projects, each entry carrying its id, and reports
 * the one the user confirms. setBuildingObjects runs after construction and preselects the entry
 * whose id equals the bound id; it then either locks the list behind the change box or hides the
 * box. A button click reads the first selected entry's id into m_selectedId and emits
 * selectedVorinProject. The button is enabled only while the list has a current item.
 */
#include "SelectVorinProjectWidget.h"

#include "ui_SelectVorinProjectWidget.h"

#include "PluginFunctors.h"

namespace {

// The id rides in the tool-tip role, so hovering an entry also shows it.
constexpr int buildingObjectIdRole = Qt::ToolTipRole;

QString chooseText()
{
    return QStringLiteral("Выбрать");
}

QString proceedText()
{
    return QStringLiteral("Продолжить");
}

} // namespace

SelectVorinProjectWidget::SelectVorinProjectWidget(const QString &currentId, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SelectBuildingObject>())
    , m_currentId(currentId)
{
    m_ui->setupUi(this);
    setWindowTitle(translate("SelectVorinProjectWidget", "windowName"));

    connect(m_ui->pushButton, &QPushButton::clicked, this,
            &SelectVorinProjectWidget::onButtonClicked);
    connect(m_ui->listWidget, &QListWidget::currentItemChanged, this,
            &SelectVorinProjectWidget::onCurrentItemChanged);
    connect(m_ui->allowChange, &QCheckBox::toggled, this,
            &SelectVorinProjectWidget::onAllowChangeToggled);
}

SelectVorinProjectWidget::~SelectVorinProjectWidget() = default;

void SelectVorinProjectWidget::setBuildingObjects(
    std::vector<WebService::BuildingObjectInfo> &&objects)
{
    const std::vector<WebService::BuildingObjectInfo> consumed = std::move(objects);
    bool currentFound = false;
    for (const WebService::BuildingObjectInfo &object : consumed)
        currentFound = addBuildingObject(object) || currentFound;

    if (currentFound) {
        // The host project is already bound: confirming it is one click, changing it needs
        // the box ticked first.
        m_ui->listWidget->setEnabled(false);
        m_ui->pushButton->setText(proceedText());
    } else {
        // When no entry matches the bound id, the list stays enabled and there is nothing to
        // unlock, so the box is hidden.
        m_ui->allowChange->hide();
        m_ui->pushButton->setText(chooseText());
    }
}

bool SelectVorinProjectWidget::addBuildingObject(const WebService::BuildingObjectInfo &object)
{
    const QString id = QString::fromStdString(object.id);
    auto *const item = new QListWidgetItem(QString::fromStdString(object.name), m_ui->listWidget);
    item->setData(buildingObjectIdRole, id);
    // An empty bound id matches nothing, so an unbound host project preselects no entry even if
    // the service sends an empty id.
    const bool isCurrent = !m_currentId.isEmpty() && m_currentId == id;
    if (isCurrent)
        item->setSelected(true);
    return isCurrent;
}

void SelectVorinProjectWidget::onAllowChangeToggled(bool checked)
{
    m_ui->pushButton->setText(checked ? chooseText() : proceedText());
    m_ui->listWidget->setEnabled(checked);
    // Once unlocked the choice stays open.
    if (checked)
        m_ui->allowChange->setEnabled(false);
}

void SelectVorinProjectWidget::onButtonClicked()
{
    const QList<QListWidgetItem *> selected = m_ui->listWidget->selectedItems();
    // With nothing selected, a click leaves m_selectedId as it was and emits nothing.
    if (selected.isEmpty())
        return;
    m_selectedId = selected.first()->data(buildingObjectIdRole).toString();
    emit selectedVorinProject();
}

void SelectVorinProjectWidget::onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    // current is null when the list has no current item, and the button is then disabled.
    m_ui->pushButton->setEnabled(current != nullptr);
}
