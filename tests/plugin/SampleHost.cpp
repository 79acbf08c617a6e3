/*
 * Builds the host over the sample model on the first call and returns that same host on every
 * later call.
 */
#include "SampleHost.h"

Host::StandInHost &sampleHost()
{
    static Host::StandInHost host{QStringLiteral(VORIN_SAMPLE_MODEL)};
    return host;
}
