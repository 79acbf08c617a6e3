#pragma once

#include "IExporter.h"
#include "ISetModelObjRequestBuilder.h"
#include "ModelInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace WebService {

// The geometry upload's request: the model's name and ids, the OBJ material library and vertex
// block, and one entry of OBJ faces per exported object in ascending id order. Making the
// builder reads the whole geometry of the project.
class SetModelObjRequestBuilder final : public ISetModelObjRequestBuilder
{
public:
    explicit SetModelObjRequestBuilder(const ModelInfo &modelInfo);

    _ns1__SetModelObj build() override;

private:
    void fillObjectGeometry();

    ns2__bimModelObj m_model;
    std::vector<ns2__bimObjectGeometry> m_geometryEntries;
    std::string m_modelId;
    std::string m_projectId;
    Tolvo::IProjectPtr m_project;
    std::unique_ptr<IExporter> m_exporter;
    std::string m_materialsText;
    std::string m_geometryText;
};

// A builder for the model; host failures while reading the geometry are not caught.
std::unique_ptr<ISetModelObjRequestBuilder>
createSetModelObjRequestBuilder(const ModelInfo &modelInfo);

} // namespace WebService
