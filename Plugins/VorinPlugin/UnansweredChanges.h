#pragma once

#include "VorinRecord.h"

#include <Tolvo.h>

#include <cstdint>
#include <deque>
#include <set>
#include <unordered_map>

// One assignment or removal sent to the service, kept until the service has answered it.
struct LocalChange
{
    std::uint64_t id = 0;
    std::uint64_t action = 0;
    bool assigned = false;
    TolvoObjectId object = 0;
    VorinRecord record;
};

// The changes sent to the service and not answered yet, by object, each object's in the order
// they were sent: an answer concerns its object's changes alone. Applied over what the service
// held before them, they give what it holds once it has carried them all out.
class UnansweredChanges final
{
public:
    void add(const LocalChange &change);
    // Forgets the change once the service has answered it.
    void forget(const LocalChange &change);

    // The object's records `held` with its changes applied over them in the order they were sent.
    std::set<VorinRecord> appliedTo(TolvoObjectId object, std::set<VorinRecord> held) const;
    // The table with every change applied over it; objects left without records drop out.
    VorinRecordTable appliedTo(VorinRecordTable held) const;

private:
    std::unordered_map<TolvoObjectId, std::deque<LocalChange>> m_changes;
};
