#include "ModelExplorerWidget.h"

#include "CatalogModelManager.h"
#include "CommandFactory.h"
#include "ErrorText.h"
#include "LogText.h"
#include "ObjectMaterialsView.h"
#include "ObjectParametersView.h"
#include "PluginLog.h"
#include "SharedIcons.h"
#include "StandardsCatalog.h"
#include "StandardsCatalogModel.h"
#include "VorinDocument.h"
#include "WaitingSpinnerWidget.h"
#include "ui_ModelExplorerDialog.h"

#include <HostApplication.h>
#include <HostBoundary.h>
#include <HostWindow.h>
#include <PluginFunctors.h>
#include <QtBrowserItem.h>
#include <QtProperty.h>

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <windows.h>

#include <algorithm>

namespace {

// Where the window appears, relative to the host window's top-left corner.
constexpr int offsetRight = 20;
constexpr int offsetDown = 100;

constexpr int parametersViewMode = 1;
constexpr int materialsViewMode = 0;
// The width of the panels' name column, which the user may then drag.
constexpr int panelSplitterPosition = 150;

// The plug-in's own code for an estimate project without documents.
constexpr std::int32_t noDocumentsCode = 102;

// A selection can hold a whole model: the log names at most this many of its ids.
constexpr std::size_t loggedSelectionIds = 100;

// "5, 17, 42"; a selection too large to name whole gives its count and its first ids.
QString selectionLogText(const std::vector<TolvoObjectId> &ids)
{
    const std::size_t named = std::min(ids.size(), loggedSelectionIds);
    QStringList texts;
    for (std::size_t i = 0; i < named; ++i)
        texts << QString::number(ids[i]);
    const QString idList = texts.join(QStringLiteral(", "));
    if (named == ids.size())
        return idList;
    return QStringLiteral("%1 objects: %2 and %3 more")
        .arg(ids.size())
        .arg(idList)
        .arg(ids.size() - named);
}

} // namespace

ModelExplorerWidget::ModelExplorerWidget(VorinProject *project,
                                         WebService::CommandFactory *commandFactory)
    : QWidget(nullptr, Qt::Tool)
    , m_form(std::make_unique<Ui::ModelExplorerDialog>())
    , m_project(project)
    , m_commandFactory(commandFactory)
{
    // The icons and the style sheet are compiled into the static library, so they must be
    // registered by name or the linker drops them.
    Q_INIT_RESOURCE(ModelExplorerWidget);
    m_form->setupUi(this);
    setWindowTitle(translate("ModelExplorerWidget", "windowTitle"));
    setWindowIcon(SharedIcons::windowIcon());
    applyStyleSheet();
    createHiddenObjectsToolBar();
    createPanels();
    createActions();
    createCatalogView();
    // The project may answer at once from its cache.
    m_project->loadDocuments(this, [this](VorinProject::DocumentsResult result) {
        onDocumentsLoaded(std::move(result));
    });
}

ModelExplorerWidget::~ModelExplorerWidget() = default;

