#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

#include <atomic>
#include <cstdint>

namespace Host {

// One change of the model: between Start and Apply the model accepts changes, and only Apply
// keeps them. An operation released without Apply, as a host's undo would, puts back the
// values its changes replaced.
class Operation final : public ModelBoundObject<Operation, Tolvo::IOperation>
{
public:
    Operation(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model);
    ~Operation() override;

    HRESULT STDMETHODCALLTYPE raw_Start() override;
    HRESULT STDMETHODCALLTYPE raw_Apply() override;

private:
    void discard();

    std::atomic<std::uint64_t> m_serial{0}; // 0 while not started
};

} // namespace Host
