#pragma once

#include <cstdint>

// Logs one failed check of a service function as a single warning of several lines. Every text
// may be null; `kind` only classifies the check for its callers and is not written.
void reportCheckFailure(const char *prefix, const char *expression, const char *kind,
                        const char *description, const char *file, std::int32_t line,
                        std::int32_t error);
