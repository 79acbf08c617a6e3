/*
 * Declares the property lookup for one model object, bound to the model and to that object's id.
 */
#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

namespace Host {

// The user properties of one model object.
class PropertyContainer final
    : public ModelBoundObject<PropertyContainer, Tolvo::IPropertyContainer>
{
public:
    PropertyContainer(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model,
                      ObjectId objectId);

    HRESULT STDMETHODCALLTYPE raw_GetProperty(GUID propertyId, Tolvo::IProperty **result) override;

private:
    // The object whose properties are looked up; it is fixed for the container's life.
    const ObjectId m_objectId;
};

} // namespace Host
