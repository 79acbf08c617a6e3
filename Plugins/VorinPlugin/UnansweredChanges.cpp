#include "UnansweredChanges.h"

#include <algorithm>

void UnansweredChanges::add(const LocalChange &change)
{
    m_changes[change.object].push_back(change);
}

// Answers arrive in the order the changes were sent, so the change is the first of its object's.
void UnansweredChanges::forget(const LocalChange &change)
{
    const auto sent = m_changes.find(change.object);
    if (sent == m_changes.end())
        return;
    std::deque<LocalChange> &changes = sent->second;
    const auto answered =
        std::find_if(changes.begin(), changes.end(), [&change](const LocalChange &unanswered) {
            return unanswered.id == change.id;
        });
    if (answered != changes.end())
        changes.erase(answered);
    if (changes.empty())
        m_changes.erase(sent);
}

std::set<VorinRecord> UnansweredChanges::appliedTo(TolvoObjectId object,
                                                   std::set<VorinRecord> held) const
{
    const auto sent = m_changes.find(object);
    if (sent == m_changes.end())
        return held;
    for (const LocalChange &change : sent->second) {
        // As on the service: a standard the object carries keeps its record and attribute.
        if (change.assigned)
            held.insert(change.record);
        else
            held.erase(change.record);
    }
    return held;
}

VorinRecordTable UnansweredChanges::appliedTo(VorinRecordTable held) const
{
    for (const auto &entry : m_changes) {
        const auto records = held.find(entry.first);
        std::set<VorinRecord> applied = appliedTo(
            entry.first, records != held.end() ? records->second : std::set<VorinRecord>());
        if (applied.empty())
            held.erase(entry.first);
        else
            held[entry.first] = std::move(applied);
    }
    return held;
}
