/*
 * Holds the service's data behind one mutex and carries out the operations on it. Each public
 * method takes the lock first, then uses the private helpers (project, document, standardByKey,
 * entry, catalogRow, newDocument), which expect the lock to be held already. Any refusal goes
 * through reject, so it leaves as a RejectedRequest carrying the reason text. The constructor
 * builds two catalogue indexes holding positions in m_data.catalog, one by code and one by key and
 * book. Host-project bindings are kept as a vector of name pairs that setBuildingObject fills and
 * boundConstructionProject reads.
 */
#include "DataStore.h"

#include "RejectedRequest.h"
#include "TextPrefix.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <unordered_set>

namespace VorinService {
namespace {

// The only two action values changePosition accepts; any other action is refused before any lookup
// is made.
const char kSetPosition[] = "SetPosition";
const char kDelPosition[] = "DelPosition";

// Marked noreturn so that callers such as itemNamed and project can return *found right after
// their check without a path that falls off the end.
[[noreturn]] void reject(const QString &reason)
{
    throw RejectedRequest(reason.toStdString());
}

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

// A value of the request as a fault text quotes it: only its start.
QString quoted(const std::string &value)
{
    return text(textPrefix(value));
}

// Linear search that returns the first item with the name, so a later item with the same name is
// ignored. The reference points into the request's own vector and is valid only as long as the
// request is.
const RequestItem &itemNamed(const std::vector<RequestItem> &items, const char *name)
{
    const auto found = std::find_if(items.begin(), items.end(),
                                    [name](const RequestItem &item) { return item.name == name; });
    if (found == items.end())
        reject(QStringLiteral("В запросе нет параметра %1").arg(QLatin1String(name)));
    return *found;
}

// toInt fails on empty or non-numeric text, so "" and "abc" are refused. Zero and negative values
// are refused too: "17" gives 17, while "0" and "-3" throw.
int objectId(const QString &text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok || id <= 0)
        reject(QStringLiteral("Неверный идентификатор объекта: \"%1\"")
                   .arg(quoted(text.toStdString())));
    return id;
}

// "5%17%42" names three objects; an empty text names none, which means all of them.
std::unordered_set<int> objectIds(const std::string &joined)
{
    std::unordered_set<int> ids;
    // This check is needed because splitting an empty text yields one empty part, which objectId
    // would refuse.
    if (joined.empty())
        return ids;
    // Every part must be a positive integer, so "5%%17" is refused for its empty middle part.
    // Repeated ids such as "5%5" collapse into one entry of the set.
    for (const QString &part : text(joined).split(QLatin1Char('%')))
        ids.insert(objectId(part));
    return ids;
}

} // namespace

DataStore::DataStore(ServiceData data)
    : m_data(std::move(data))
{
    // The catalogue never changes, so it is indexed once; the first entry of a code or of a
    // key and book is the one found, as a walk from the start would find it.
    const auto &catalog = m_data.catalog;
    for (std::size_t index = 0; index < catalog.size(); ++index) {
        // emplace leaves an existing key untouched, which is how the first entry of a code keeps
        // its place in the index.
        m_catalogByCode.emplace(catalog[index].code, index);
        m_catalogByKeyAndBook.emplace(std::make_pair(catalog[index].key, catalog[index].book),
                                      index);
    }
}

std::string DataStore::version() const
{
    // Each accessor returns a copy taken under the lock, so a caller never holds a reference into
    // data that another thread may change.
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.version;
}

void DataStore::setVersion(const std::string &version)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_data.version = version;
}

Credentials DataStore::credentials() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.credentials;
}

void DataStore::setCredentials(const Credentials &credentials)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_data.credentials = credentials;
}

std::vector<StandardRow> DataStore::dataList(const std::string &paramName) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<StandardRow> rows;
    if (paramName == "build") {
        for (const ConstructionProject &project : m_data.constructionProjects) {
            StandardRow row;
            // Project rows fill only code and name; every other field of the row stays at its
            // default.
            row.code = project.id;
            row.name = project.name;
            rows.push_back(std::move(row));
        }
    } else if (paramName == "standart") {
        for (const CatalogEntry &entry : m_data.catalog)
            rows.push_back(catalogRow(entry));
    } else if (paramName == "all_types") {
        // Gives one row per pair of standard and recommended type. A standard with two types gives
        // two rows with the same code, and a standard with none gives no row.
        for (const CatalogEntry &entry : m_data.catalog) {
            for (const std::string &type : entry.recommendedTypes) {
                StandardRow row;
                row.code = entry.code;
                row.paramId = type;
                rows.push_back(std::move(row));
            }
        }
    } else {
        // Any other list name is refused, the empty name included.
        reject(QStringLiteral("Неизвестный вид списка: \"%1\"").arg(quoted(paramName)));
    }
    return rows;
}

