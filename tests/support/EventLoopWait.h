#pragma once

#include <chrono>
#include <functional>

// Runs the calling thread's event loop until `done` holds or the limit has passed; returns
// whether `done` holds.
bool processEventsUntil(const std::function<bool()> &done,
                        std::chrono::milliseconds limit = std::chrono::seconds(20));

// Runs the event loop for the given time.
void processEventsFor(std::chrono::milliseconds duration);
