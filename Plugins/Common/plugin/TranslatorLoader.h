#pragma once

#include <memory>
#include <string>

class QTranslator;

// Loads a translation file from a directory, trying the name with and without Qt's suffixes.
// Returns an empty pointer when no file could be loaded, after reporting it through showError
// when that is set.
std::shared_ptr<QTranslator> loadTranslator(const std::string &fileName,
                                            const std::wstring &directory);
