#pragma once

#include "VorinRecord.h"

#include <Tolvo.h>

#include <unordered_set>

// The records of a document split by whether their object exists in the host model.
struct ReconciledRecords
{
    VorinRecordTable kept;
    // The records the service holds for objects the host model does not have.
    VorinRecordTable missing;
};

ReconciledRecords reconcileWithModel(VorinRecordTable received,
                                     const std::unordered_set<TolvoObjectId> &modelObjects);
