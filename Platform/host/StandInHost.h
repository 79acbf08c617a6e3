#pragma once

#include "com/FaultInjector.h"
#include "model/BuildingModel.h"
#include "ui/UserInterfaceLog.h"

#include <Tolvo.h>

#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace Host {

class RunningHost;

// The stand-in host as tests and the host application drive it: it gives the process's host
// application (the one CoCreateInstance hands out) its model, plays the user (selecting,
// closing the project, triggering actions) and shows what plug-ins did (message boxes,
// buttons, menu items, hidden objects). One at a time per process; each starts the host over,
// while plug-ins keep the application object they hold. Product code never uses it.
class StandInHost final
{
public:
    // Loads the model file; throws ModelLoadError when it cannot, std::logic_error while
    // another StandInHost exists.
    explicit StandInHost(const QString &modelPath);
    explicit StandInHost(ModelData model);
    ~StandInHost();

    StandInHost(const StandInHost &) = delete;
    StandInHost &operator=(const StandInHost &) = delete;

    // Replaces the open project's model; objects handed out before keep reading the old one.
    void loadModel(const QString &modelPath);
    std::shared_ptr<BuildingModel> model() const;

    void setLocale(const QString &locale);
    void setMainWindowHandle(LONG_PTR handle);

    // A new reference to the application object, as CoCreateInstance gives it.
    Tolvo::IApplicationPtr application() const;

    // Selects the objects and fires the selection event on the calling thread.
    void select(const std::vector<ObjectId> &ids);
    std::vector<ObjectId> selection() const;

    // Fires the project-about-to-close event on the calling thread.
    void fireProjectAboutToClose();

    bool isVisible(ObjectId id) const;
    std::set<ObjectId> hiddenObjects() const;

    std::vector<MessageBoxRecord> messageBoxes() const;
    void clearMessageBoxes();
    std::vector<std::shared_ptr<ActionState>> primaryPanelButtons() const;
    std::vector<ContextMenuRecord> contextMenus() const;

    // Advised sinks, to see that plug-ins connect and disconnect.
    std::size_t applicationSinkCount() const;
    std::size_t selectionSinkCount() const;

    // Faults of host methods, for every call or only for the calls on one model object.
    FaultInjector &faults();

    // Listeners of the host application; each replaces the one set before.
    void onMessageBoxShown(std::function<void(const MessageBoxRecord &)> listener);
    void onUserInterfaceChanged(std::function<void()> listener);
    void onVisibilityChanged(std::function<void()> listener);

private:
    RunningHost &m_host;
};

} // namespace Host
