// The action toolbar of the main window and the slots behind it.
#include "ModelExplorerWidget.h"

#include "CatalogModelManager.h"
#include "ErrorText.h"
#include "HostStrings.h"
#include "LogText.h"
#include "PluginLog.h"
#include "StandardsCatalog.h"
#include "StandardsCatalogModel.h"
#include "VorinDocument.h"
#include "WaitingSpinnerWidget.h"
#include "ui_ModelExplorerDialog.h"

#include <HostApplication.h>
#include <HostBoundary.h>
#include <HostWindow.h>
#include <PluginFunctors.h>

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <stdexcept>
#include <utility>

namespace {

// The flat-list button keeps the root of the list it shows under this property.
const char flatListRootProperty[] = "kFlatListForPrivateId";

const char noStandardSelected[] = "No standard selected for assignment";
const char noObjectSelected[] = "Model object is not selected.";

void showHostError(const QString &title, const char *text)
{
    hostApplication()->GetUI()->ShowMessageBox(Tolvo::MessageBoxType_Error, toBstr(title),
                                               toBstr(LogText::bounded(QString::fromUtf8(text))));
}

// Runs one of the assignment actions; its failure is shown in a host error box. The slots run
// inside Qt's event loop, which no exception may reach, not even one of the host's box.
void reportFailure(const QString &title, const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        const std::string text = error.what();
        runAtHostBoundary("Standard assignment", BoundaryReport::Log,
                          [&title, &text] { showHostError(title, text.c_str()); });
    }
}

QString assignmentErrorTitle()
{
    return QStringLiteral("Standard assignment error");
}

QString unassignmentErrorTitle()
{
    return QStringLiteral("Standard unassingment error");
}

} // namespace

void ModelExplorerWidget::createActions()
{
    m_actionToolBar = createToolBar(this);
    const auto addButton = [this](const char *icon, const QString &toolTip) {
        QPushButton *button = createIconButton(QString::fromUtf8(icon), toolTip);
        m_actionToolBar->addWidget(button);
        return button;
    };
    const auto addToggle = [&addButton](const char *icon, const QString &toolTip) {
        QPushButton *button = addButton(icon, toolTip);
        button->setCheckable(true);
        return button;
    };

    m_recordActions = {
        addButton(":/icons/VorinAdd.png", translate("propertyView", "Assign Standard")),
        addButton(":/icons/VorinDel.png", translate("propertyView", "Unassign Standard")),
        addButton(":/icons/VorinDel.png", QStringLiteral("Отменить назначения всех нормативов"))};
    connect(m_recordActions[0], &QPushButton::clicked, this,
            &ModelExplorerWidget::onAssignStandardsButtonClicked);
    connect(m_recordActions[1], &QPushButton::clicked, this,
            &ModelExplorerWidget::onUnassignStandardsButtonClicked);
    connect(m_recordActions[2], &QPushButton::clicked, this,
            &ModelExplorerWidget::onUnassignAllStandards);
    m_actionToolBar->addSeparator();
    connect(addButton(":/icons/VorinCreateDocs.png", translate("propertyView", "Create Estimate")),
            &QPushButton::clicked, this, &ModelExplorerWidget::onCreateEstimateButtonClicked);
    m_actionToolBar->addSeparator();
    connect(addToggle(":/icons/VorinFilterAssigned.png",
                      translate("propertyView", "Filter assigned standards")),
            &QPushButton::toggled, this, &ModelExplorerWidget::onToggleAssignedStandardsFilter);
    m_actionToolBar->addSeparator();
    connect(addToggle(":/icons/VorinFilterRecommended.png",
                      QStringLiteral("Показывать только рекомендуемые")),
            &QPushButton::toggled, this, &ModelExplorerWidget::onToggleRecommendedFilter);
    m_actionToolBar->addSeparator();
    m_flatListButton = addToggle(":/icons/List.png", translate("propertyView", "Flat list"));
    m_flatListButton->setEnabled(false);
    connect(m_flatListButton, &QPushButton::toggled, this, &ModelExplorerWidget::onToggleHierarchy);
    m_actionToolBar->addSeparator();

    m_searchField = new QLineEdit(m_actionToolBar);
    m_searchField->setPlaceholderText(translate("propertyView", "Search text"));
    m_searchField->setMinimumHeight(24);
    m_actionToolBar->addWidget(m_searchField);
    connect(addButton(":/icons/VorinNoSearch.png", translate("propertyView", "CancelSearch")),
            &QPushButton::clicked, this, &ModelExplorerWidget::onSearchCanceledButtonClicked);
    m_actionToolBar->addSeparator();

    m_documentList = new QComboBox(m_actionToolBar);
    // The documents arrive after the window is shown: the list takes the width of their names.
    m_documentList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_actionToolBar->addWidget(m_documentList);

    m_actionToolBar->setEnabled(false);
    m_form->layoutEstimateCatalog->addWidget(m_actionToolBar);
}

