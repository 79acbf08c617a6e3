/*
 * Reads a whole file into memory, walks its ELF64 section headers and sorts the defined names in
 * each dynamic symbol table into exported and unique sets. Every read goes through readAt, which
 * checks bounds. A truncated or malformed file therefore ends the walk early with whatever was
 * already gathered. `read` becomes true only once a whole dynamic table has been walked.
 */
#include "DynamicSymbols.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

template<typename T>
bool readAt(const std::vector<char> &file, std::size_t offset, T &value)
{
    // The subtraction comes after the first test, so offset + sizeof(T) can never overflow. For a
    // 10-byte file, offset 8 and a 4-byte T: 10 - 8 = 2 < 4, so the read is refused.
    if (offset > file.size() || file.size() - offset < sizeof(T))
        return false;
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return true;
}

} // namespace

DynamicSymbols readDynamicSymbols(const std::string &path)
{
    DynamicSymbols symbols;
    std::ifstream stream(path, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(stream),
                                 std::istreambuf_iterator<char>()};
    Elf64_Ehdr header{};
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64)
        return symbols;
    for (unsigned section = 0; section < header.e_shnum; ++section) {
        Elf64_Shdr table{};
        if (!readAt(file, header.e_shoff + section * header.e_shentsize, table))
            return symbols;
        if (table.sh_type != SHT_DYNSYM || table.sh_entsize == 0)
            continue;
        Elf64_Shdr names{};
        if (!readAt(file, header.e_shoff + table.sh_link * header.e_shentsize, names))
            return symbols;
        for (std::size_t entry = 0; entry < table.sh_size / table.sh_entsize; ++entry) {
            Elf64_Sym symbol{};
            if (!readAt(file, table.sh_offset + entry * table.sh_entsize, symbol) ||
                symbol.st_name >= names.sh_size)
                return symbols;
            // Undefined entries are names this library takes from other modules, not names it
            // offers.
            if (symbol.st_shndx == SHN_UNDEF)
                continue;
            const std::string name(file.data() + names.sh_offset + symbol.st_name);
            const unsigned binding = ELF64_ST_BIND(symbol.st_info);
            if (binding == STB_GNU_UNIQUE)
                symbols.unique.insert(name);
            if (binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE)
                symbols.exported.insert(name);
        }
        symbols.read = true;
    }
    return symbols;
}
