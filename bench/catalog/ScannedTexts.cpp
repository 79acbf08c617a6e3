/*
 * Flattens the catalogue into a list of name and key texts. Each group's rows come before the
 * group itself, and every row records the position of its group. matches can then decide in one
 * forward pass whether a row matches directly or because a row below it matched, the same rows the
 * filter accepts.
 */
#include "ScannedTexts.h"

#include "StandardsCatalog.h"
#include "StandardsCatalogModel.h"

#include <QRegExp>

#include <unordered_set>

namespace CatalogBenchmark {

namespace {

QString textOf(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

} // namespace

// Appends the rows below the group, each after the rows below it, with the texts made in the
// order the catalogue model makes its rows, and returns the positions of the group's own rows.
std::vector<int> ScannedTexts::appendRowsBelow(const WebService::StandardsCatalog &catalogue,
                                               const std::string &group,
                                               std::unordered_set<std::string> &walked)
{
    std::vector<int> positions;
    for (const auto &item : catalogue.children(group)) {
        QString name = textOf(item->name);
        QString key = textOf(item->key);
        // insert returns true only the first time a code is seen. A code reached again still gets
        // a row, but nothing below it is walked a second time.
        const std::vector<int> below = walked.insert(item->code).second
                                           ? appendRowsBelow(catalogue, item->code, walked)
                                           : std::vector<int>();
        // The position is taken after the rows below have been appended, so a group always comes
        // after its rows.
        const int position = static_cast<int>(m_rows.size());
        m_rows.push_back({std::move(name), std::move(key), -1});
        for (const int row : below)
            m_rows[static_cast<std::size_t>(row)].group = position;
        positions.push_back(position);
    }
    return positions;
}

ScannedTexts::ScannedTexts(const WebService::StandardsCatalog &catalogue)
{
    std::unordered_set<std::string> walked{rootCatalogItemId};
    appendRowsBelow(catalogue, rootCatalogItemId, walked);
}
int ScannedTexts::matches(const QString &keywords) const
{
    QRegExp pattern(keywords, Qt::CaseInsensitive, QRegExp::RegExp);
    std::vector<char> rowBelowMatched(m_rows.size(), 0);
    int count = 0;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const Row &scanned = m_rows[row];
        // Rows below a group come before it, so the group's flag is already set when the scan
        // reaches it. If a standard at position 0 matches, its group at 1 counts too, giving 2.
        if (!rowBelowMatched[row] && pattern.indexIn(scanned.name) == -1 &&
            pattern.indexIn(scanned.key) == -1)
            continue;
        ++count;
        if (scanned.group >= 0)
            rowBelowMatched[static_cast<std::size_t>(scanned.group)] = 1;
    }
    return count;
}

} // namespace CatalogBenchmark