// Records that arrive after the window is ready change what the selection carries, and let the
// actions that change records work.
void ModelExplorerWidget::followRecordsOf(VorinDocument *document)
{
    // The view reads the highlight's fonts only as it paints: the answers, read-backs and
    // take-backs that change the current document after the action that sent them repaint it.
    connect(document, &VorinDocument::standardAssignmentChanged, this, [this, document] {
        if (document == m_currentDocument)
            m_catalogView->viewport()->update();
    });
    connect(document, &VorinDocument::recordsReceived, this, [this, document] {
        if (document != m_currentDocument)
            return;
        enableRecordActions();
        followSelection();
    });
    connect(document, &VorinDocument::recordsLoadFailed, this,
            [this, document](const ErrorCode &error) {
                if (document != m_currentDocument)
                    return;
                const WebService::VorinDocumentInfo &info = document->info();
                const QString text =
                    QStringLiteral("не удалось загрузить назначения нормативов сметы %1.\n"
                                   "(ошибка: %2)")
                        .arg(QString::fromStdString(info.code + " " + info.name),
                             errorMessage(error));
                // Shown once the load's answer is handled: the host may close the window in the
                // box's event loop.
                QTimer::singleShot(0, this,
                                   [text] { showErrorAtBoundary("Estimate records load", text); });
            });
}

// Assigning and unassigning wait for the current document's records: without them the objects'
// standards could not be listed, nor removed. Records that failed to load are asked for again.
void ModelExplorerWidget::followCurrentRecords()
{
    enableRecordActions();
    if (m_currentDocument)
        m_currentDocument->loadRecords();
}

void ModelExplorerWidget::enableRecordActions()
{
    const bool arrived = m_currentDocument && m_currentDocument->recordsArrived();
    for (QPushButton *const button : m_recordActions)
        button->setEnabled(arrived);
}

QModelIndexList ModelExplorerWidget::selectedStandardRows() const
{
    const QItemSelectionModel *selection = m_catalogView->selectionModel();
    return selection ? selection->selectedRows(0) : QModelIndexList();
}

void ModelExplorerWidget::requireStandardsAndObjects(const QModelIndexList &rows) const
{
    if (rows.isEmpty())
        throw std::runtime_error(noStandardSelected);
    if (m_selectedObjects.empty())
        throw std::runtime_error(noObjectSelected);
}

void ModelExplorerWidget::onAssignStandardsButtonClicked()
{
    reportFailure(assignmentErrorTitle(), [this] { assignSelectedStandards(); });
}

void ModelExplorerWidget::assignSelectedStandards()
{
    const QModelIndexList rows = selectedStandardRows();
    requireStandardsAndObjects(rows);
    if (m_calculationAttribute.isNull())
        throw std::runtime_error("Calculation attribute is not selected.");
    if (!m_currentDocument)
        return;
    const std::string attribute = m_calculationAttribute.toStdString();
    const VorinDocument::UserAction action(*m_currentDocument);
    // Every pair is its own request, standard by standard, object by object.
    for (const QModelIndex &row : rows)
        for (const TolvoObjectId object : m_selectedObjects)
            m_currentDocument->assign(object, catalogItemIdOf(row), attribute);
    m_catalogView->viewport()->update();
}

void ModelExplorerWidget::onUnassignStandardsButtonClicked()
{
    reportFailure(unassignmentErrorTitle(), [this] { unassignSelectedStandards(); });
}