void ModelExplorerWidget::applyStyleSheet()
{
    QFile styleSheet(QStringLiteral(":/styles/mainFormStyle.qss"));
    if (styleSheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
}

// The object tree's buttons: the tree's column stays hidden, so they are never shown.
void ModelExplorerWidget::createHiddenObjectsToolBar()
{
    QToolBar *toolBar = createToolBar(m_form->verticalLayoutWidget_3);
    QPushButton *refresh = createIconButton(QStringLiteral(":/icons/Refresh.png"),
                                            translate("propertyView", "refresh"));
    connect(refresh, &QPushButton::clicked, this, &ModelExplorerWidget::rebuildModelTree);
    toolBar->addWidget(refresh);
    toolBar->addWidget(createIconButton(QStringLiteral(":/icons/Visible.png"),
                                        translate("propertyView", "visible")));
    toolBar->addWidget(createIconButton(QStringLiteral(":/icons/Hidden.png"),
                                        translate("propertyView", "hidden")));
    m_form->layoutTolvoObjectsTree->addWidget(toolBar);
    m_form->verticalLayoutWidget_3->hide();
}

void ModelExplorerWidget::createPanels()
{
    m_parametersView = new PropertyView::ObjectParametersView(this);
    addPanel(m_parametersView, translate("ModelExplorerWidget", "ObjectsParameters"),
             "layoutTolvoObjectsProperties", parametersViewMode);
    connect(m_parametersView, &QtTreePropertyBrowser::selected, this,
            &ModelExplorerWidget::onPropertySelected);

    m_materialsView = new PropertyView::ObjectMaterialsView(this);
    addPanel(m_materialsView, translate("ModelExplorerWidget", "ObjectsMaterials"),
             "layoutTolvoObjectsMaterials", materialsViewMode);
}

void ModelExplorerWidget::addPanel(PropertyView::ObjectPropertyView *panel, const QString &caption,
                                   const char *layoutName, int viewMode)
{
    auto *layout = findChild<QVBoxLayout *>(QLatin1String(layoutName));
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(3);
    layout->addWidget(line);
    auto *label = new QLabel(QStringLiteral("<b>") + caption + QStringLiteral("</b>"), this);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    panel->setResizeMode(QtTreePropertyBrowser::Interactive);
    panel->setHeaderVisible(true);
    panel->setAlternatingRowColors(false);
    panel->setSplitterPosition(panelSplitterPosition);
    panel->setViewMode(viewMode);
    layout->addWidget(panel);
}

QPushButton *ModelExplorerWidget::createIconButton(const QString &iconPath, const QString &toolTip)
{
    auto *button = new QPushButton(this);
    button->setIcon(SharedIcons::buttonIcon(iconPath));
    button->setMinimumSize(24, 24);
    button->setMaximumSize(24, 24);
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    return button;
}

QToolBar *ModelExplorerWidget::createToolBar(QWidget *parent)
{
    auto *toolBar = new QToolBar(parent);
    toolBar->setMovable(false);
    toolBar->setAllowedAreas(Qt::TopToolBarArea);
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->setFloatable(false);
    toolBar->setFocusPolicy(Qt::NoFocus);
    return toolBar;
}

void ModelExplorerWidget::createCatalogView()
{
    m_catalogView = new QTreeView(this);
    m_catalogView->setAnimated(true);
    // Every row is one line of text, so the view need not ask each row for its height.
    m_catalogView->setUniformRowHeights(true);
    connect(m_catalogView, &QTreeView::collapsed, this, [this] { m_catalogueExpanded = false; });
    m_form->layoutEstimateCatalog->addWidget(m_catalogView);
    m_spinner = new WaitingSpinnerWidget(m_catalogView, true, true);
    m_spinner->startWithText(QStringLiteral("Загрузка нормативных каталогов..."));

    connect(this, &ModelExplorerWidget::modelReady, this, &ModelExplorerWidget::onModelReady);
    connect(this, &ModelExplorerWidget::modelLoadError, this,
            &ModelExplorerWidget::onModelLoadError);
    m_commandFactory->loadStandardsCatalog(
        this,
        [this](boost::variant<std::shared_ptr<WebService::StandardsCatalog>, ErrorCode> result) {
            onCatalogLoaded(std::move(result));
        })();
}

void ModelExplorerWidget::onCatalogLoaded(
    boost::variant<std::shared_ptr<WebService::StandardsCatalog>, ErrorCode> result)
{
    m_catalogLoaded = true;
    if (const auto *error = boost::get<ErrorCode>(&result)) {
        qCWarning(pluginVorinLog) << "load catalog error";
        emit modelLoadError(*error);
        return;
    }
    m_catalog = boost::get<std::shared_ptr<WebService::StandardsCatalog>>(result);
    emit modelReady();
}

void ModelExplorerWidget::onDocumentsLoaded(VorinProject::DocumentsResult result)
{
    m_documentsLoaded = true;
    if (const auto *error = boost::get<ErrorCode>(&result)) {
        m_loadFailures << QStringLiteral("не удалось загрузить сметные документы.\n(ошибка: %1)")
                              .arg(errorMessage(*error));
        emit modelLoadError(*error);
        return;
    }
    const auto &documents = boost::get<std::vector<VorinDocument *>>(result);
    if (documents.empty()) {
        m_loadFailures << QStringLiteral(
                              "не найдены сметные документы для объекта строительства %1")
                              .arg(QString::fromStdString(m_project->vorinProjectUuid()));
        ErrorCode error;
        error.code = noDocumentsCode;
        emit modelLoadError(error);
        return;
    }
    for (VorinDocument *document : documents) {
        const WebService::VorinDocumentInfo &info = document->info();
        m_documentList->addItem(QString::fromStdString(info.code + " " + info.name),
                                QVariant::fromValue<QObject *>(document));
        followRecordsOf(document);
    }
    emit modelReady();
}

// The window widens to the right, as far as its screen allows, until the toolbar shows the
// document list at the width of the longest document name: the user must see which document is
// current.
void ModelExplorerWidget::showDocumentNamesWhole()
{
    // Neither the toolbar nor the splitters above it tell the layouts that hold them of a change
    // of what they hold, so the window's size hint would not see the document list's.
    m_actionToolBar->updateGeometry();
    m_form->splitter_2->updateGeometry();
    const int wanted = sizeHint().width();
    const QScreen *const screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (wanted <= width() || !screen)
        return;
    const QRect frame = frameGeometry();
    const int room = screen->availableGeometry().right() - frame.right() + width();
    resize(std::max(width(), std::min(wanted, room)), height());
}

void ModelExplorerWidget::onModelReady()
{
    finishLoading();
}

void ModelExplorerWidget::onModelLoadError(ErrorCode error)
{
    if (!m_loadError)
        m_loadError = error;
    finishLoading();
}

// Runs once both loads have answered. One outage fails both, so whatever failed is shown in
// one message.
void ModelExplorerWidget::finishLoading()
{
    if (!m_documentsLoaded || !m_catalogLoaded)
        return;
    m_spinner->stop();
    // Without documents or without a catalogue there is nothing to assign to or from: the
    // user is told why, and the toolbar stays disabled.
    if (m_loadError) {
        QStringList failures = m_loadFailures;
        failures << QStringLiteral("Не удалось инициализировать плагин (%1)")
                        .arg(errorMessage(*m_loadError));
        showErrorAtBoundary("Main window load", failures.join(QStringLiteral("\n\n")));
        return;
    }
    becomeReady();
}

void ModelExplorerWidget::becomeReady()
{
    m_currentDocument = documentAt(m_documentList->currentIndex());

    m_catalogModelManager = std::make_unique<CatalogModelManager>(m_currentDocument, m_catalog);
    showCatalogModel();
    m_catalogView->setColumnWidth(0, 420);
    m_catalogView->setColumnWidth(1, 120);

    connect(m_catalogModelManager.get(), &CatalogModelManager::modelChanged, this,
            &ModelExplorerWidget::onCatalogModelChanged);
    connect(m_searchField, &QLineEdit::textChanged, m_catalogModelManager.get(),
            &CatalogModelManager::onKeywordsChanged);
    connect(m_catalogModelManager.get(), &CatalogModelManager::filterSet, this,
            &ModelExplorerWidget::expandCatalogue);
    connect(m_documentList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ModelExplorerWidget::onDocumentChanged);
    // The host may have selected objects while the window loaded.
    followSelection();
    m_actionToolBar->setEnabled(true);
    followCurrentRecords();
    showDocumentNamesWhole();
}

// Every filter switched on or off gives the view a new top model and selection model; a filter
// removed from the middle of the chain leaves the top model as it was.
void ModelExplorerWidget::showCatalogModel()
{
    QAbstractItemModel *const model = m_catalogModelManager->topModel();
    m_catalogView->setModel(model);
    disposeReplacedSelectionModels();
    m_catalogueExpanded = false;
    for (const QMetaObject::Connection &connection : m_shownModelConnections)
        disconnect(connection);
    // Rows that arrive, a filter that chose anew, and a reset of the whole model (the flat list
    // switched on or off below the filters) show rows that are not expanded yet.
    const auto expansionEnds = [this] { m_catalogueExpanded = false; };
    // A filter's new choice changes the layout, and the selection model drops the selected rows
    // that left without a signal: the catalogue selection hears of it as of a deselection.
    const auto layoutChangeBegins = [this] {
        m_selectedBeforeLayoutChange = selectedStandardRows().size();
    };
    const auto layoutChangeEnds = [this] {
        if (selectedStandardRows().size() < m_selectedBeforeLayoutChange)
            onStandardsSelectionChanged(QItemSelection(), QItemSelection());
    };
    m_shownModelConnections = {
        connect(model, &QAbstractItemModel::rowsInserted, this, expansionEnds),
        connect(model, &QAbstractItemModel::layoutChanged, this, expansionEnds),
        connect(model, &QAbstractItemModel::modelReset, this, expansionEnds),
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, layoutChangeBegins),
        connect(model, &QAbstractItemModel::layoutChanged, this, layoutChangeEnds)};
    connect(m_catalogView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ModelExplorerWidget::onStandardsSelectionChanged, Qt::UniqueConnection);
}

