#include "StandInHost.h"

#include "HostSession.h"
#include "model/ModelLoader.h"
#include "objects/Application.h"
#include "objects/ApplicationFactory.h"

#include <stdexcept>

namespace Host {

StandInHost::StandInHost(const QString &modelPath)
    : StandInHost(ModelLoader::loadFile(modelPath))
{}

StandInHost::StandInHost(ModelData model)
    : m_session(std::make_shared<HostSession>(std::make_shared<BuildingModel>(std::move(model))))
    , m_application(Application::create(m_session))
{
    const ComRef<ApplicationFactory> factory = ApplicationFactory::create(m_session, m_application);
    const HRESULT result = CoRegisterClassObject(
        __uuidof(Tolvo::Application), static_cast<IClassFactory *>(factory.get()),
        CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_registrationCookie);
    if (FAILED(result))
        throw std::runtime_error("Could not register the host application class");
}

StandInHost::~StandInHost()
{
    CoRevokeClassObject(m_registrationCookie);
}

void StandInHost::loadModel(const QString &modelPath)
{
    m_session->setModel(std::make_shared<BuildingModel>(ModelLoader::loadFile(modelPath)));
}

std::shared_ptr<BuildingModel> StandInHost::model() const
{
    return m_session->model();
}

void StandInHost::setLocale(const QString &locale)
{
    m_session->setLocale(locale);
}

void StandInHost::setMainWindowHandle(LONG_PTR handle)
{
    m_session->setMainWindowHandle(handle);
}

Tolvo::IApplicationPtr StandInHost::application() const
{
    return Tolvo::IApplicationPtr(static_cast<Tolvo::IApplication *>(m_application.get()));
}

void StandInHost::select(const std::vector<ObjectId> &ids)
{
    m_session->model()->write([&](ModelData &data) { data.selection = ids; });
    m_application->selection().fireSelectionChanged();
}

std::vector<ObjectId> StandInHost::selection() const
{
    return m_session->model()->read([](const ModelData &data) { return data.selection; });
}

void StandInHost::fireProjectAboutToClose()
{
    m_application->fireProjectAboutToClose();
}

bool StandInHost::isVisible(ObjectId id) const
{
    return hiddenObjects().count(id) == 0;
}

std::set<ObjectId> StandInHost::hiddenObjects() const
{
    return m_session->model()->read([](const ModelData &data) { return data.hiddenObjects; });
}

std::vector<MessageBoxRecord> StandInHost::messageBoxes() const
{
    return m_session->userInterface().messageBoxes();
}

void StandInHost::clearMessageBoxes()
{
    m_session->userInterface().clearMessageBoxes();
}

std::vector<std::shared_ptr<ActionState>> StandInHost::primaryPanelButtons() const
{
    return m_session->userInterface().primaryPanelButtons();
}

std::vector<ContextMenuRecord> StandInHost::contextMenus() const
{
    return m_session->userInterface().contextMenus();
}

std::size_t StandInHost::applicationSinkCount() const
{
    return m_application->events().sinkCount();
}

std::size_t StandInHost::selectionSinkCount() const
{
    return m_application->selection().events().sinkCount();
}

FaultInjector &StandInHost::faults()
{
    return m_session->faults();
}

void StandInHost::onMessageBoxShown(std::function<void(const MessageBoxRecord &)> listener)
{
    m_session->listeners().setMessageBoxShown(std::move(listener));
}

void StandInHost::onUserInterfaceChanged(std::function<void()> listener)
{
    m_session->listeners().setUserInterfaceChanged(std::move(listener));
}

void StandInHost::onVisibilityChanged(std::function<void()> listener)
{
    m_session->listeners().setVisibilityChanged(std::move(listener));
}

} // namespace Host
