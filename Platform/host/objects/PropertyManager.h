/*
 * Declares the manager of the project's user property definitions: registering them, testing for
 * them and assigning them to object types.
 */
#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

namespace Host {

// The project's user property definitions.
class PropertyManager final : public ModelBoundObject<PropertyManager, Tolvo::IPropertyManager>
{
public:
    PropertyManager(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model);

    HRESULT STDMETHODCALLTYPE raw_RegisterProperty(GUID propertyId, BSTR name,
                                                   Tolvo::PropertyValueType valueType) override;
    HRESULT STDMETHODCALLTYPE raw_IsRegistered(GUID propertyId, VARIANT_BOOL *result) override;
    HRESULT STDMETHODCALLTYPE raw_AssignToObjectType(GUID propertyId, GUID objectType) override;
};

} // namespace Host
