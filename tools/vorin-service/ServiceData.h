#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VorinService {

// The values the stand-in service keeps: what it was seeded with and what requests changed.

struct Credentials
{
    std::string user;
    std::string password;
};

struct ConstructionProject
{
    std::string id;
    std::string name;
};

// One catalogue entry: a group or a standard. Groups are entries that others name as their group.
struct CatalogEntry
{
    std::string code;
    std::string name;
    std::string key;
    std::string metric;
    std::string group;
    std::string book;
    std::string typeLink;
    // Host object types the standard is recommended for, as the type texts the client looks up.
    std::vector<std::string> recommendedTypes;
};

// One parameter of a request, as the client sends it in name / value / id form.
struct RequestItem
{
    std::string name;
    std::string value;
    std::string id;
};

struct EstimateRecord
{
    int objectId = 0;
    std::string standard;
    std::string calcParam;
};

struct EstimateDocument
{
    std::string id;
    std::string name;
    std::string number;
    std::string code;
    std::string constructionProject;
    std::vector<EstimateRecord> records;
    // The rows of the last estimate created from this document, as sent.
    std::vector<RequestItem> estimateItems;
};

// The parameters of a request about one estimate document: the records query, a position change
// and an estimate creation all carry a construction project, a document and a list of items.
struct DocumentRequest
{
    std::string constructionProject;
    std::string documentId;
    std::string action;
    std::vector<RequestItem> items;
};

// One answer row of the list operations, field by field as it goes on the wire; an absent
// field is sent as nil.
struct StandardRow
{
    std::optional<std::string> code;
    std::optional<std::string> name;
    std::optional<std::string> key;
    std::optional<std::string> metric;
    std::optional<std::string> stGroup;
    std::optional<std::string> book;
    std::optional<std::string> typeLink;
    std::optional<std::string> paramId;
    std::optional<std::string> keyParent;
    std::optional<std::string> bookParent;
};

using ReferenceRow = std::vector<std::string>;

struct ServiceData
{
    std::string version = "2.0.17.305";
    Credentials credentials;
    std::vector<ConstructionProject> constructionProjects;
    std::vector<CatalogEntry> catalog;
    std::vector<EstimateDocument> documents;
    // The small lookup tables (UOM, GR, RES, WGP, WP, WPR) by name, rows of column texts.
    std::map<std::string, std::vector<ReferenceRow>> referenceTables;
};

} // namespace VorinService
