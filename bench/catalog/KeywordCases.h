#pragma once

// The keywords the search benchmarks type, shared by the catalogue's and the main window's.
namespace KeywordCases {

// A keyword typed while the search is on with the text before it.
struct Recompute
{
    const char *name;
    const char *before;
    const char *keyword;
};

// In the production catalogue every group's name holds "железобетон", every standard's name
// "железобетон" and "вариант" and its number, every standard's key "06-01-" and its number.
inline const Recompute recompute[] = {
    {"latin key 06-01-12345", "06-01-1234", "06-01-12345"},
    {"жел", "желе", "жел"},
    {"вар", "вари", "вар"},
    {"вариант", "вариан", "вариант"},
    {"every row железобетон", "железобето", "железобетон"},
    {"grows вариант 12345 > вариант", "вариант 12345", "вариант"},
    {"shrinks вариант > вариант 12345", "вариант", "вариант 12345"},
};

// The third character typed, which starts the search.
inline const char *const firstKeystrokes[] = {"жел", "вар", "06-"};

// The keyword whose scan takes least time.
inline const char cheapestScan[] = "жел";

} // namespace KeywordCases
