#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

#include <atomic>

namespace Host {

// One change of the model: between Start and Apply the model accepts changes.
class Operation final : public ModelBoundObject<Operation, Tolvo::IOperation>
{
public:
    Operation(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model);
    // An operation released without Apply ends; its changes stay (the stand-in keeps no undo).
    ~Operation() override;

    HRESULT STDMETHODCALLTYPE raw_Start() override;
    HRESULT STDMETHODCALLTYPE raw_Apply() override;

private:
    void end();

    std::atomic<bool> m_started{false};
};

} // namespace Host
