#pragma once

#include "CatalogItem.h"
#include "ErrorCode.h"
#include "VorinDocument.h"
#include "VorinDocumentInfo.h"
#include "VorinProject.h"

#include <TolvoTypes.h>

#include <QItemSelection>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <boost/optional.hpp>
#include <boost/variant.hpp>

#include <memory>
#include <set>
#include <vector>

class CatalogModelManager;
class QAbstractItemModel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeView;
class QtBrowserItem;
class WaitingSpinnerWidget;

namespace PropertyView {
class ObjectMaterialsView;
class ObjectParametersView;
class ObjectPropertyView;
} // namespace PropertyView

namespace Ui {
class ModelExplorerDialog;
}

namespace WebService {
class CommandFactory;
struct StandardsCatalog;
} // namespace WebService

// The plug-in's main window: the standards catalogue under the action toolbar, and the
// parameters and materials of the host objects the user selected. It loads the estimate
// documents and the catalogue in the background behind a spinner and becomes usable once both
// have arrived; then standards are assigned to the selected objects and the estimate created.
// A top-level tool window on the GUI thread; the project and the factory must outlive it.
class ModelExplorerWidget final : public QWidget
{
    Q_OBJECT

public:
    ModelExplorerWidget(VorinProject *project, WebService::CommandFactory *commandFactory);
    ~ModelExplorerWidget() override;

    // Shows the window over the host's main window and makes the host window its owner.
    void showWindow();
    // The objects with assignments in the current document; empty without a document.
    std::vector<TolvoObjectId> estimatedObjectIds() const;

    // The catalogue id of a row: its column-0 id data.
    static CatalogItemId catalogItemIdOf(const QModelIndex &index);
    // The first row below parent, depth first, whose id is `id`; invalid when none is.
    static QModelIndex findIndexById(const QAbstractItemModel *model, const QString &id,
                                     const QModelIndex &parent = QModelIndex());

signals:
    void rebuildModelTree();
    void modelReady();
    void modelLoadError(ErrorCode error);

public slots:
    void onTolvoObjectsSelected(std::vector<TolvoObjectId> ids);
    void setPropertyViewMode(int buttonId);
    void onAssignStandardsButtonClicked();
    void onUnassignStandardsButtonClicked();
    void onCreateEstimateButtonClicked();
    void onSearchCanceledButtonClicked();
    void onPropertySelected(QtBrowserItem *item);
    void onToggleAssignedStandardsFilter(bool on);
    void onToggleHierarchy(bool on);
    void onStandardsSelectionChanged(const QItemSelection &selected,
                                     const QItemSelection &deselected);
    void onToggleRecommendedFilter(bool on);
    void onUnassignAllStandards();
    void onModelReady();
    void onModelLoadError(ErrorCode error);

private:
    QPushButton *createIconButton(const QString &iconPath, const QString &toolTip);
    QToolBar *createToolBar(QWidget *parent);
    void placeOnHostWindow();
    void applyStyleSheet();
    void createHiddenObjectsToolBar();
    void createPanels();
    void addPanel(PropertyView::ObjectPropertyView *panel, const QString &caption,
                  const char *layoutName, int viewMode);
    void createActions();
    void createCatalogView();

    void onCatalogLoaded(
        boost::variant<std::shared_ptr<WebService::StandardsCatalog>, ErrorCode> result);
    void onDocumentsLoaded(VorinProject::DocumentsResult result);
    void showDocumentNamesWhole();
    void finishLoading();
    void becomeReady();
    void followSelection();
    void onCatalogModelChanged(bool filtered);
    void onDocumentChanged(int index);
    VorinDocument *documentAt(int index) const;
    void showCatalogModel();
    void expandCatalogue();
    void disposeReplacedSelectionModels();
    void onEstimateCreated(const VorinDocument *document,
                           boost::variant<WebService::VorinDocumentInfo, ErrorCode> result);

    void followRecordsOf(VorinDocument *document);
    void followCurrentRecords();
    void enableRecordActions();
    void assignSelectedStandards();
    void unassignSelectedStandards();
    void unassignAllStandards();
    QModelIndexList selectedStandardRows() const;
    void requireStandardsAndObjects(const QModelIndexList &rows) const;
    void enableFlatList();
    void disableFlatList();
    void selectRow(const QString &id, bool select);

    std::unique_ptr<Ui::ModelExplorerDialog> m_form;
    PropertyView::ObjectParametersView *m_parametersView = nullptr;
    PropertyView::ObjectMaterialsView *m_materialsView = nullptr;
    QTreeView *m_catalogView = nullptr;
    std::shared_ptr<WebService::StandardsCatalog> m_catalog;
    std::unique_ptr<CatalogModelManager> m_catalogModelManager;
    // The quantity row last chosen in the parameters panel; null when none is chosen.
    QString m_calculationAttribute;
    QLineEdit *m_searchField = nullptr;
    QPushButton *m_flatListButton = nullptr;
    QComboBox *m_documentList = nullptr;
    VorinProject *const m_project;
    WebService::CommandFactory *const m_commandFactory;
    VorinDocument *m_currentDocument = nullptr;
    std::vector<TolvoObjectId> m_selectedObjects;
    WaitingSpinnerWidget *m_spinner = nullptr;
    QToolBar *m_actionToolBar = nullptr;
    // The actions that change records, which wait for the current document's records.
    std::vector<QPushButton *> m_recordActions;
    bool m_documentsLoaded = false;
    bool m_catalogLoaded = false;
    // Whether every row of the catalogue view is expanded, as after the last expansion; rows
    // arriving in the shown model, a change of its layout or its reset or a collapsed group end
    // it.
    bool m_catalogueExpanded = false;
    // The selected rows as a change of the shown model's layout began.
    int m_selectedBeforeLayoutChange = 0;
    // The connections to the shown model, replaced with it.
    std::vector<QMetaObject::Connection> m_shownModelConnections;
    // What failed while loading, shown together once both loads have answered.
    QStringList m_loadFailures;
    boost::optional<ErrorCode> m_loadError;
    // The documents whose estimate is being created; the spinner runs while there are any.
    std::set<const VorinDocument *> m_estimatingDocuments;
};
