/*
 * Builds an id-to-position index over the model's objects once, at construction, so later lookups
 * by object id need no scan of the object list.
 */
#include "BuildingModel.h"

namespace Host {

BuildingModel::BuildingModel(ModelData data)
    : m_data(std::move(data))
{
    for (std::size_t index = 0; index < m_data.objects.size(); ++index)
        m_indexById.emplace(m_data.objects[index].id, index);
}

const ObjectData *BuildingModel::findObject(ObjectId id) const
{
    const auto found = m_indexById.find(id);
    return found == m_indexById.end() ? nullptr : &m_data.objects[found->second];
}

} // namespace Host
