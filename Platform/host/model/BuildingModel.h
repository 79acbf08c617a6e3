#pragma once

#include "ModelData.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

namespace Host {

// The in-memory building model of the stand-in host. Many threads read it at once (the GUI
// thread and the plug-in's pool threads); the rare writes (property values, selection,
// visibility) come from the GUI thread and take the lock exclusively.
class BuildingModel final
{
public:
    explicit BuildingModel(ModelData data);

    BuildingModel(const BuildingModel &) = delete;
    BuildingModel &operator=(const BuildingModel &) = delete;

    // Runs the reader on the model under a shared lock and returns its result.
    template<class Reader>
    auto read(Reader &&reader) const
    {
        std::shared_lock lock(m_mutex);
        return reader(std::as_const(m_data));
    }

    // Runs the reader on one object (null when the model has no object with that id).
    template<class Reader>
    auto readObject(ObjectId id, Reader &&reader) const
    {
        std::shared_lock lock(m_mutex);
        return reader(std::as_const(*this).findObject(id));
    }

    // Runs the reader on the model and one of its objects (null when there is none).
    template<class Reader>
    auto readWithObject(ObjectId id, Reader &&reader) const
    {
        std::shared_lock lock(m_mutex);
        return reader(std::as_const(m_data), std::as_const(*this).findObject(id));
    }

    // Runs the writer on the model under an exclusive lock and returns its result.
    template<class Writer>
    auto write(Writer &&writer)
    {
        std::unique_lock lock(m_mutex);
        return writer(m_data);
    }

    // Runs the writer on one object (null when the model has no object with that id).
    template<class Writer>
    auto writeObject(ObjectId id, Writer &&writer)
    {
        std::unique_lock lock(m_mutex);
        const auto found = m_indexById.find(id);
        return writer(found == m_indexById.end() ? nullptr : &m_data.objects[found->second]);
    }

private:
    const ObjectData *findObject(ObjectId id) const;

    mutable std::shared_mutex m_mutex;
    ModelData m_data;
    std::unordered_map<ObjectId, std::size_t> m_indexById; // objects are never added or removed
};

} // namespace Host
