/*
 * Maps level object ids to level names for the property builders. The first lookup, under the
 * mutex, walks every model object, keeps those whose type index matches the level index, and
 * stores their names. Later lookups only read the map, and clear() resets it so that the next
 * lookup walks the model again.
 */
#include "LevelNameCache.h"

#include <HostApplication.h>
#include <HostStrings.h>
#include <ObjectTypeIndex.h>
#include <PluginLog.h>

#include <Tolvo.h>

namespace PropertyBuilder {
namespace {

constexpr int levelTypeIndex = 0;

bool isLevel(const Tolvo::IModelObjectPtr &object)
{
    return objectTypeIndex(object->GetObjectType()) == levelTypeIndex;
}

// A function-local static, so the cache is created on first use and its initialisation is
// thread-safe.
LevelNameCache &processCache()
{
    static LevelNameCache cache;
    return cache;
}

} // namespace

boost::optional<QString> LevelNameCache::levelName(TolvoObjectId levelId)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A failed walk leaves m_filled false, so the next lookup tries again. Names stored before the
    // failure stay in the map and can still be found.
    if (!m_filled) {
        try {
            fill();
            m_filled = true;
        } catch (...) {
            qCWarning(pluginVorinLog, "Could not collect level's ids");
        }
    }
    // An unknown id gives none, and so does an id the failed walk did not reach.
    const auto found = m_names.find(levelId);
    if (found == m_names.end())
        return boost::none;
    return found->second;
}

void LevelNameCache::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_names.clear();
    m_filled = false;
}

void LevelNameCache::fill()
{
    const Tolvo::IModelObjectCollectionPtr objects =
        hostApplication()->GetProject()->GetModel()->GetObjects();
    const LONG count = objects->GetCount();
    // A count of zero leaves the map empty but still marks the cache as filled.
    for (LONG index = 0; index < count; ++index) {
        const Tolvo::IModelObjectPtr object = objects->GetByIndex(index);
        if (!isLevel(object))
            continue;
        const Tolvo::ILevelPtr level(object);
        m_names[object->GetId()] = toQString(level->GetLevelName().GetBSTR());
    }
}

boost::optional<QString> objectLevelName(TolvoObjectId levelId)
{
    return processCache().levelName(levelId);
}

void clearLevelNameCache()
{
    processCache().clear();
}

} // namespace PropertyBuilder
