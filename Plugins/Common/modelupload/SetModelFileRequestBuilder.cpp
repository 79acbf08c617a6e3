/*
 * Builds the SetModelFile request from the host project. The constructor takes the ids and project
 * and derives the file path, the file and its file info from them. `build` sets the model's name
 * and ids and encodes the project file. It then makes one record per host object that the factory
 * gives a property builder for, and finally points the request at the records that have both
 * attributes and materials. Every string, attribute and material the request points at lives in
 * the builder, so the builder must outlive the request.
 */
#include "SetModelFileRequestBuilder.h"

#include "PercentProgress.h"
#include "ProjectFileText.h"
#include "Utf8Text.h"

#include <HostStrings.h>
#include <PluginLog.h>

#include <algorithm>
#include <initializer_list>

namespace WebService {

namespace {

const char *const placeholderMaterialId = "todo";
const char *const placeholderMaterialName = "no material";
const char *const placeholderAttributeId = "no property";

// A host text, up to its stored length, in UTF-8.
std::string hostTextUtf8(const _bstr_t &text)
{
    // Passing the stored length converts the whole text, including any embedded null characters,
    // rather than stopping at the first one.
    return toUtf8String(reinterpret_cast<const char16_t *>(static_cast<const OLECHAR *>(text)),
                        text.length());
}

void fillAttribute(ns2__bimAttribute &attribute, const PropertyBuilder::PropertyRecord &row)
{
    attribute.Id = toUtf8String(row.id);
    attribute.Name = toUtf8String(row.caption);
    attribute.Value = toUtf8String(row.value.toString());
    attribute.Unit = toUtf8String(row.unit);
}

// Makes one attribute per row of every list in the owning list, then points `pointers` at them.
void setAttributes(std::initializer_list<const PropertyBuilder::PropertyRecordList *> lists,
                   std::vector<ns2__bimAttribute> &attributes,
                   std::vector<ns2__bimAttribute *> &pointers)
{
    // Counting first lets `attributes` be resized once to its final size, so the addresses taken
    // below stay valid. With lists of 3 and 4 rows, 7 attributes are made and filled in list
    // order.
    std::size_t count = 0;
    for (const PropertyBuilder::PropertyRecordList *rows : lists)
        count += static_cast<std::size_t>(rows->size());
    attributes.resize(count);
    std::size_t next = 0;
    for (const PropertyBuilder::PropertyRecordList *rows : lists) {
        for (const PropertyBuilder::PropertyRecord &row : *rows)
            fillAttribute(attributes[next++], row);
    }
    // Pointers are taken only once every attribute is filled and the vector no longer changes
    // size.
    pointers.reserve(count);
    for (ns2__bimAttribute &attribute : attributes)
        pointers.push_back(&attribute);
}

QString filePathOf(const Tolvo::IProjectPtr &project)
{
    return toQString(project->GetFilePath().GetBSTR());
}

} // namespace

// Members are initialised in declaration order. m_file and m_fileInfo are therefore made from
// m_filePath, which is read from m_project after the project has been moved in.
SetModelFileRequestBuilder::SetModelFileRequestBuilder(ModelInfo modelInfo)
    : m_modelId(std::move(modelInfo.modelId))
    , m_projectId(std::move(modelInfo.projectId))
    , m_project(std::move(modelInfo.project))
    , m_filePath(filePathOf(m_project))
    , m_file(m_filePath)
    , m_fileInfo(m_file)
{}

_ns1__SetModelFile SetModelFileRequestBuilder::build()
{
    m_model.Id = m_modelId;
    m_model.Name = m_fileInfo.baseName().toStdString();
    // The file is read and encoded before createBimObjects runs. A NotSendable for the file is
    // thrown before any host model object is read.
    readFileText();
    // FileBinary points at m_fileText, which must stay unchanged while the request is in use.
    m_model.FileBinary = &m_fileText;
    m_model.IdProjectZ9 = m_projectId;
    createBimObjects();
    selectObjectsToSend();

    _ns1__SetModelFile request;
    request.bimModelFile = &m_model;
    request.soap = nullptr;
    return request;
}

void SetModelFileRequestBuilder::readFileText()
{
    ProjectFileText::open(m_file, m_filePath);
    qCDebug(pluginVorinLog) << "Project file size" << m_file.size() << "bytes";
    m_fileText = ProjectFileText::encode(m_file, m_filePath);
}

void SetModelFileRequestBuilder::createBimObjects()
{
    const Tolvo::IModelObjectCollectionPtr objects = m_project->GetModel()->GetObjects();
    const LONG count = objects->GetCount();
    qCInfo(pluginVorinLog) << "Creating bim objects for" << count << "model objects";
    // A negative count from the host reserves nothing, and the loop below then runs no times.
    m_objectRecords.reserve(static_cast<std::size_t>(std::max<LONG>(count, 0)));
    PercentProgress progress;
    for (LONG index = 0; index < count; ++index) {
        // This is the share of objects handled before this one: index 50 of 200 gives 25. The
        // value is computed in double, so 100 * index cannot overflow LONG. count is positive
        // inside the loop, so there is no division by zero.
        const int percent = static_cast<int>(100.0 * index / count);
        if (progress.changedTo(percent))
            qCInfo(pluginVorinLog) << "progress" << percent;
        addBimObject(objects->GetByIndex(index));
    }
}

void SetModelFileRequestBuilder::addBimObject(const Tolvo::IModelObjectPtr &object)
{
    const std::unique_ptr<PropertyBuilder::ObjectPropertyViewBuilder> builder =
        m_builderFactory.createBuilder(object);
    // An object for which the factory gives no builder gets no record and is never sent.
    if (!builder)
        return;
    // The list is reserved for every model object, so emplacing never reallocates and the pointers
    // inside earlier records stay valid.
    m_objectRecords.emplace_back();
    BimObjectRecord &record = m_objectRecords.back();
    record.object.Id = std::to_string(object->GetId());
    record.object.Name = hostTextUtf8(object->GetName());
    // Every object points at the same empty m_emptyParentId string.
    record.object.ParentId = &m_emptyParentId;
    record.object.TypeId = hostTextUtf8(object->GetIdString());
    const PropertyBuilder::PropertyRecordList quantities =
        builder->calculatedCharacteristics(object);
    const PropertyBuilder::PropertyRecordList parameters = builder->objectParameters(object);
    // Quantities come before parameters in the object's attribute list.
    setAttributes({&quantities, &parameters}, record.attributes, record.object.Attributes);
    addMaterials(record, object, *builder);
}

void SetModelFileRequestBuilder::addMaterials(
    BimObjectRecord &record, const Tolvo::IModelObjectPtr &object,
    const PropertyBuilder::IObjectPropertyViewBuilder &builder)
{
    const PropertyBuilder::MaterialPropertyMap materials = builder.materialProperties(object);
    if (materials.empty()) {
        // The service expects every object to carry a material.
        record.materials.resize(1);
        // The placeholder's single attribute carries only an id. Its pointer is taken after
        // resize(1), so it does not move.
        MaterialRecord &placeholder = record.materials.back();
        placeholder.material.Id = placeholderMaterialId;
        placeholder.material.Name = placeholderMaterialName;
        placeholder.attributes.resize(1);
        placeholder.attributes.back().Id = placeholderAttributeId;
        placeholder.material.Attributes.push_back(&placeholder.attributes.back());
    } else {
        // All material records are made before any pointer into them is taken. Materials follow
        // the map's iteration order, and each one gets its own rows as attributes.
        record.materials.resize(materials.size());
        auto materialRecord = record.materials.begin();
        for (const auto &material : materials) {
            materialRecord->material.Id = placeholderMaterialId;
            materialRecord->material.Name = toUtf8String(material.first);
            setAttributes({&material.second}, materialRecord->attributes,
                          materialRecord->material.Attributes);
            ++materialRecord;
        }
    }
    record.object.Materials.reserve(record.materials.size());
    for (MaterialRecord &materialRecord : record.materials)
        record.object.Materials.push_back(&materialRecord.material);
}

void SetModelFileRequestBuilder::selectObjectsToSend()
{
    // Clearing first makes the selection hold only records from this build.
    m_model.Objects.clear();
    for (BimObjectRecord &record : m_objectRecords) {
        // addMaterials always gives an object at least one material, so in this check only an
        // object with no attribute rows is skipped.
        if (!record.object.Attributes.empty() && !record.object.Materials.empty()) {
            m_model.Objects.push_back(&record.object);
            continue;
        }
        qCWarning(pluginVorinLog).noquote()
            << "Skip object" << QString::fromStdString(record.object.Id)
            << "b/c no attributes or materials assigned";
    }
}

std::unique_ptr<ISetModelFileRequestBuilder> createSetModelFileRequestBuilder(ModelInfo modelInfo)
{
    return std::make_unique<SetModelFileRequestBuilder>(std::move(modelInfo));
}

} // namespace WebService
