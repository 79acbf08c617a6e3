#pragma once

#include <QString>

#include <string>
#include <unordered_set>
#include <vector>

namespace WebService {
struct StandardsCatalog;
}

namespace CatalogBenchmark {

// The floor that the keyword search is measured against: the name and key texts of every row of
// the catalogue tree, matched with the search's own call on one pattern, in the order the search
// visits the rows (every row after the rows below it, the texts allocated in the order the rows
// are built), and no row matched whose rows below it matched already, as the search skips them.
// What it leaves out is what the search needs besides matching: the row index, the marks of the
// accepted rows and their groups, the proxy's mapping and the view.
class ScannedTexts
{
public:
    explicit ScannedTexts(const WebService::StandardsCatalog &catalogue);

    // The rows whose name or key matches the keywords, or that hold such a row.
    int matches(const QString &keywords) const;

private:
    struct Row
    {
        QString name;
        QString key;
        // The position of the row's group in m_rows; -1 at the top level.
        int group;
    };

    std::vector<int> appendRowsBelow(const WebService::StandardsCatalog &catalogue,
                                     const std::string &group,
                                     std::unordered_set<std::string> &walked);

    std::vector<Row> m_rows;
};

} // namespace CatalogBenchmark
