#pragma once

#include "com/HostObject.h"

#include <Tolvo.h>

namespace Host {

// The active view of the building model; the hidden objects live in the model.
class ModelView final : public HostObject<ModelView, Tolvo::IView, Tolvo::IModelView>
{
public:
    explicit ModelView(std::shared_ptr<HostSession> session);

    HRESULT STDMETHODCALLTYPE raw_SetVisibility(SAFEARRAY *objectIds,
                                                VARIANT_BOOL visible) override;
    HRESULT STDMETHODCALLTYPE raw_IsVisible(TolvoObjectId id, VARIANT_BOOL *result) override;
    HRESULT STDMETHODCALLTYPE get_VisibleObjectIds(SAFEARRAY **result) override;
};

} // namespace Host
