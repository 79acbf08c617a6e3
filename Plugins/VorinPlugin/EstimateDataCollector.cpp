/*
 * Turns a copy of the estimate records into create-documents rows. exportEstimateData refuses an
 * empty table, then collectRows looks up the carrying model objects once through estimatedObjects,
 * makes one property-builder factory and has collectObjectRow build one row per record. Each row
 * gets its id, name, attribute and id string, then a required quantity value, then the level, mark
 * and thickness it has. Any exception from a row ends the whole export, and exportEstimateData
 * logs it and returns none.
 */
#include "EstimateDataCollector.h"

#include "HostApplication.h"
#include "HostStrings.h"
#include "LogText.h"
#include "ObjectTypeIndex.h"
#include "PluginLog.h"

#include <ObjectPropertyViewBuilderFactory.h>
#include <PropertyTexts.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using PropertyBuilder::PropertyRecord;
using PropertyBuilder::PropertyRecordList;

// The field numbers of an estimate row, as the create-documents request reads them.
enum EstimateField {
    ObjectIdField = 0,
    LevelField = 1,
    NameField = 2,
    AttributeField = 3,
    AttributeValueField = 4,
    MarkField = 5,
    ThicknessField = 6,
    IdStringField = 7,
};

constexpr int levelTypeIndex = 0;

// Compares the index objectTypeIndex gives for the object's type with levelTypeIndex;
// estimatedObjects leaves such objects out, so a record on one fails later in collectObjectRow
// with the "could not get ModelObject" error.
bool isLevel(const Tolvo::IModelObjectPtr &object)
{
    return objectTypeIndex(object->GetObjectType()) == levelTypeIndex;
}

// A type the factory has no builder for aborts the whole export, with the object's id in the
// message.
std::unique_ptr<PropertyBuilder::ObjectPropertyViewBuilder>
builderFor(const Tolvo::IModelObjectPtr &object, const std::string &idText,
           const PropertyBuilder::ObjectPropertyViewBuilderFactory &builders)
{
    std::unique_ptr<PropertyBuilder::ObjectPropertyViewBuilder> builder =
        builders.createBuilder(object);
    if (!builder)
        throw std::runtime_error("no property builder for the type of ModelObject by ObjectId: " +
                                 idText);
    return builder;
}

// The object's quantities, with the count row that makes "ElementsNumber" yield 1 for any
// single object.
PropertyRecordList quantityRows(const PropertyBuilder::ObjectPropertyViewBuilder &builder,
                                const Tolvo::IModelObjectPtr &object)
{
    PropertyRecordList rows = builder.calculatedCharacteristics(object);
    rows.append({PropertyBuilder::Texts::elementsCountId, QString(), QVariant(1),
                 PropertyBuilder::Texts::quantityUnit});
    return rows;
}

// The first row with a matching id; the pointer points into `rows`, so it is valid only while that
// list lives unchanged.
const PropertyRecord *findRow(const PropertyRecordList &rows, const QString &id)
{
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&id](const PropertyRecord &row) { return row.id == id; });
    return found != rows.end() ? &*found : nullptr;
}

// A text parameter counts only when it is not empty.
boost::optional<std::string> parameterValue(const PropertyRecordList &levelRows, const QString &id)
{
    const PropertyRecord *row = findRow(levelRows, id);
    // A value that cannot convert to QString counts as absent, the same as an empty one.
    if (!row || !row->value.canConvert<QString>())
        return boost::none;
    const QString text = row->value.toString();
    if (text.isEmpty())
        return boost::none;
    return text.toStdString();
}

// A quantity of zero counts as none: the host could not compute it for this object.
boost::optional<std::string> quantityValue(const PropertyRecordList &quantities, const QString &id)
{
    const PropertyRecord *row = findRow(quantities, id);
    if (!row || row->value.toDouble() == 0.0)
        return boost::none;
    return row->value.toString().toStdString();
}

void setWhenPresent(WebService::EstimateRow &row, EstimateField field,
                    const boost::optional<std::string> &value)
{
    // On none the field is left unset rather than given an empty text.
    if (value)
        row[field] = *value;
}

void logPreparationFailure(const char *reason)
{
    qCWarning(pluginVorinLog).noquote() << "Failed to prepare CreateDocs parameters:"
                                        << LogText::oneLine(QString::fromUtf8(reason));
}

} // namespace

