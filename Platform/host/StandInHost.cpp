/*
 * Forwards a test's requests to the process's RunningHost: construction claims it with the given
 * model and destruction releases it, so one instance at a time holds it. Model state goes through
 * the session's model, user-interface records through the session's log, and events through the
 * application object, all fired on the calling thread.
 */
#include "StandInHost.h"

#include "HostSession.h"
#include "RunningHost.h"
#include "model/ModelLoader.h"
#include "objects/Application.h"

namespace Host {

// Loading happens before the delegated constructor claims the host, so a file that fails to load
// leaves the host unclaimed.
StandInHost::StandInHost(const QString &modelPath)
    : StandInHost(ModelLoader::loadFile(modelPath))
{}

StandInHost::StandInHost(ModelData model)
    : m_host(RunningHost::instance())
{
    // If claim throws, this object's destructor never runs, so release is not called and the other
    // holder keeps the host.
    m_host.claim(std::make_shared<BuildingModel>(std::move(model)));
}

StandInHost::~StandInHost()
{
    m_host.release();
}

void StandInHost::loadModel(const QString &modelPath)
{
    // The file is loaded before setModel, so a load failure keeps the current model.
    m_host.session().setModel(std::make_shared<BuildingModel>(ModelLoader::loadFile(modelPath)));
}

std::shared_ptr<BuildingModel> StandInHost::model() const
{
    return m_host.session().model();
}

void StandInHost::setLocale(const QString &locale)
{
    m_host.session().setLocale(locale);
}

void StandInHost::setMainWindowHandle(LONG_PTR handle)
{
    m_host.session().setMainWindowHandle(handle);
}

Tolvo::IApplicationPtr StandInHost::application() const
{
    return Tolvo::IApplicationPtr(static_cast<Tolvo::IApplication *>(&m_host.application()));
}

void StandInHost::select(const std::vector<ObjectId> &ids)
{
    // The selection is written before the event fires, so sinks that read it back see the new ids.
    m_host.session().model()->write([&](ModelData &data) { data.selection = ids; });
    m_host.application().selection().fireSelectionChanged();
}

std::vector<ObjectId> StandInHost::selection() const
{
    return m_host.session().model()->read([](const ModelData &data) { return data.selection; });
}

void StandInHost::fireProjectAboutToClose()
{
    m_host.application().fireProjectAboutToClose();
}

bool StandInHost::isVisible(ObjectId id) const
{
    // Copies the whole hidden set for one lookup; an id absent from it counts as visible.
    return hiddenObjects().count(id) == 0;
}

std::set<ObjectId> StandInHost::hiddenObjects() const
{
    return m_host.session().model()->read([](const ModelData &data) { return data.hiddenObjects; });
}

std::vector<MessageBoxRecord> StandInHost::messageBoxes() const
{
    return m_host.session().userInterface().messageBoxes();
}

void StandInHost::clearMessageBoxes()
{
    m_host.session().userInterface().clearMessageBoxes();
}

std::vector<std::shared_ptr<ActionState>> StandInHost::primaryPanelButtons() const
{
    return m_host.session().userInterface().primaryPanelButtons();
}

std::vector<ContextMenuRecord> StandInHost::contextMenus() const
{
    return m_host.session().userInterface().contextMenus();
}

std::size_t StandInHost::applicationSinkCount() const
{
    return m_host.application().events().sinkCount();
}

std::size_t StandInHost::selectionSinkCount() const
{
    return m_host.application().selection().events().sinkCount();
}

FaultInjector &StandInHost::faults()
{
    return m_host.session().faults();
}

void StandInHost::onMessageBoxShown(std::function<void(const MessageBoxRecord &)> listener)
{
    m_host.session().listeners().setMessageBoxShown(std::move(listener));
}

void StandInHost::onUserInterfaceChanged(std::function<void()> listener)
{
    m_host.session().listeners().setUserInterfaceChanged(std::move(listener));
}

void StandInHost::onVisibilityChanged(std::function<void()> listener)
{
    m_host.session().listeners().setVisibilityChanged(std::move(listener));
}

} // namespace Host
