#pragma once

#include <functional>

class QString;

// How a failure stopped at a host boundary is reported.
enum class BoundaryReport {
    Log,        // at critical level
    LogAndShow, // also shown to the user through showError: the user's action failed
};

// Runs `work` where the host has called into the plug-in. No exception may travel back into
// the host, so every one is caught here and reported; `boundary` names the call in the log.
// Returns true when `work` completed.
bool runAtHostBoundary(const char *boundary, BoundaryReport report,
                       const std::function<void()> &work);

// Shows `text` to the user through showError from a function that Qt or the host called: a
// failure of the host's message box is logged at critical level and goes no further.
void showErrorAtBoundary(const char *boundary, const QString &text);