// A pair that fails ends the loop; the pairs before it stay unassigned.
void ModelExplorerWidget::unassignSelectedStandards()
{
    const QModelIndexList rows = selectedStandardRows();
    requireStandardsAndObjects(rows);
    if (!m_currentDocument)
        return;
    const VorinDocument::UserAction action(*m_currentDocument);
    for (const QModelIndex &row : rows)
        for (const TolvoObjectId object : m_selectedObjects)
            m_currentDocument->unassign(object, catalogItemIdOf(row));
    m_catalogView->viewport()->update();
}

void ModelExplorerWidget::onUnassignAllStandards()
{
    reportFailure(unassignmentErrorTitle(), [this] { unassignAllStandards(); });
}

void ModelExplorerWidget::unassignAllStandards()
{
    if (!m_currentDocument || !m_catalog)
        return;
    QString details;
    const Tolvo::IModelObjectCollectionPtr objects =
        hostApplication()->GetProject()->GetModel()->GetObjects();
    std::vector<std::pair<TolvoObjectId, std::set<VorinRecord>>> toUnassign;
    for (const TolvoObjectId id : m_selectedObjects) {
        const QString name = LogText::bounded(toQString(objects->GetById(id)->GetName().GetBSTR()));
        details += QStringLiteral("Элемент: %1 (%2):\n").arg(id).arg(name);
        std::set<VorinRecord> records = m_currentDocument->records(id);
        std::size_t written = 0;
        for (const VorinRecord &record : records) {
            const std::shared_ptr<CatalogItem> item = m_catalog->item(record.standard);
            if (!item)
                throw std::runtime_error("Cound not get standard from catalog");
            details +=
                QStringLiteral("Норматив: %1\nРасчетный параметр: %2\n")
                    .arg(QString::fromStdString(LogText::bounded(item->book + ", " + item->name)),
                         QString::fromStdString(LogText::bounded(record.parameter)));
            if (++written < records.size())
                details += QLatin1Char('\n');
        }
        toUnassign.emplace_back(id, std::move(records));
        details += QStringLiteral("------------------------------------\n");
    }

    QMessageBox confirmation(QMessageBox::Warning, QString(),
                             QStringLiteral("Отменить назначение всех нормативов для всех "
                                            "выбранных элементов?"),
                             QMessageBox::Ok | QMessageBox::Cancel);
    confirmation.setDetailedText(details);
    confirmation.setDefaultButton(QMessageBox::Ok);
    ownByHostWindow(&confirmation);
    // The box runs an event loop of its own, in which the host may close the window or the
    // project with its documents: what the user confirmed is then gone with them.
    const QPointer<ModelExplorerWidget> window(this);
    const QPointer<VorinDocument> document(m_currentDocument);
    const bool confirmed = confirmation.exec() == QMessageBox::Ok;
    if (!confirmed || !window || !document || document != m_currentDocument)
        return;
    // Everything listed goes, whatever answers arrived while the box was open: a listed standard
    // that an object no longer carries (an assignment the service refused meanwhile) is gone
    // already. The service's refusals of these removals are shown together once it answered.
    const VorinDocument::UserAction action(*m_currentDocument);
    for (const auto &[object, records] : toUnassign)
        for (const VorinRecord &record : records)
            if (m_currentDocument->carries(object, record.standard))
                m_currentDocument->unassign(object, record.standard);
    m_catalogView->viewport()->update();
}

// One estimate per document at a time: a click while the document's estimate is being created
// does nothing.
void ModelExplorerWidget::onCreateEstimateButtonClicked()
{
    if (!m_catalogView || !m_currentDocument ||
        !m_estimatingDocuments.insert(m_currentDocument).second)
        return;
    m_spinner->startWithText(QStringLiteral("Создание сметы..."));
    const VorinDocument *document = m_currentDocument;
    m_currentDocument->createEstimate(
        this, [this, document](boost::variant<WebService::VorinDocumentInfo, ErrorCode> result) {
            onEstimateCreated(document, std::move(result));
        });
}