// The view makes a selection model for itself and one for its header with every model it is
// given, and keeps the replaced ones as children, still following the models they were made
// for. A filter switched off shows a model that lives on, so without this every filter or search
// action would leave two more of them answering every change of the catalogue.
void ModelExplorerWidget::disposeReplacedSelectionModels()
{
    const QItemSelectionModel *const current = m_catalogView->selectionModel();
    for (QObject *owner :
         {static_cast<QObject *>(m_catalogView), static_cast<QObject *>(m_catalogView->header())}) {
        const auto owned =
            owner->findChildren<QItemSelectionModel *>(QString(), Qt::FindDirectChildrenOnly);
        for (QItemSelectionModel *selectionModel : owned) {
            if (selectionModel != current)
                delete selectionModel;
        }
    }
}

void ModelExplorerWidget::onCatalogModelChanged(bool filtered)
{
    showCatalogModel();
    if (filtered)
        expandCatalogue();
}

// Expands the whole catalogue unless it is still expanded: only rows that arrived, a filter's new
// choice or a group the user collapsed since the last expansion call for another, which lays out
// every row of the view anew.
void ModelExplorerWidget::expandCatalogue()
{
    if (m_catalogueExpanded)
        return;
    m_catalogView->expandAll();
    m_catalogueExpanded = true;
}

