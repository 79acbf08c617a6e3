#pragma once

#include <QString>

#include <cstdint>

// Which estimate records a document loads when it is created: those of all objects, none, or
// those of the objects visible in the host's active view. A setting of the user's machine, kept
// in the plug-in's ini file.
enum class LoadAssignedStandardsPolicy : std::int32_t { On = 0, Off = 1, Visible = 2 };

// The plug-in's ini file under the user's generic data folder.
QString pluginIniFilePath();

// The policy stored in the ini file; `current` when the file, the key or a known word is missing.
// Anything but a regular file in the ini file's place is never opened (logged as a warning).
LoadAssignedStandardsPolicy readLoadAssignedStandardsPolicy(LoadAssignedStandardsPolicy current);

// Stores the policy's word ("on", "off" or "visible") in the ini file, changing only the
// policy's line: the other keys keep their bytes. Like reading, never opens anything but a
// regular file.
void writeLoadAssignedStandardsPolicy(LoadAssignedStandardsPolicy policy);
