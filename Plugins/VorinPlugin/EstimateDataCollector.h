#pragma once

#include "VorinRecord.h"
#include "VorinWebServiceRecords.h"

#include <Tolvo.h>

#include <boost/optional.hpp>

#include <unordered_map>
#include <vector>

namespace PropertyBuilder {
class ObjectPropertyViewBuilderFactory;
}

// Turns the estimate records of a document into the rows that the service's create-documents
// request sends: for each record the object's id, name, id string, the calculation attribute
// with its quantity value, and its level, mark and nominal thickness where it has them. Works on
// its own copy of the records, so it can read the host on a pool thread while the document's
// table keeps changing on the GUI thread.
class EstimateDataCollector final
{
public:
    // Empty when no data could be prepared: no records, or any row failed.
    using PreparedData = boost::optional<std::vector<WebService::EstimateRow>>;

    explicit EstimateDataCollector(VorinRecordTable records);

    // Reads the host model; all or nothing, so one failed row sends no row at all.
    PreparedData exportEstimateData() const;

private:
    // The model objects that carry records, by their id.
    using ObjectsById = std::unordered_map<TolvoObjectId, Tolvo::IModelObjectPtr>;

    // The row of one record of the object with this id, found in `objects`. Throws
    // std::exception when the object is not there, its type has no property builder or its
    // attribute has no quantity value.
    static WebService::EstimateRow
    collectObjectRow(const ObjectsById &objects, TolvoObjectId id, const VorinRecord &record,
                     const PropertyBuilder::ObjectPropertyViewBuilderFactory &builders);
    // The model's objects that carry records, level objects left out.
    ObjectsById estimatedObjects() const;
    std::vector<WebService::EstimateRow> collectRows() const;

    const VorinRecordTable m_records;
};
