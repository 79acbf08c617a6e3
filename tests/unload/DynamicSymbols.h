#pragma once

#include <set>
#include <string>

// What a shared library offers other modules, read from its dynamic symbol table (ELF64).
struct DynamicSymbols
{
    bool read = false;
    // Names the library defines with global or weak binding.
    std::set<std::string> exported;
    // Names with unique binding, which keep a library from being unloaded.
    std::set<std::string> unique;
};

DynamicSymbols readDynamicSymbols(const std::string &path);
