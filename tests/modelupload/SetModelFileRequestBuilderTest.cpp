/*
 * Tests the builder of the SetModelFile request, which createSetModelFileRequestBuilder makes from
 * a ModelInfo and whose build fills the request from the host's project. The tests start a host
 * model with known objects and materials, then check the ids, the name taken from the project
 * file, the Base64 of the file's content, and each object's attributes and materials against what
 * PropertyBuilder gives for the same host object. They also check the order of the log lines, the
 * skipping of objects without rows, and that an unreadable file or a host failure ends the build
 * with an exception.
 */
#include "SetModelFileRequestBuilder.h"

#include "UploadTestHost.h"

#include "LogCapture.h"

#include <ObjectPropertyViewBuilderFactory.h>
#include <ProjectFileText.h>
#include <model/ObjectTypes.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

using namespace UploadTestModels;
using WebService::ModelInfo;

namespace {

using AttributeFields = std::tuple<std::string, std::string, std::string, std::string>;

// Flattens sent attributes into id, name, value and unit tuples, so whole lists compare with
// EXPECT_EQ and print when they differ.
std::vector<AttributeFields> fieldsOf(const std::vector<ns2__bimAttribute *> &attributes)
{
    std::vector<AttributeFields> fields;
    for (const ns2__bimAttribute *attribute : attributes)
        fields.emplace_back(attribute->Id, attribute->Name, attribute->Value, attribute->Unit);
    return fields;
}

// Builds the same tuple shape from the property builder's rows, so expected and sent attributes
// can be compared field by field.
std::vector<AttributeFields> fieldsOf(const PropertyBuilder::PropertyRecordList &rows)
{
    std::vector<AttributeFields> fields;
    for (const PropertyBuilder::PropertyRecord &row : rows)
        fields.emplace_back(row.id.toStdString(), row.caption.toStdString(),
                            row.value.toString().toStdString(), row.unit.toStdString());
    return fields;
}

// Linear search by id; it returns nullptr when no sent object has the id, which the callers check
// with ASSERT_NE before dereferencing.
const ns2__bimObject *sentObject(const _ns1__SetModelFile &request, const std::string &id)
{
    for (const ns2__bimObject *object : request.bimModelFile->Objects) {
        if (object->Id == id)
            return object;
    }
    return nullptr;
}

class SetModelFileRequestBuilderTest : public UploadHostTest
{
protected:
    // A project file with known content under a name with a double suffix.
    QString writeProjectFile() { return projectFile("Жилой дом.v2.tpr", "tolvo project\n"); }

    // A level, a column of concrete, a room without room data (no rows at all) and an object
    // of a kind the plug-in does not describe.
    Host::ModelData modelOfFourObjects(const QString &filePath)
    {
        Host::ModelData model;
        model.projectFilePath = filePath;
        // Keyed by id 1, the id that the column's materialId refers to below.
        model.materials[1] = Host::MaterialData{1, "Бетон B25", 2400.0};
        Host::ObjectData level = object(1, Host::ObjectTypes::level, "Этаж 2");
        // Sent below as the value "3.3" with the unit "m".
        level.elevation = 3.3;
        model.objects.push_back(level);
        Host::ObjectData column = object(20, Host::ObjectTypes::column, "Колонна К-1");
        column.materialId = 1;
        column.levelId = 1;
        model.objects.push_back(column);
        model.objects.push_back(object(30, Host::ObjectTypes::room, "Помещение"));
        // A fresh random type id, which no property builder knows.
        model.objects.push_back(object(40, QUuid::createUuid(), "Неизвестный"));
        return model;
    }

