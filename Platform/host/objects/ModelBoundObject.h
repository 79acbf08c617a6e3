#pragma once

#include "com/HostObject.h"
#include "model/BuildingModel.h"

#include <memory>
#include <optional>

namespace Host {

// A host object that reads one building model: the model that was current when it was made,
// so that it stays readable (and consistent) while the host loads another one.
template<class Derived, class... Interfaces>
class ModelBoundObject : public HostObject<Derived, Interfaces...>
{
protected:
    ModelBoundObject(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model,
                     std::optional<ObjectId> servedObject = std::nullopt)
        : HostObject<Derived, Interfaces...>(std::move(session), servedObject)
        , m_model(std::move(model))
    {}

    const std::shared_ptr<BuildingModel> &model() const { return m_model; }

private:
    const std::shared_ptr<BuildingModel> m_model;
};

} // namespace Host
