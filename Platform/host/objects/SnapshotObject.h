#pragma once

#include "GeometrySnapshot.h"

#include "com/HostObject.h"

namespace Host {

// A geometry-export object: it reads one snapshot, which it keeps alive.
template<class Derived, class Interface>
class SnapshotObject : public HostObject<Derived, Interface>
{
protected:
    SnapshotObject(std::shared_ptr<HostSession> session,
                   std::shared_ptr<const GeometrySnapshot> snapshot)
        : HostObject<Derived, Interface>(std::move(session))
        , m_snapshot(std::move(snapshot))
    {}

    const std::shared_ptr<const GeometrySnapshot> &snapshot() const { return m_snapshot; }

    // Throws DISP_E_BADINDEX for an index outside 0 to count - 1.
    static std::size_t checkedIndex(LONG index, std::size_t count)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= count)
            throw HostError(DISP_E_BADINDEX, QStringLiteral("No item at index %1").arg(index));
        return static_cast<std::size_t>(index);
    }

private:
    const std::shared_ptr<const GeometrySnapshot> m_snapshot;
};

} // namespace Host
