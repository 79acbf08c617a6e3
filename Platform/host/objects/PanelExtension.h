#pragma once

#include "ActionGroup.h"

#include "com/HostObject.h"

#include <Tolvo.h>

namespace Host {

// Tool buttons that a plug-in prepares for the primary panel.
class PanelExtension final : public HostObject<PanelExtension, Tolvo::IUIPanelExtension>
{
public:
    explicit PanelExtension(std::shared_ptr<HostSession> session);

    HRESULT STDMETHODCALLTYPE raw_AddToolButton(Tolvo::IAction *action) override;

    const ActionGroup &buttons() const { return m_buttons; }

    // The host's own extension behind an interface pointer; throws HostError for a foreign one.
    static PanelExtension &fromInterface(Tolvo::IUIPanelExtension *extension);

private:
    ActionGroup m_buttons;
};

} // namespace Host