void ModelExplorerWidget::onEstimateCreated(
    const VorinDocument *document, boost::variant<WebService::VorinDocumentInfo, ErrorCode> result)
{
    m_estimatingDocuments.erase(document);
    if (m_estimatingDocuments.empty())
        m_spinner->stop();
    if (const auto *error = boost::get<ErrorCode>(&result)) {
        showErrorAtBoundary("Create Estimate", QStringLiteral("%1\n\n%2")
                                                   .arg(QStringLiteral("Ошибка создания сметы:"),
                                                        errorMessage(*error)));
        return;
    }
    const auto &created = boost::get<WebService::VorinDocumentInfo>(result);
    const QString text =
        QStringLiteral("Смета \"%1 %2\" обновлена.")
            .arg(QString::fromStdString(created.code), QString::fromStdString(created.name));
    runAtHostBoundary("Create Estimate", BoundaryReport::Log, [&text] {
        hostApplication()->GetUI()->ShowMessageBox(
            Tolvo::MessageBoxType_Information, toBstr(QStringLiteral("Передача сметных данных")),
            toBstr(LogText::bounded(text)));
    });
}

void ModelExplorerWidget::onToggleAssignedStandardsFilter(bool on)
{
    if (!m_catalogModelManager)
        return;
    if (on)
        m_catalogModelManager->onEnableAssignedStandardsFilter(m_selectedObjects);
    else
        m_catalogModelManager->onDisableAssignedStandardsFilter();
}

void ModelExplorerWidget::onToggleRecommendedFilter(bool on)
{
    if (!m_catalogModelManager)
        return;
    // The filter reads the host model, whose failures must not reach Qt's event loop. Its error
    // is shown once the button has finished toggling: the box's own event loop may see the host
    // close the window, and the button with it.
    QString failure;
    runAtHostBoundary("Recommended standards filter", BoundaryReport::Log, [this, on, &failure] {
        try {
            if (on)
                m_catalogModelManager->onEnableRecommendedStandardsFilter(m_selectedObjects);
            else
                m_catalogModelManager->onDisableRecommendedStandardsFilter();
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
            throw;
        }
    });
    if (!failure.isEmpty())
        QTimer::singleShot(
            0, this, [failure] { showErrorAtBoundary("Recommended standards filter", failure); });
}

void ModelExplorerWidget::onToggleHierarchy(bool on)
{
    if (!m_catalogModelManager)
        return;
    if (on)
        enableFlatList();
    else
        disableFlatList();
}

void ModelExplorerWidget::enableFlatList()
{
    const QModelIndexList rows = selectedStandardRows();
    if (rows.isEmpty()) {
        qCWarning(pluginVorinLog) << "no standards selected to enable flat list";
        return;
    }
    const QModelIndex first = rows.first();
    const QString selectedId = first.data(StandardsCatalogModel::ItemIdRole).toString();
    // A standard shows the list of its group; a group shows its own. A top-level standard's
    // group is the catalogue's root, which has no row.
    const QModelIndex root = first.model()->hasChildren(first) ? first : first.parent();
    const QString rootId = root.isValid() ? root.data(StandardsCatalogModel::ItemIdRole).toString()
                                          : QString::fromStdString(rootCatalogItemId);
    m_catalogModelManager->onEnableFlatCatalog(rootId.toStdString());
    m_flatListButton->setProperty(flatListRootProperty, rootId);
    m_catalogView->expandAll();
    selectRow(selectedId, true);
}

void ModelExplorerWidget::disableFlatList()
{
    const QModelIndexList rows = selectedStandardRows();
    const bool fromSelection = !rows.isEmpty();
    const QString id = fromSelection
                           ? rows.first().data(StandardsCatalogModel::ItemIdRole).toString()
                           : m_flatListButton->property(flatListRootProperty).toString();
    m_flatListButton->setChecked(false);
    m_flatListButton->clearFocus();
    m_catalogModelManager->onDisableFlatCatalog();
    selectRow(id, fromSelection);
}

void ModelExplorerWidget::selectRow(const QString &id, bool select)
{
    const QModelIndex index = findIndexById(m_catalogView->model(), id);
    if (!index.isValid())
        return;
    m_catalogView->scrollTo(index);
    if (select)
        m_catalogView->selectionModel()->select(index, QItemSelectionModel::Select |
                                                           QItemSelectionModel::Current |
                                                           QItemSelectionModel::Rows);
}

void ModelExplorerWidget::onStandardsSelectionChanged(const QItemSelection &selected,
                                                      const QItemSelection & /*deselected*/)
{
    if (!m_flatListButton->isChecked())
        m_flatListButton->setEnabled(!selected.isEmpty());
}

void ModelExplorerWidget::onSearchCanceledButtonClicked()
{
    m_searchField->clear();
}