    // The builder is kept in the fixture rather than destroyed at return; each call replaces the
    // previous one.
    _ns1__SetModelFile build(Tolvo::IProjectPtr project)
    {
        m_builder = WebService::createSetModelFileRequestBuilder(
            ModelInfo{"model-17", "project-42", project});
        return m_builder->build();
    }

private:
    std::unique_ptr<WebService::ISetModelFileRequestBuilder> m_builder;
};

TEST_F(SetModelFileRequestBuilderTest, CarriesTheModelAndTheProjectFileInBase64)
{
    const _ns1__SetModelFile request = build(startHost(modelOfFourObjects(writeProjectFile())));
    ASSERT_NE(request.bimModelFile, nullptr);
    // The request is built without a soap context.
    EXPECT_EQ(request.soap, nullptr);
    EXPECT_EQ(request.bimModelFile->Id, "model-17");
    EXPECT_EQ(request.bimModelFile->IdProjectZ9, "project-42");
    // The name is the file name up to its first dot: "Жилой дом.v2.tpr" gives "Жилой дом", so both
    // suffixes are dropped.
    EXPECT_EQ(request.bimModelFile->Name, "Жилой дом");
    ASSERT_NE(request.bimModelFile->FileBinary, nullptr);
    // The Base64 of the content that writeProjectFile writes.
    EXPECT_EQ(*request.bimModelFile->FileBinary, "dG9sdm8gcHJvamVjdAo=");
}

// The room has no rows and is skipped with a warning; the unknown kind is passed over silently.
TEST_F(SetModelFileRequestBuilderTest, SendsTheObjectsThatHaveRowsInModelOrder)
{
    const LogCapture log;
    const _ns1__SetModelFile request = build(startHost(modelOfFourObjects(writeProjectFile())));
    std::vector<std::string> ids;
    for (const ns2__bimObject *object : request.bimModelFile->Objects)
        ids.push_back(object->Id);
    // Only 1 and 20: the room 30 has no rows, and 40 is of the unknown kind.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "20"}));
    EXPECT_EQ(log.linesContaining("Skip object").join('|'),
              "Skip object 30 b/c no attributes or materials assigned");
    EXPECT_EQ(log.linesContaining("Creating bim objects").join('|'),
              "Creating bim objects for 4 model objects");
    // One line per object before it is handled, at index times 100 over 4; the last is index 3,
    // giving 75, so 100 is never logged here.
    EXPECT_EQ(log.linesContaining("progress"),
              QStringList({"progress 0", "progress 25", "progress 50", "progress 75"}));
}

// A level has only parameter rows and no material: it gets the placeholder material.
TEST_F(SetModelFileRequestBuilderTest, ALevelIsSentWithItsRowsAndThePlaceholderMaterial)
{
    const _ns1__SetModelFile request = build(startHost(modelOfFourObjects(writeProjectFile())));
    const ns2__bimObject *level = sentObject(request, "1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name, "Этаж 2");
    ASSERT_NE(level->ParentId, nullptr);
    EXPECT_EQ(*level->ParentId, "");
    // The type id is the name-based version 5 UUID of the text "1" in the null namespace.
    EXPECT_EQ(level->TypeId, QUuid::createUuidV5(QUuid(), QString("1")).toString().toStdString());
    EXPECT_EQ(fieldsOf(level->Attributes),
              (std::vector<AttributeFields>{{"Name", "name", "Этаж 2", ""},
                                            {"Elevation", "elevation", "3.3", "m"}}));
    ASSERT_EQ(level->Materials.size(), 1u);
    EXPECT_EQ(level->Materials[0]->Id, "todo");
    EXPECT_EQ(level->Materials[0]->Name, "no material");
    EXPECT_EQ(fieldsOf(level->Materials[0]->Attributes),
              (std::vector<AttributeFields>{{"no property", "", "", ""}}));
}

// Quantities come first, then parameters; each material carries its rows.
TEST_F(SetModelFileRequestBuilderTest, AnObjectCarriesItsBuildersRowsAsAttributes)
{
    const Tolvo::IProjectPtr project = startHost(modelOfFourObjects(writeProjectFile()));
    const _ns1__SetModelFile request = build(project);
    const ns2__bimObject *column = sentObject(request, "20");
    ASSERT_NE(column, nullptr);

    // The expected rows come from the same builder factory for the same host object, so the test
    // follows the builder rather than fixed values.
    const Tolvo::IModelObjectPtr hostColumn = project->GetModel()->GetObjects()->GetById(20);
    const auto builder =
        PropertyBuilder::ObjectPropertyViewBuilderFactory().createBuilder(hostColumn);
    std::vector<AttributeFields> expected =
        fieldsOf(builder->calculatedCharacteristics(hostColumn));
    const std::vector<AttributeFields> parameters = fieldsOf(builder->objectParameters(hostColumn));
    // Quantities first, then parameters, the order the sent attributes must keep.
    expected.insert(expected.end(), parameters.begin(), parameters.end());
    EXPECT_EQ(fieldsOf(column->Attributes), expected);
    EXPECT_EQ(fieldsOf(column->Attributes).front(),
              (AttributeFields{"Name", "name", "Колонна К-1", ""}))
        << "the column has no quantities, so its name row comes first";

    const PropertyBuilder::MaterialPropertyMap materials = builder->materialProperties(hostColumn);
    ASSERT_EQ(materials.size(), 1u);
    ASSERT_EQ(column->Materials.size(), 1u);
    EXPECT_EQ(column->Materials[0]->Id, "todo");
    EXPECT_EQ(column->Materials[0]->Name, "Бетон B25");
    EXPECT_EQ(fieldsOf(column->Materials[0]->Attributes), fieldsOf(materials.begin()->second));
    EXPECT_FALSE(column->Materials[0]->Attributes.empty());
}

// The file is read and encoded a piece at a time; the text is the Base64 of the whole content
// whatever its length, at the pieces' edges included.
TEST_F(SetModelFileRequestBuilderTest, EncodesProjectFilesOfAnyLengthWhole)
{
    // A piece of 786432 bytes is a multiple of 3, so each whole piece encodes without padding. The
    // sizes around the piece edges and 0 to 4 cover remainders of 0, 1 and 2; 4 bytes, for
    // example, give 8 characters ending in "==".
    const int piece = 3 * 256 * 1024;
    for (const int size : {0, 1, 2, 3, 4, piece - 1, piece, piece + 1, 2 * piece + 2}) {
        SCOPED_TRACE(size);
        QByteArray content(size, '\0');
        for (int index = 0; index < size; ++index)
            content[index] = static_cast<char>((index * 131 + index / 7) & 0xff);
        const QString path = projectFile(QString("project-%1.tpr").arg(size), content);
        const _ns1__SetModelFile request = build(startHost(modelOfFourObjects(path)));
        ASSERT_NE(request.bimModelFile->FileBinary, nullptr);
        EXPECT_EQ(*request.bimModelFile->FileBinary, content.toBase64().toStdString());
    }
}

// A project file that cannot be read fails the build before any model object is read, with a
// text that names the file and says why; it is never sent empty.
TEST_F(SetModelFileRequestBuilderTest, AProjectFileThatCannotBeReadFailsTheBuild)
{
    const Tolvo::IProjectPtr project = startHost(modelOfFourObjects("/nonexistent/Жилой дом.tpr"));
    const LogCapture log;
    try {
        build(project);
        FAIL() << "the build went on without the project file";
    } catch (const ProjectFileText::NotSendable &failure) {
        EXPECT_STREQ(failure.what(),
                     "The project file /nonexistent/Жилой дом.tpr cannot be uploaded: it does not "
                     "exist");
    }
    // No "Creating bim objects" line shows that the file is checked before any model object is
    // read.
    EXPECT_TRUE(log.linesContaining("Creating bim objects").isEmpty());
}

TEST_F(SetModelFileRequestBuilderTest, AnEmptyModelSendsNoObjectsAndLogsNoProgress)
{
    Host::ModelData model;
    model.projectFilePath = writeProjectFile();
    const LogCapture log;
    const _ns1__SetModelFile request = build(startHost(model));
    EXPECT_TRUE(request.bimModelFile->Objects.empty());
    EXPECT_EQ(log.linesContaining("Creating bim objects").join('|'),
              "Creating bim objects for 0 model objects");
    // With no objects there is no progress line at all, not even 0.
    EXPECT_TRUE(log.linesContaining("progress").isEmpty());
}

TEST_F(SetModelFileRequestBuilderTest, HostFailuresReachTheCaller)
{
    const Tolvo::IProjectPtr project = startHost(modelOfFourObjects(writeProjectFile()));
    // Each failure is set just before its own build, and failNext fails only that next call.
    for (const char *method : {"IModel::GetObjects", "IModelObjectCollection::GetByIndex",
                               "IModelObject::GetIdString"}) {
        SCOPED_TRACE(method);
        host().faults().failNext(method, E_FAIL, "host broke");
        EXPECT_THROW(build(project), std::runtime_error);
    }
    host().faults().failNext("IProject::GetFilePath", E_FAIL, "host broke");
    EXPECT_THROW(build(project), std::runtime_error);
    // A null project fails the build as well.
    EXPECT_THROW(build(nullptr), std::runtime_error);
}

} // namespace
