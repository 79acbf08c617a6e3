#pragma once

#include <TolvoTypes.h>

#include <QString>

#include <boost/optional.hpp>

#include <map>
#include <mutex>

namespace PropertyBuilder {

// The names of the host model's levels by level object id, collected by one walk over the
// model on first use. Guarded by one lock, so the walk runs once even when the GUI thread and
// pool threads ask at the same time, and no lookup sees a half-filled cache.
class LevelNameCache final
{
public:
    // The name of the level with this object id; walks the model first when not yet filled.
    boost::optional<QString> levelName(TolvoObjectId levelId);

    // Forgets every name, so the next lookup walks the model again (another project may be
    // open by then).
    void clear();

private:
    void fill();

    std::mutex m_mutex;
    std::map<TolvoObjectId, QString> m_names;
    bool m_filled = false;
};

// The process-wide cache, used by every builder.
boost::optional<QString> objectLevelName(TolvoObjectId levelId);

// Empties the process-wide cache; called when the host project is about to close, so that the
// next project never shows the closed project's level names.
void clearLevelNameCache();

} // namespace PropertyBuilder
