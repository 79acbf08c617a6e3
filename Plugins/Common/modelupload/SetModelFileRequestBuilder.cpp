#include "SetModelFileRequestBuilder.h"

#include "PercentProgress.h"
#include "ProjectFileText.h"

#include <HostStrings.h>
#include <PluginLog.h>

namespace WebService {

namespace {

const char *const placeholderMaterialId = "todo";
const char *const placeholderMaterialName = "no material";
const char *const placeholderAttributeId = "no property";

ns2__bimAttribute attributeFromRow(const PropertyBuilder::PropertyRecord &row)
{
    ns2__bimAttribute attribute;
    attribute.Id = row.id.toStdString();
    attribute.Name = row.caption.toStdString();
    attribute.Value = row.value.toString().toStdString();
    attribute.Unit = row.unit.toStdString();
    return attribute;
}

// Appends one attribute per row to the owning list and points `pointers` at them.
void appendAttributes(const PropertyBuilder::PropertyRecordList &rows,
                      std::deque<ns2__bimAttribute> &attributes,
                      std::vector<ns2__bimAttribute *> &pointers)
{
    for (const PropertyBuilder::PropertyRecord &row : rows) {
        attributes.push_back(attributeFromRow(row));
        pointers.push_back(&attributes.back());
    }
}

QString filePathOf(const Tolvo::IProjectPtr &project)
{
    return toQString(project->GetFilePath().GetBSTR());
}

} // namespace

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
    readFileText();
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
    if (!m_file.open(QIODevice::ReadOnly)) {
        qCWarning(pluginVorinLog) << "Could not open project file:" << m_filePath;
        return;
    }
    qCDebug(pluginVorinLog) << "Project file size" << m_file.size() << "bytes";
    m_fileText = ProjectFileText::encode(m_file, m_filePath);
}

void SetModelFileRequestBuilder::createBimObjects()
{
    const Tolvo::IModelObjectCollectionPtr objects = m_project->GetModel()->GetObjects();
    const LONG count = objects->GetCount();
    qCInfo(pluginVorinLog) << "Creating bim objects for" << count << "model objects";
    PercentProgress progress;
    for (LONG index = 0; index < count; ++index) {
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
    if (!builder)
        return;
    m_objectRecords.emplace_back();
    BimObjectRecord &record = m_objectRecords.back();
    record.object.Id = std::to_string(object->GetId());
    record.object.Name = toQString(object->GetName().GetBSTR()).toStdString();
    record.object.ParentId = &m_emptyParentId;
    record.object.TypeId = toQString(object->GetIdString().GetBSTR()).toStdString();
    appendAttributes(builder->calculatedCharacteristics(object), record.attributes,
                     record.object.Attributes);
    appendAttributes(builder->objectParameters(object), record.attributes,
                     record.object.Attributes);
    addMaterials(record, object, *builder);
}

void SetModelFileRequestBuilder::addMaterials(
    BimObjectRecord &record, const Tolvo::IModelObjectPtr &object,
    const PropertyBuilder::IObjectPropertyViewBuilder &builder)
{
    const PropertyBuilder::MaterialPropertyMap materials = builder.materialProperties(object);
    for (const auto &material : materials) {
        record.materials.emplace_back();
        MaterialRecord &materialRecord = record.materials.back();
        materialRecord.material.Id = placeholderMaterialId;
        materialRecord.material.Name = material.first.toStdString();
        appendAttributes(material.second, materialRecord.attributes,
                         materialRecord.material.Attributes);
    }
    if (materials.empty()) {
        // The service expects every object to carry a material.
        record.materials.emplace_back();
        MaterialRecord &placeholder = record.materials.back();
        placeholder.material.Id = placeholderMaterialId;
        placeholder.material.Name = placeholderMaterialName;
        ns2__bimAttribute attribute;
        attribute.Id = placeholderAttributeId;
        placeholder.attributes.push_back(std::move(attribute));
        placeholder.material.Attributes.push_back(&placeholder.attributes.back());
    }
    for (MaterialRecord &materialRecord : record.materials)
        record.object.Materials.push_back(&materialRecord.material);
}

void SetModelFileRequestBuilder::selectObjectsToSend()
{
    m_model.Objects.clear();
    for (BimObjectRecord &record : m_objectRecords) {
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
