/*
 * Splits a received record table into records whose object id is in the model set and those whose
 * id is not, moving the records rather than copying them.
 */
#include "RecordReconciliation.h"

ReconciledRecords reconcileWithModel(VorinRecordTable received,
                                     const std::unordered_set<TolvoObjectId> &modelObjects)
{
    ReconciledRecords result;
    for (auto entry = received.begin(); entry != received.end();) {
        if (modelObjects.count(entry->first) == 0) {
            result.missing.insert(std::move(*entry));
            // erase returns the entry after the removed one, so the loop advances without touching
            // the moved-out entry.
            entry = received.erase(entry);
        } else {
            ++entry;
        }
    }
    result.kept = std::move(received);
    return result;
}
