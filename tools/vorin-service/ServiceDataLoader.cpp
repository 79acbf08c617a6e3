/*
 * Turns the service's JSON seed data into a ServiceData value. fromFile reads the whole file and
 * hands its bytes to fromJson. fromJson parses the text, checks that the top level is an object,
 * and fills credentials, projects, catalog, documents and reference tables through small reader
 * helpers. Required fields go through requiredText and requiredArray, which throw through fail
 * with a message naming the entry, such as "catalog entry 3". Optional fields and sub-objects fall
 * back to empty values instead.
 */
#include "ServiceDataLoader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace VorinService {
namespace {

// Every malformed input ends here, and the "service data: " prefix marks the exception text as
// coming from the loader.
[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(("service data: " + what).toStdString());
}

std::string requiredText(const QJsonObject &object, const char *name, const QString &where)
{
    const QJsonValue value = object.value(QLatin1String(name));
    // A number or null under the name counts as missing; it is not converted to text.
    if (!value.isString())
        fail(QStringLiteral("%1 has no text \"%2\"").arg(where, QLatin1String(name)));
    return value.toString().toStdString();
}

std::string optionalText(const QJsonObject &object, const char *name)
{
    // An absent or non-text value gives an empty string, so the caller cannot tell absence from an
    // empty text.
    return object.value(QLatin1String(name)).toString().toStdString();
}

QJsonArray requiredArray(const QJsonObject &object, const char *name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isArray())
        fail(QStringLiteral("no list \"%1\"").arg(QLatin1String(name)));
    return value.toArray();
}

QString entryName(const char *list, int index)
{
    // For example, list "catalog" and index 3 give "catalog entry 3", the `where` that the entry's
    // messages use.
    return QStringLiteral("%1 entry %2").arg(QLatin1String(list)).arg(index);
}

// Reads every entry of a list with `read` (entry object, its name for messages); an entry that
// is not an object is refused.
template<class Read>
auto readEntries(const QJsonArray &list, const char *listName, Read read)
{
    // The element type is whatever `read` returns, so this one helper serves projects, catalog
    // entries and documents.
    std::vector<decltype(read(QJsonObject(), QString()))> entries;
    for (int i = 0; i < list.size(); ++i) {
        const QString where = entryName(listName, i);
        if (!list.at(i).isObject())
            fail(QStringLiteral("%1 is not an object").arg(where));
        entries.push_back(read(list.at(i).toObject(), where));
    }
    return entries;
}

ConstructionProject readProject(const QJsonObject &object, const QString &where)
{
    return {requiredText(object, "id", where), requiredText(object, "name", where)};
}

// A recommended type is the name of an entry of "objectTypes" (the type text that entry holds)
// or, for a name not listed there, the type text as it stands.
std::vector<std::string> readRecommendedTypes(const QJsonArray &list,
                                              const QJsonObject &objectTypes, const QString &where)
{
    std::vector<std::string> types;
    for (const QJsonValue &value : list) {
        if (!value.isString())
            fail(QStringLiteral("%1 has a recommended type that is not a text").arg(where));
        const QString name = value.toString();
        // toString(name) falls back to the name itself when objectTypes holds no text under it.
        // With objectTypes {"wall": "IfcWall"}, "wall" gives "IfcWall" and "slab" stays "slab".
        types.push_back(objectTypes.value(name).toString(name).toStdString());
    }
    return types;
}

CatalogEntry readCatalogEntry(const QJsonObject &object, const QString &where,
                              const QJsonObject &objectTypes)
{
    CatalogEntry entry;
    entry.code = requiredText(object, "code", where);
    entry.name = requiredText(object, "name", where);
    entry.group = requiredText(object, "group", where);
    entry.key = optionalText(object, "key");
    entry.metric = optionalText(object, "metric");
    entry.book = optionalText(object, "book");
    entry.typeLink = optionalText(object, "typeLink");
    entry.recommendedTypes = readRecommendedTypes(
        object.value(QLatin1String("recommendedTypes")).toArray(), objectTypes, where);
    return entry;
}

