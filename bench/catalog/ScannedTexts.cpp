#include "ScannedTexts.h"

#include <QRegExp>

namespace CatalogBenchmark {

ScannedTexts::ScannedTexts(const VorinService::ServiceData &data)
{
    for (const VorinService::CatalogEntry &entry : data.catalog) {
        m_names.push_back(QString::fromStdString(entry.name));
        m_keys.push_back(QString::fromStdString(entry.key));
    }
}

int ScannedTexts::matches(const QString &keywords) const
{
    const QRegExp pattern(keywords, Qt::CaseInsensitive, QRegExp::RegExp);
    int count = 0;
    for (std::size_t row = 0; row < m_names.size(); ++row)
        count += m_names[row].contains(pattern) || m_keys[row].contains(pattern) ? 1 : 0;
    return count;
}

} // namespace CatalogBenchmark
