/*
 * Exposes one reinforcement usage's style id and quantities under the usage interface chosen by
 * the template parameter. It holds its own copy of the usage, and the style id is returned as
 * stored. Each quantities request builds a new QuantityContainer from the usage's quantities,
 * served by the same model object as the item.
 */
#pragma once

#include "QuantityContainer.h"

#include "com/HostObject.h"
#include "model/ModelData.h"

#include <string>

namespace Host {

// One reinforcement unit or rebar placed in an object (`Interface` is the usage interface of
// its kind; `interfaceName` names it in fault and error texts).
template<class Interface>
class ReinforcementUsageItem final : public HostObject<ReinforcementUsageItem<Interface>, Interface>
{
public:
    // The method names are built once here: interface name X gives X::GetStyleId and
    // X::GetQuantities. They are kept as members so their c_str() pointers outlive each call.
    ReinforcementUsageItem(std::shared_ptr<HostSession> session, ObjectId servedObject,
                           ReinforcementUsage usage, const std::string &interfaceName)
        : HostObject<ReinforcementUsageItem<Interface>, Interface>(std::move(session), servedObject)
        , m_usage(std::move(usage))
        , m_styleIdMethod(interfaceName + "::GetStyleId")
        , m_quantitiesMethod(interfaceName + "::GetQuantities")
    {}

    HRESULT STDMETHODCALLTYPE get_StyleId(LONG *result) override
    {
        return this->template getValue<Interface>(m_styleIdMethod.c_str(), result,
                                                  [this] { return m_usage.styleId; });
    }

    HRESULT STDMETHODCALLTYPE get_Quantities(Tolvo::IQuantityContainer **result) override
    {
        return this->template getObject<Interface>(m_quantitiesMethod.c_str(), result, [this] {
            // Each call gives a new container with its own copy of the quantities.
            return QuantityContainer::create(this->sharedSession(), *this->servedObject(),
                                             m_usage.quantities)
                ->template newReferenceAs<Tolvo::IQuantityContainer>();
        });
    }

private:
    const ReinforcementUsage m_usage;
    const std::string m_styleIdMethod;
    const std::string m_quantitiesMethod;
};

} // namespace Host