std::vector<EstimateRecord> readRecords(const QJsonArray &list, const QString &where)
{
    std::vector<EstimateRecord> records;
    for (const QJsonValue &value : list) {
        // A record that is not an object becomes an empty object, so its objectId reads 0 and the
        // check below rejects it.
        const QJsonObject object = value.toObject();
        // toInt(0) yields 0 for a missing or non-numeric id, so only positive ids pass.
        const int objectId = object.value(QLatin1String("objectId")).toInt(0);
        if (objectId <= 0)
            fail(QStringLiteral("%1 has a record without a valid \"objectId\"").arg(where));
        records.push_back({objectId, requiredText(object, "standard", where),
                           requiredText(object, "calcParam", where)});
    }
    return records;
}

EstimateDocument readDocument(const QJsonObject &object, const QString &where)
{
    EstimateDocument document;
    document.id = requiredText(object, "id", where);
    document.name = requiredText(object, "name", where);
    document.number = requiredText(object, "number", where);
    document.code = requiredText(object, "code", where);
    document.constructionProject = requiredText(object, "constructionProject", where);
    // A missing "records" list gives a document with no records. Record errors name the document
    // ("documents entry 2"), not the record.
    document.records = readRecords(object.value(QLatin1String("records")).toArray(), where);
    return document;
}

std::string cellText(const QJsonValue &cell)
{
    if (cell.isDouble())
        return QString::number(cell.toDouble(), 'g', 15).toStdString();
    // Any cell that is not a number or a string, such as a bool, null or array, becomes an empty
    // text.
    return cell.toString().toStdString();
}

std::map<std::string, std::vector<ReferenceRow>> readReferenceTables(const QJsonObject &tables)
{
    std::map<std::string, std::vector<ReferenceRow>> result;
    for (auto table = tables.begin(); table != tables.end(); ++table) {
        // operator[] creates the table's entry, so a table whose value is not a list still
        // appears, with no rows.
        std::vector<ReferenceRow> &rows = result[table.key().toStdString()];
        // A row that is not a list gives a row with no cells.
        for (const QJsonValue &row : table.value().toArray()) {
            ReferenceRow cells;
            for (const QJsonValue &cell : row.toArray())
                cells.push_back(cellText(cell));
            rows.push_back(std::move(cells));
        }
    }
    return result;
}

} // namespace

ServiceData ServiceDataLoader::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // The offset is the position in the input where parsing stopped.
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        fail(QStringLiteral("the top level is not an object"));
    const QJsonObject root = document.object();

    ServiceData data;
    // The version is checked only when present, and when present it must be text.
    if (root.contains(QLatin1String("version")))
        data.version = requiredText(root, "version", QStringLiteral("the top level"));
    data.credentials = {requiredText(root, "user", QStringLiteral("the top level")),
                        requiredText(root, "password", QStringLiteral("the top level"))};
    data.constructionProjects = readEntries(requiredArray(root, "constructionProjects"),
                                            "constructionProjects", readProject);
    // A missing "objectTypes" gives an empty object, so every recommended type passes through
    // unchanged. It must outlive the catalog read, because the lambda below captures it by
    // reference.
    const QJsonObject objectTypes = root.value(QLatin1String("objectTypes")).toObject();
    data.catalog = readEntries(requiredArray(root, "catalog"), "catalog",
                               [&objectTypes](const QJsonObject &object, const QString &where) {
                                   return readCatalogEntry(object, where, objectTypes);
                               });
    data.documents = readEntries(requiredArray(root, "documents"), "documents", readDocument);
    data.referenceTables =
        readReferenceTables(root.value(QLatin1String("referenceTables")).toObject());
    return data;
}

ServiceData ServiceDataLoader::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return fromJson(file.readAll());
}

} // namespace VorinService
