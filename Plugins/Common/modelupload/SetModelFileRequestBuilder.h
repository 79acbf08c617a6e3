#pragma once

#include "ISetModelFileRequestBuilder.h"
#include "ModelInfo.h"

#include <ObjectPropertyViewBuilderFactory.h>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace WebService {

// The model file upload's request: the project file in Base64 and one object per host model
// object that has rows, with its quantities and parameters as attributes and its materials with
// their rows. Every text and object that the request points at belongs to the builder.
class SetModelFileRequestBuilder final : public ISetModelFileRequestBuilder
{
public:
    // Asks the host for the project file's path; a host failure is not caught.
    explicit SetModelFileRequestBuilder(ModelInfo modelInfo);

    _ns1__SetModelFile build() override;

private:
    // The owning lists are filled to their final size before any pointer to their items is
    // taken, and records are made in place in lists reserved for all of them, so nothing that
    // the request points at ever moves.
    struct MaterialRecord
    {
        ns2__bimMaterial material;
        std::vector<ns2__bimAttribute> attributes;
    };

    // One model object; its lists point into the record's own attributes and materials.
    struct BimObjectRecord
    {
        ns2__bimObject object;
        std::vector<ns2__bimAttribute> attributes;
        std::vector<MaterialRecord> materials;
    };

    void readFileText();
    void createBimObjects();
    void addBimObject(const Tolvo::IModelObjectPtr &object);
    void addMaterials(BimObjectRecord &record, const Tolvo::IModelObjectPtr &object,
                      const PropertyBuilder::IObjectPropertyViewBuilder &builder);
    void selectObjectsToSend();

    std::string m_modelId;
    std::string m_projectId;
    Tolvo::IProjectPtr m_project;
    QString m_filePath;
    QFile m_file;
    QFileInfo m_fileInfo;
    PropertyBuilder::ObjectPropertyViewBuilderFactory m_builderFactory;
    ns2__bimModelFile m_model;
    std::string m_fileText;
    std::vector<BimObjectRecord> m_objectRecords; // reserved for every model object
    // Every object's parent id: written as an empty element, never as nil.
    std::string m_emptyParentId;
};

// A builder for the model; a null project or a host failure throws. `build` throws
// ProjectFileText::NotSendable for a project file that cannot be sent whole, before it reads any
// model object.
std::unique_ptr<ISetModelFileRequestBuilder> createSetModelFileRequestBuilder(ModelInfo modelInfo);

} // namespace WebService
