#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

#include <QUuid>

namespace Host {

// One user property of one model object; its value lives in the model.
class Property final : public ModelBoundObject<Property, Tolvo::IProperty>
{
public:
    Property(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model,
             ObjectId objectId, const QUuid &propertyId);

    HRESULT STDMETHODCALLTYPE get_StringValue(BSTR *result) override;
    HRESULT STDMETHODCALLTYPE put_StringValue(BSTR value) override;

private:
    const ObjectId m_objectId;
    const QUuid m_propertyId;
};

} // namespace Host
