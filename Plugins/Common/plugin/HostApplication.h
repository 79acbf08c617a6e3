#pragma once

#include <Tolvo.h>

// A new reference to the one host application object of the process, created on the first
// call; null when the host offers none (and then for good).
Tolvo::IApplicationPtr hostApplication();