std::vector<StandardRow> DataStore::records(const DocumentRequest &request) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The obid item must be present even when its id is empty; without it the whole request is
    // refused.
    const std::unordered_set<int> wanted = objectIds(itemNamed(request.items, "obid").id);
    // document also checks the construction project, so an unknown project is refused before any
    // record is read.
    const EstimateDocument &source = document(request.constructionProject, request.documentId);
    std::vector<StandardRow> rows;
    for (const EstimateRecord &record : source.records) {
        // An empty set means no filter: every record of the document is returned.
        if (!wanted.empty() && wanted.count(record.objectId) == 0)
            continue;
        StandardRow row;
        // When the record's code is not in the catalogue, the row still goes out, but with only
        // the code, typeLink and paramId filled.
        if (const CatalogEntry *standard = entry(record.standard))
            row = catalogRow(*standard);
        // Set after catalogRow so that the row carries the record's own code and calculation
        // parameter, whether or not a catalogue entry was found.
        row.code = record.standard;
        row.typeLink = record.calcParam;
        // The object id goes out as decimal text: object 17 gives "17".
        row.paramId = std::to_string(record.objectId);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string DataStore::setBuildingObject(const RequestItem &item)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The project is looked up before the host name is checked, so an unknown project is refused
    // even when the name is also empty.
    const ConstructionProject &chosen = project(item.value);
    if (item.name.empty())
        reject(QStringLiteral("Не указан проект модели"));
    // Binding the same host name again replaces its project instead of adding a second pair, so
    // each host name has at most one binding.
    const auto binding =
        std::find_if(m_hostProjectBindings.begin(), m_hostProjectBindings.end(),
                     [&item](const auto &entry) { return entry.first == item.name; });
    if (binding == m_hostProjectBindings.end())
        m_hostProjectBindings.emplace_back(item.name, chosen.id);
    else
        binding->second = chosen.id;
    return chosen.id;
}

std::string DataStore::changePosition(const DocumentRequest &request)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (request.action != kSetPosition && request.action != kDelPosition)
        reject(QStringLiteral("Неизвестное действие: \"%1\"").arg(quoted(request.action)));
    // The document is resolved before the items are checked, so a missing document is reported
    // ahead of a missing item.
    EstimateDocument &target = document(request.constructionProject, request.documentId);
    const RequestItem &shifr = itemNamed(request.items, "Shifr");
    const RequestItem &book = itemNamed(request.items, "Book");
    const RequestItem &calcParam = itemNamed(request.items, "CalcParam");
    // The object comes from the Shifr item's id and must be a positive integer.
    const int object = objectId(text(shifr.id));
    // The standard is found by the pair of the Shifr value and the Book value. The record then
    // stores that standard's catalogue code, not the key.
    const std::string &standard = standardByKey(shifr.value, book.value).code;

    auto &records = target.records;
    const auto existing =
        std::find_if(records.begin(), records.end(), [&](const EstimateRecord &r) {
            return r.objectId == object && r.standard == standard;
        });
    if (request.action == kSetPosition) {
        // One record per object and standard: a repeated assignment keeps the first one.
        if (existing == records.end())
            records.push_back({object, standard, calcParam.value});
    } else {
        // Removing a record that does not exist is refused rather than ignored.
        if (existing == records.end())
            reject(QStringLiteral("Позиция не найдена: объект %1, шифр %2")
                       .arg(object)
                       .arg(quoted(shifr.value)));
        records.erase(existing);
    }
    // Both actions answer the same fixed text once they succeed.
    return "OK";
}

EstimateDocument DataStore::createEstimate(const DocumentRequest &request)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The project is checked here because newDocument does not check it; otherwise a new document
    // could be tied to an unknown project.
    project(request.constructionProject);
    EstimateDocument &target = request.documentId.empty()
                                   ? newDocument(request.constructionProject)
                                   : document(request.constructionProject, request.documentId);
    // The request's items replace the document's estimate rows as a whole.
    target.estimateItems = request.items;
    // The document is returned by value, so the caller gets a copy that stays valid after the lock
    // is released.
    return target;
}

std::vector<EstimateDocument> DataStore::documents(const std::string &constructionProject) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // An unknown project is refused rather than answered with an empty list.
    project(constructionProject);
    std::vector<EstimateDocument> result;
    std::copy_if(
        m_data.documents.begin(), m_data.documents.end(), std::back_inserter(result),
        [&](const EstimateDocument &d) { return d.constructionProject == constructionProject; });
    return result;
}

