#include "Operation.h"

namespace Host {

Operation::Operation(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model)
    : ModelBoundObject(std::move(session), std::move(model))
{}

Operation::~Operation()
{
    end();
}

HRESULT Operation::raw_Start()
{
    return call<Tolvo::IOperation>("IOperation::Start", [this] {
        if (m_started.exchange(true))
            throw HostError(E_UNEXPECTED, QStringLiteral("The operation is already started"));
        model()->write([](ModelData &data) { ++data.startedOperations; });
        return S_OK;
    });
}

HRESULT Operation::raw_Apply()
{
    return call<Tolvo::IOperation>("IOperation::Apply", [this] {
        if (!m_started)
            throw HostError(E_UNEXPECTED, QStringLiteral("The operation was not started"));
        end();
        return S_OK;
    });
}

void Operation::end()
{
    if (m_started.exchange(false))
        model()->write([](ModelData &data) { --data.startedOperations; });
}

} // namespace Host