EstimateDataCollector::EstimateDataCollector(VorinRecordTable records)
    : m_records(std::move(records))
{}

EstimateDataCollector::PreparedData EstimateDataCollector::exportEstimateData() const
{
    // No host call is made when there is nothing to send.
    if (m_records.empty()) {
        qCWarning(pluginVorinLog) << "no assigned standards";
        return boost::none;
    }
    try {
        return collectRows();
    } catch (const std::exception &failure) {
        logPreparationFailure(failure.what());
    } catch (...) {
        // Nothing may leave the pool task: the waiting service call would rethrow it.
        logPreparationFailure("unknown error");
    }
    return boost::none;
}

EstimateDataCollector::ObjectsById EstimateDataCollector::estimatedObjects() const
{
    const Tolvo::IModelObjectCollectionPtr collection =
        hostApplication()->GetProject()->GetModel()->GetObjects();
    ObjectsById objects;
    // Records whose object is gone from the model, or is a level, are skipped here without a
    // message; collectObjectRow then throws for them.
    for (const auto &entry : m_records) {
        const Tolvo::IModelObjectPtr object = collection->GetById(entry.first);
        if (object && !isLevel(object))
            objects.emplace(entry.first, object);
    }
    return objects;
}

std::vector<WebService::EstimateRow> EstimateDataCollector::collectRows() const
{
    const ObjectsById objects = estimatedObjects();
    // One factory serves every row; only the builders it hands out are made per row.
    const PropertyBuilder::ObjectPropertyViewBuilderFactory builders;
    std::vector<WebService::EstimateRow> rows;
    // One row per record, in the table's order: an object with three records gives three rows that
    // share id, name and id string but differ in attribute.
    for (const auto &[id, records] : m_records) {
        for (const VorinRecord &record : records)
            rows.push_back(collectObjectRow(objects, id, record, builders));
    }
    return rows;
}

WebService::EstimateRow EstimateDataCollector::collectObjectRow(
    const ObjectsById &objects, TolvoObjectId id, const VorinRecord &record,
    const PropertyBuilder::ObjectPropertyViewBuilderFactory &builders)
{
    const std::string idText = std::to_string(id);
    const auto found = objects.find(id);
    if (found == objects.end())
        throw std::runtime_error("internal error: could not get ModelObject by ObjectId: " +
                                 idText);
    const Tolvo::IModelObjectPtr &object = found->second;

    WebService::EstimateRow row{
        {ObjectIdField, idText},
        {NameField, toQString(object->GetName().GetBSTR()).toStdString()},
        {AttributeField, record.parameter},
        {IdStringField, toQString(object->GetIdString().GetBSTR()).toStdString()},
    };

    const std::unique_ptr<PropertyBuilder::ObjectPropertyViewBuilder> builder =
        builderFor(object, idText, builders);
    // The added count row means a record whose parameter is the elements-count id always gets the
    // value "1".
    const PropertyRecordList quantities = quantityRows(*builder, object);
    const boost::optional<std::string> attributeValue =
        quantityValue(quantities, QString::fromStdString(record.parameter));
    // A missing or zero quantity is logged, then thrown, so the whole export sends nothing.
    if (!attributeValue) {
        qCCritical(pluginVorinLog).noquote()
            << "could not get quantity attribute"
            << QString::fromStdString(LogText::oneLine(record.parameter)) << "for object"
            << QString::fromStdString(idText) << "of type"
            << QString::fromStdString(LogText::oneLine(row[NameField]));
        throw std::runtime_error("can't get quantity attribute");
    }
    row[AttributeValueField] = *attributeValue;

    // Level and mark come from the level properties, the thickness from the quantities, where a
    // zero thickness is left out.
    const PropertyRecordList levelRows = builder->levelProperties(object);
    setWhenPresent(row, LevelField, parameterValue(levelRows, PropertyBuilder::Texts::levelId));
    setWhenPresent(row, MarkField, parameterValue(levelRows, PropertyBuilder::Texts::markId));
    setWhenPresent(row, ThicknessField,
                   quantityValue(quantities, PropertyBuilder::Texts::nominalThicknessId));
    return row;
}
