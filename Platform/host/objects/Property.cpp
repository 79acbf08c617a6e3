/*
 * Reads and writes one string property of one model object through the shared model. Reads need no
 * operation. A write is refused unless an operation is open, and it is recorded in the last open
 * one, so discarding that operation restores the earlier value.
 */
#include "Property.h"

namespace Host {

Property::Property(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model,
                   ObjectId objectId, const QUuid &propertyId)
    : ModelBoundObject(std::move(session), std::move(model), objectId)
    , m_objectId(objectId)
    , m_propertyId(propertyId)
{}

HRESULT Property::get_StringValue(BSTR *result)
{
    return getText<Tolvo::IProperty>("IProperty::GetStringValue", result, [this] {
        return model()->readObject(m_objectId, [this](const ObjectData *object) {
            const auto found = object->properties.find(m_propertyId);
            // A property the object does not hold reads as an empty string.
            return found == object->properties.end() ? QString() : found->second;
        });
    });
}

HRESULT Property::put_StringValue(BSTR value)
{
    return call<Tolvo::IProperty>("IProperty::PutStringValue", [&] {
        const QString text = fromBstr(value);
        const bool changed = model()->write([&](ModelData &data) {
            // With no open operation, nothing is written and the caller gets E_UNEXPECTED.
            if (data.openOperations.empty())
                return false;
            for (ObjectData &object : data.objects) {
                if (object.id != m_objectId)
                    continue;
                // The operation started last owns the change and can put the old value back.
                const auto found = object.properties.find(m_propertyId);
                // The old value, or nullopt when the property was absent, is recorded before it is
                // overwritten. putBack can then restore it or erase the property.
                data.openOperations.back().replaced.push_back(
                    {m_objectId, m_propertyId,
                     found == object.properties.end() ? std::nullopt
                                                      : std::optional<QString>(found->second)});
                object.properties[m_propertyId] = text;
                break;
            }
            return true;
        });
        if (!changed)
            throw HostError(
                E_UNEXPECTED,
                QStringLiteral("The model can be changed only inside a started operation"));
        return S_OK;
    });
}

} // namespace Host
