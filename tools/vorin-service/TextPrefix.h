#pragma once

#include <cstddef>
#include <string>

namespace VorinService {

// Fault texts quote what a client sent only this far, so a huge value never comes back whole.
constexpr std::size_t kQuotedPrefixBytes = 64;

// The start of a UTF-8 text, at most maxBytes long and cut between characters, followed by
// "..." when something was left out.
std::string textPrefix(const std::string &text, std::size_t maxBytes = kQuotedPrefixBytes);

} // namespace VorinService
