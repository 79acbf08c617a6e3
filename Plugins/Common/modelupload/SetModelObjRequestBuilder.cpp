/*
 * Builds the SetModelObj request from the host project, using the exporter made in the
 * constructor. `build` sets the name and ids from the project. It then stores the material library
 * text, the vertex block text and one faces entry per exported object in the builder, and points
 * the request at them. The builder must outlive the request.
 */
#include "SetModelObjRequestBuilder.h"

#include "ExporterObj.h"

#include <HostStrings.h>

#include <QFileInfo>

namespace WebService {

SetModelObjRequestBuilder::SetModelObjRequestBuilder(const ModelInfo &modelInfo)
    : m_modelId(modelInfo.modelId)
    , m_projectId(modelInfo.projectId)
    , m_project(modelInfo.project)
    , m_exporter(createExporter(modelInfo.project))
{}

_ns1__SetModelObj SetModelObjRequestBuilder::build()
{
    // The model name is the base name of the project file: a path ending in "Hall.prj" gives
    // "Hall".
    const QString filePath = toQString(m_project->GetFilePath().GetBSTR());
    m_model.Name = QFileInfo(filePath).baseName().toStdString();
    m_model.Id = m_modelId;
    m_model.IdProjectZ9 = m_projectId;
    m_materialsText = m_exporter->exportMaterials();
    m_model.Materials = &m_materialsText;
    m_geometryText = m_exporter->exportGeometry();
    m_model.GeometryBase = &m_geometryText;
    fillObjectGeometry();

    _ns1__SetModelObj request;
    request.bimModelObj = &m_model;
    request.soap = nullptr;
    return request;
}

void SetModelObjRequestBuilder::fillObjectGeometry()
{
    m_geometryEntries.clear();
    // The map is ordered by object id, so the entries follow ascending id order. Each mesh text is
    // moved into its entry, not copied.
    std::map<int, std::string> meshes = m_exporter->exportObjectMeshes();
    m_geometryEntries.reserve(meshes.size());
    for (auto &mesh : meshes) {
        m_geometryEntries.emplace_back();
        m_geometryEntries.back().ObjectId = std::to_string(mesh.first);
        m_geometryEntries.back().Geometry = std::move(mesh.second);
    }
    // The pointers are taken once the list is complete, so no later growth moves the entries.
    m_model.objectGeometry.clear();
    for (ns2__bimObjectGeometry &entry : m_geometryEntries)
        m_model.objectGeometry.push_back(&entry);
}

std::unique_ptr<ISetModelObjRequestBuilder>
createSetModelObjRequestBuilder(const ModelInfo &modelInfo)
{
    return std::make_unique<SetModelObjRequestBuilder>(modelInfo);
}

} // namespace WebService
