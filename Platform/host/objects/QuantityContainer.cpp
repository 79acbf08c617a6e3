/*
 * Answers, from its own copy of a quantity set, whether a quantity id is present. It hands out a
 * new Quantity for that id, served by the same model object as the container.
 */
#include "QuantityContainer.h"

#include "Quantity.h"

#include "com/Conversions.h"

namespace Host {

QuantityContainer::QuantityContainer(std::shared_ptr<HostSession> session, ObjectId servedObject,
                                     QuantitySet quantities)
    : HostObject(std::move(session), servedObject)
    , m_quantities(std::move(quantities))
{}

HRESULT QuantityContainer::raw_HasQuantity(GUID quantityId, VARIANT_BOOL *result)
{
    return getValue<Tolvo::IQuantityContainer>("IQuantityContainer::HasQuantity", result, [&] {
        // This tests presence only. A quantity with an empty value still counts, and its Quantity
        // then reports HasValue false.
        return m_quantities.count(toUuid(quantityId)) ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT QuantityContainer::raw_Get(GUID quantityId, Tolvo::IQuantity **result)
{
    return getObject<Tolvo::IQuantityContainer>(
        "IQuantityContainer::Get", result, [&]() -> Tolvo::IQuantity * {
            const QUuid id = toUuid(quantityId);
            const auto found = m_quantities.find(id);
            // An unknown quantity id gives a null result, not an error.
            if (found == m_quantities.end())
                return nullptr;
            return Quantity::create(sharedSession(), *servedObject(), id, found->second)
                ->newReferenceAs<Tolvo::IQuantity>();
        });
}

} // namespace Host