// The list keeps its documents as plain QObject pointers: a type of the plug-in's own registered
// with Qt would outlive the library, as Qt keeps registered types until the process ends.
VorinDocument *ModelExplorerWidget::documentAt(int index) const
{
    return qobject_cast<VorinDocument *>(m_documentList->itemData(index).value<QObject *>());
}

void ModelExplorerWidget::onDocumentChanged(int index)
{
    m_currentDocument = documentAt(index);
    m_catalogModelManager->setVorinDocument(m_currentDocument);
    // The filters and the highlight follow the new document's assignments.
    followSelection();
    followCurrentRecords();
}

// The highlight and the filters recompute what the selected objects carry in the current
// document. The recommended filter reads the host model, whose failures must not reach Qt's
// event loop.
void ModelExplorerWidget::followSelection()
{
    if (!m_catalogModelManager)
        return;
    m_catalogView->viewport()->update();
    runAtHostBoundary("Catalogue selection", BoundaryReport::Log, [this] {
        emit m_catalogModelManager->tolvoSelectionChanged(m_selectedObjects);
    });
}

void ModelExplorerWidget::onTolvoObjectsSelected(std::vector<TolvoObjectId> ids)
{
    if (ids == m_selectedObjects)
        return;
    qCDebug(pluginVorinLog).noquote() << "New model objects selection: " + selectionLogText(ids);
    m_parametersView->setObjects(ids);
    m_materialsView->setObjects(ids);
    m_selectedObjects = std::move(ids);
    m_calculationAttribute = QString();
    followSelection();
}

void ModelExplorerWidget::onPropertySelected(QtBrowserItem *item)
{
    m_calculationAttribute = item->property()->propertyId();
    // Quoted, and so escaped, by the log stream; the host's id is cut to its head.
    qCDebug(pluginVorinLog) << "property selected" << LogText::bounded(m_calculationAttribute);
}

void ModelExplorerWidget::setPropertyViewMode(int buttonId)
{
    m_parametersView->setViewMode(buttonId);
}

std::vector<TolvoObjectId> ModelExplorerWidget::estimatedObjectIds() const
{
    return m_currentDocument ? m_currentDocument->estimatedObjectIds()
                             : std::vector<TolvoObjectId>();
}

CatalogItemId ModelExplorerWidget::catalogItemIdOf(const QModelIndex &index)
{
    return index.sibling(index.row(), 0)
        .data(StandardsCatalogModel::ItemIdRole)
        .toString()
        .toStdString();
}

QModelIndex ModelExplorerWidget::findIndexById(const QAbstractItemModel *model, const QString &id,
                                               const QModelIndex &parent)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (model->hasChildren(index)) {
            const QModelIndex found = findIndexById(model, id, index);
            if (found.isValid())
                return found;
        }
        if (index.data(StandardsCatalogModel::ItemIdRole).toString() == id)
            return index;
    }
    return QModelIndex();
}

void ModelExplorerWidget::showWindow()
{
    emit rebuildModelTree();
    placeOnHostWindow();
    show();
    activateWindow();
    ownByHostWindow(this);
}

void ModelExplorerWidget::placeOnHostWindow()
{
    RECT hostFrame{};
    if (GetWindowRect(reinterpret_cast<HWND>(hostApplication()->GetMainWindowHandle()), &hostFrame))
        move(hostFrame.left + offsetRight, hostFrame.top + offsetDown);
}
