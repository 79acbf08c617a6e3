#pragma once

#include "ServiceData.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VorinService {

// The service's data and what its operations do with it. Every member is safe to call from the
// connection threads at once; a refused request throws RejectedRequest with the reason.
class DataStore final
{
public:
    explicit DataStore(ServiceData data);

    std::string version() const;
    void setVersion(const std::string &version);
    Credentials credentials() const;
    void setCredentials(const Credentials &credentials);

    // GetDataList: "build" lists the construction projects, "standart" the catalogue and
    // "all_types" the recommended object types of the standards.
    std::vector<StandardRow> dataList(const std::string &paramName) const;
    // GetDataListById: the records of one document, for the objects of the "obid" item's id
    // ("5%17%42"), or of all objects when that id is empty.
    std::vector<StandardRow> records(const DocumentRequest &request) const;
    // SetBuildingObject: ties the host project (the item's name) to a construction project (its
    // value); answers the construction project's id.
    std::string setBuildingObject(const RequestItem &item);
    // SetDataList: "SetPosition" adds and "DelPosition" removes the record that the "Shifr",
    // "Book" and "CalcParam" items describe, for the object named by their ids.
    std::string changePosition(const DocumentRequest &request);
    // CreateDocs: keeps the estimate rows in the document (a new one when no id is given).
    EstimateDocument createEstimate(const DocumentRequest &request);
    std::vector<EstimateDocument> documents(const std::string &constructionProject) const;
    std::vector<ReferenceRow> referenceTable(const std::string &name) const;

    // For tests: the current state, and the construction project a host project is tied to.
    ServiceData snapshot() const;
    // For tests: puts the records of a document back to the given ones.
    void setRecords(const std::string &documentId, std::vector<EstimateRecord> records);
    std::optional<std::string> boundConstructionProject(const std::string &hostProject) const;

private:
    const ConstructionProject &project(const std::string &id) const;
    EstimateDocument &document(const std::string &constructionProject, const std::string &id);
    const EstimateDocument &document(const std::string &constructionProject,
                                     const std::string &id) const;
    const CatalogEntry &standardByKey(const std::string &key, const std::string &book) const;
    const CatalogEntry *entry(const std::string &code) const;
    StandardRow catalogRow(const CatalogEntry &entry) const;
    EstimateDocument &newDocument(const std::string &constructionProject);

    mutable std::mutex m_mutex;
    ServiceData m_data;
    std::unordered_map<std::string, std::size_t> m_catalogByCode;
    std::map<std::pair<std::string, std::string>, std::size_t> m_catalogByKeyAndBook;
    std::vector<std::pair<std::string, std::string>> m_hostProjectBindings;
};

} // namespace VorinService
