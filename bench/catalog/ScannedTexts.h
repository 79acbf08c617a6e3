#pragma once

#include "ServiceData.h"

#include <QString>

#include <vector>

namespace CatalogBenchmark {

// The name and key texts of every catalogue entry, as the catalogue view shows them, in the
// service's order: the floor that the keyword search is measured against.
class ScannedTexts
{
public:
    explicit ScannedTexts(const VorinService::ServiceData &data);

    // One pass over the texts with the search's pattern; the number of entries that match.
    int matches(const QString &keywords) const;

private:
    std::vector<QString> m_names;
    std::vector<QString> m_keys;
};

} // namespace CatalogBenchmark
