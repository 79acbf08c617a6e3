#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

namespace Host {

// The project's reinforcement unit styles and rebar styles, by id.
class ReinforcementStyleManager final
    : public ModelBoundObject<ReinforcementStyleManager, Tolvo::IReinforcementUnitStyleManager>
{
public:
    ReinforcementStyleManager(std::shared_ptr<HostSession> session,
                              std::shared_ptr<BuildingModel> model);

    HRESULT STDMETHODCALLTYPE raw_HasUnitStyle(LONG styleId, VARIANT_BOOL *result) override;
    HRESULT STDMETHODCALLTYPE raw_HasRebarStyle(LONG styleId, VARIANT_BOOL *result) override;
    HRESULT STDMETHODCALLTYPE raw_GetUnitStyle(LONG styleId,
                                               Tolvo::IReinforcementUnitStyle **result) override;
    HRESULT STDMETHODCALLTYPE raw_GetRebarStyle(LONG styleId, Tolvo::IRebarStyle **result) override;

private:
    // The name of the unit style (or rebar style) with this id, if there is one.
    std::optional<QString> styleName(LONG styleId, bool rebar) const;
};

} // namespace Host
