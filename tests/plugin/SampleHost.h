#pragma once

#include <StandInHost.h>

// The one stand-in host of a test program over the sample model: the shell keeps the host
// application it found first for as long as its library is loaded.
Host::StandInHost &sampleHost();