std::vector<ReferenceRow> DataStore::referenceTable(const std::string &name) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto table = m_data.referenceTables.find(name);
    // An unknown table name gives an empty list, not a refusal.
    return table == m_data.referenceTables.end() ? std::vector<ReferenceRow>() : table->second;
}

ServiceData DataStore::snapshot() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_data;
}

void DataStore::setRecords(const std::string &documentId, std::vector<EstimateRecord> records)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Every document with this id is updated, whatever its project. An unknown id changes nothing
    // and raises no error.
    for (EstimateDocument &document : m_data.documents)
        if (document.id == documentId)
            document.records = records;
}

std::optional<std::string> DataStore::boundConstructionProject(const std::string &hostProject) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto &binding : m_hostProjectBindings) {
        if (binding.first == hostProject)
            return binding.second;
    }
    return std::nullopt;
}

const ConstructionProject &DataStore::project(const std::string &id) const
{
    const auto &projects = m_data.constructionProjects;
    const auto found = std::find_if(projects.begin(), projects.end(),
                                    [&id](const ConstructionProject &p) { return p.id == id; });
    if (found == projects.end())
        reject(QStringLiteral("Объект строительства не найден: \"%1\"").arg(quoted(id)));
    return *found;
}

EstimateDocument &DataStore::document(const std::string &constructionProject, const std::string &id)
{
    // The const overload does the search. Casting the result back is allowed because this object
    // is itself non-const here.
    return const_cast<EstimateDocument &>(std::as_const(*this).document(constructionProject, id));
}

const EstimateDocument &DataStore::document(const std::string &constructionProject,
                                            const std::string &id) const
{
    project(constructionProject);
    const auto &documents = m_data.documents;
    const auto found =
        std::find_if(documents.begin(), documents.end(), [&](const EstimateDocument &d) {
            // A document must match both id and project, so the same id under another project
            // counts as not found.
            return d.id == id && d.constructionProject == constructionProject;
        });
    if (found == documents.end())
        reject(QStringLiteral("Документ не найден: \"%1\"").arg(quoted(id)));
    return *found;
}

const CatalogEntry &DataStore::standardByKey(const std::string &key, const std::string &book) const
{
    const auto found = m_catalogByKeyAndBook.find(std::make_pair(key, book));
    if (found == m_catalogByKeyAndBook.end())
        reject(QStringLiteral("Норматив не найден: шифр \"%1\", сборник \"%2\"")
                   .arg(quoted(key), quoted(book)));
    // The stored position indexes m_data.catalog, which is filled only by the constructor.
    return m_data.catalog[found->second];
}

const CatalogEntry *DataStore::entry(const std::string &code) const
{
    const auto found = m_catalogByCode.find(code);
    // Answers null for an unknown code, so that callers can leave catalogue fields blank instead
    // of refusing the request.
    return found == m_catalogByCode.end() ? nullptr : &m_data.catalog[found->second];
}

StandardRow DataStore::catalogRow(const CatalogEntry &source) const
{
    StandardRow row;
    row.code = source.code;
    row.name = source.name;
    row.key = source.key;
    row.metric = source.metric;
    row.stGroup = source.group;
    row.book = source.book;
    row.typeLink = source.typeLink;
    // The group is read as the code of a parent entry. When it names a catalogue entry, that
    // entry's key and book are copied; otherwise both stay empty.
    if (const CatalogEntry *parent = entry(source.group)) {
        row.keyParent = parent->key;
        row.bookParent = parent->book;
    }
    return row;
}

EstimateDocument &DataStore::newDocument(const std::string &constructionProject)
{
    // The new number is the count of the project's documents plus one: with two existing documents
    // it is "3", and the code is padded to three digits as 003.
    const auto sameProject = std::count_if(
        m_data.documents.begin(), m_data.documents.end(),
        [&](const EstimateDocument &d) { return d.constructionProject == constructionProject; });
    const QString number = QString::number(sameProject + 1);
    EstimateDocument document;
    // A random UUID written without braces becomes the document id.
    document.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    document.name = QStringLiteral("Локальная смета № %1").arg(number).toStdString();
    document.number = number.toStdString();
    document.code = QStringLiteral("ЛС-%1").arg(number, 3, QLatin1Char('0')).toStdString();
    document.constructionProject = constructionProject;
    m_data.documents.push_back(std::move(document));
    // The returned reference points into m_data.documents. A later push_back can move the
    // elements, so callers use it before releasing the lock.
    return m_data.documents.back();
}

} // namespace VorinService
