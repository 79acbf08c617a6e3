/*
 * Opens the plug-in's main window over a service runner and a host model, and hands benchmarks the
 * widgets they act on. The constructor builds the runner, host, settings and command factory,
 * records the first construction project's id in the settings, creates the project and opens the
 * window. open() shows the window and pumps events until the toolbar holding its combo box is
 * enabled or a minute passes. ready(), searchField() and button() all go through that toolbar, so
 * the window must be open when they are called.
 */
#include "MainWindowRig.h"

#include "LoadAssignedStandardsPolicy.h"
#include "ModelExplorerWidget.h"
#include "VorinProject.h"
#include "WaitingSpinnerWidget.h"

#include <model/ObjectTypes.h>

#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>

#include <stdexcept>

namespace {

// The host model holds two objects: a level with id 1 and a wall with id 5.
Host::ModelData hostModel()
{
    Host::ModelData model;
    model.projectName = QStringLiteral("Проект");
    Host::ObjectData level;
    level.id = 1;
    level.type = Host::ObjectTypes::level;
    level.name = QStringLiteral("Этаж 1");
    Host::ObjectData wall;
    wall.id = 5;
    wall.type = Host::ObjectTypes::wall;
    wall.name = QStringLiteral("Стена");
    model.objects = {level, wall};
    return model;
}

// The toolbar is the parent of the window's first QComboBox; the cast yields null if that parent
// is not a QToolBar, and every caller dereferences the result.
QToolBar *actionToolBar(const ModelExplorerWidget &window)
{
    return qobject_cast<QToolBar *>(window.findChild<QComboBox *>()->parentWidget());
}

} // namespace

// Members are initialised in the header's declaration order, so m_host exists before m_settings
// asks it for its project; at(0) throws std::out_of_range when the data has no construction
// project.
MainWindowRig::MainWindowRig(VorinService::ServiceData data)
    : m_runner(data)
    , m_host(hostModel())
    , m_settings(m_host.application()->GetProject())
    , m_factory(WebService::ConnectionInfo{m_runner.url(), m_runner.user(), m_runner.password()},
                data.constructionProjects.at(0).id)
{
    m_settings.setValue(PluginSettings::VorinProjectUuid,
                        QString::fromStdString(data.constructionProjects.at(0).id));
    m_project =
        std::make_unique<VorinProject>(&m_factory, m_settings, LoadAssignedStandardsPolicy::On);
    // open() returns as soon as the window is ready; the finishPendingEvents() after it also runs
    // what readiness left, which reopen() skips.
    open();
    finishPendingEvents();
}

void MainWindowRig::reopen()
{
    // The old window and its deferred deletions are gone before the new one is built, so two
    // windows never exist at once.
    m_window.reset();
    finishPendingEvents();
    open();
}

void MainWindowRig::open()
{
    m_window = std::make_unique<ModelExplorerWidget>(m_project.get(), &m_factory);
    m_window->show();
    QElapsedTimer waited;
    waited.start();
    // Blocks at most 100 ms per pass and gives up after 60,000 ms; a window that never became
    // ready is reported only through ready().
    while (!ready() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

MainWindowRig::~MainWindowRig()
{
    // The window is destroyed before the project because it was built with a raw pointer to it.
    m_window.reset();
    m_project.reset();
}

bool MainWindowRig::ready() const
{
    return actionToolBar(*m_window)->isEnabled();
}

QLineEdit &MainWindowRig::searchField() const
{
    return *actionToolBar(*m_window)->findChild<QLineEdit *>();
}

QPushButton &MainWindowRig::button(const QString &toolTip) const
{
    // The tooltip must match exactly; the first match wins, and no match throws std::logic_error.
    for (QPushButton *candidate : actionToolBar(*m_window)->findChildren<QPushButton *>())
        if (candidate->toolTip() == toolTip)
            return *candidate;
    throw std::logic_error("no such button: " + toolTip.toStdString());
}

QTreeView &MainWindowRig::catalogView() const
{
    // The catalogue view is found as the parent widget of the waiting spinner.
    return *qobject_cast<QTreeView *>(
        m_window->findChild<WaitingSpinnerWidget *>()->parentWidget());
}

// One pass of the event loop can leave work for the next: a view lays out the rows a filter
// removed on a zero timer and paints them on a request it posts then. The passes go on until one
// finds nothing to do, so that an action is timed until it has been painted.
void finishPendingEvents()
{
    QAbstractEventDispatcher *const dispatcher = QAbstractEventDispatcher::instance();
    // Stops at the first pass that processed nothing, or after 100 passes.
    for (int pass = 0; pass < 100 && dispatcher->processEvents(QEventLoop::AllEvents); ++pass) {
    }
    // Deletions posted with deleteLater are delivered here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

VorinService::ServiceData withDocument(VorinService::ServiceData data)
{
    VorinService::EstimateDocument document;
    // The document's construction project is the data's first, which at(0) requires to exist.
    document.id = "c0d1e2f3-0000-4000-8000-000000000001";
    document.name = "Локальная смета № 1";
    document.number = "1";
    document.code = "ЛС-01";
    document.constructionProject = data.constructionProjects.at(0).id;
    data.documents.push_back(document);
    return data;
}
