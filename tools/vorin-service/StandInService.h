#pragma once

#include "CallRecorder.h"
#include "DataStore.h"
#include "FaultInjector.h"
#include "InFlightCounter.h"

namespace VorinService {

// Everything the service is apart from its network loop: data, the record of calls, the
// injected faults and the in-flight measurement. Tests reach the service through this object.
class StandInService final
{
public:
    explicit StandInService(ServiceData data);

    DataStore &store() { return m_store; }
    CallRecorder &recorder() { return m_recorder; }
    FaultInjector &faults() { return m_faults; }
    InFlightCounter &inFlight() { return m_inFlight; }

private:
    DataStore m_store;
    CallRecorder m_recorder;
    FaultInjector m_faults;
    InFlightCounter m_inFlight;
};

} // namespace VorinService
