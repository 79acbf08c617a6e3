// Host texts with control characters, and host texts that begin with characters that look like
// byte-order marks, from the stand-in host through the requests that carry them to a raw HTTP
// responder, read back by a strict XML 1.0 reader.
#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "CommandFactory.h"
#include "EstimateDataCollector.h"
#include "ModelUploadService.h"
#include "PoolTask.h"
#include "RawHttpResponder.h"
#include "StrictXml.h"

#include <LevelNameCache.h>
#include <StandInHost.h>
#include <model/ObjectTypes.h>
#include <model/QuantityKinds.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <comdef.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const char projectId[] = "project-1";
const std::string replacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr Host::ObjectId firstObjectId = 100;

// The name of the object that carries this C0 control character, as the host gives it.
QString hostName(char16_t control)
{
    return QStringLiteral("Стена ") + QChar(control) + QStringLiteral(" конец");
}

// The same name as a strict reader reads it from the request: the controls that XML 1.0
// allows stay, every other one is replaced, and the text after it is still there.
std::string nameOnTheWire(char16_t control)
{
    const bool allowed = control == u'\t' || control == u'\n' || control == u'\r';
    return "Стена " + (allowed ? std::string(1, char(control)) : replacement) + " конец";
}

// Walls whose names begin with U+FFFE or U+FEFF, which a reader of UTF-16 could take for a
// byte-order mark, and those names as a strict reader reads them from a request: U+FEFF stays,
// U+FFFE and U+FFFF, which XML 1.0 does not allow, are each replaced, and the rest is as it was.
struct MarkNamedWall
{
    Host::ObjectId id;
    QString name;
    std::string onTheWire;
};

const MarkNamedWall markNamedWalls[] = {
    {200, QString(QChar(0xFFFE)) + QChar(0xFFFF) + QStringLiteral(" Стена 1"),
     replacement + replacement + " Стена 1"},
    {201, QString(QChar(0xFEFF)) + QStringLiteral(" Стена 2"), "\xEF\xBB\xBF Стена 2"},
};

Host::ObjectData wall(Host::ObjectId id, const QString &name)
{
    Host::ObjectData wall;
    wall.id = id;
    wall.type = Host::ObjectTypes::wall;
    wall.name = name;
    wall.identifier = QStringLiteral("{wall-%1}").arg(id);
    wall.quantities[*Host::quantityIdByName(QStringLiteral("Volume"))] = 2.5;
    return wall;
}

// One wall for each of the 32 C0 control characters, named with it, and the walls named with
// characters that look like byte-order marks, each with one triangle.
Host::ModelData hostTextWalls(const QString &projectFilePath)
{
    Host::ModelData model;
    model.projectName = QStringLiteral("Проект");
    model.projectFilePath = projectFilePath;
    for (char16_t control = 0; control < 0x20; ++control)
        model.objects.push_back(wall(firstObjectId + control, hostName(control)));
    for (const MarkNamedWall &named : markNamedWalls) {
        Host::ObjectData marked = wall(named.id, named.name);
        Host::Grid triangle;
        triangle.vertices = {{0, 0, float(named.id)}, {1000, 0, 0}, {0, 1000, 0}};
        triangle.triangles = {{0, 1, 2}};
        marked.meshes.push_back(Host::Mesh{{triangle}});
        model.objects.push_back(marked);
    }
    return model;
}

// A small project file beside the model, so that the model file upload has one to send.
QString writtenProjectFile(const QTemporaryDir &directory)
{
    const QString path = directory.filePath(QStringLiteral("Проект.tpr"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("project");
    return path;
}

std::string reply(const std::string &operation, const std::string &returnContent)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
           "<ns1:" +
           operation + "Response xmlns:ns1=\"CM_BIM\" xmlns:ns2=\"bimPack\"><ns1:return>" +
           returnContent + "</ns1:return></ns1:" + operation +
           "Response></env:Body></env:Envelope>";
}

class HostTextOnTheWireTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    HostTextOnTheWireTest() { PropertyBuilder::clearLevelNameCache(); }

    // The request as a strict reader reads it; a failure when it is not well-formed XML 1.0.
    TestSupport::StrictXml lastRequestRead() const
    {
        const TestSupport::StrictXml read(responder.lastRequest().body);
        EXPECT_TRUE(read.wellFormed()) << read.error();
        return read;
    }

    // Creates the estimate of the objects that carry the records, answered by the responder.
    boost::variant<WebService::VorinDocumentInfo, ErrorCode>
    createEstimateOf(const VorinRecordTable &records)
    {
        const EstimateDataCollector::PreparedData rows =
            EstimateDataCollector(records).exportEstimateData();
        EXPECT_TRUE(rows.has_value());
        responder.enqueueReply(reply("CreateDocs",
                                     "<ns2:IsError>false</ns2:IsError><ns2:Value><ns2:bimDocument>"
                                     "<ns2:Id>D1</ns2:Id></ns2:bimDocument></ns2:Value>"));
        return WebService::createDocuments(
            WebService::runOnPool(*QThreadPool::globalInstance(), [rows] { return rows; }),
            VorinDocumentId{"D1"}, std::string(projectId), factory.proxy());
    }

    static bool contains(const std::vector<std::string> &texts, const std::string &text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    static void expectEveryName(const std::vector<std::string> &texts)
    {
        for (char16_t control = 0; control < 0x20; ++control) {
            const std::string name = nameOnTheWire(control);
            EXPECT_TRUE(contains(texts, name))
                << "no text \"" << name << "\" for the control " << int(control);
        }
    }

    static void expectEveryMarkNamedWall(const std::vector<std::string> &texts)
    {
        for (const MarkNamedWall &named : markNamedWalls)
            EXPECT_TRUE(contains(texts, named.onTheWire)) << "no text \"" << named.onTheWire << '"';
    }

    CapturedLog log;
    QTemporaryDir directory;
    Host::StandInHost host{hostTextWalls(writtenProjectFile(directory))};
    TestSupport::RawHttpResponder responder;
    WebService::CommandFactory factory{WebService::ConnectionInfo{responder.url(), "u", "p"},
                                       std::string(projectId)};
};

TEST_F(HostTextOnTheWireTest, anEstimateOfObjectsNamedWithControlCharactersIsValidXml)
{
    VorinRecordTable records;
    for (char16_t control = 0; control < 0x20; ++control)
        records[firstObjectId + control].insert(VorinRecord{"S1", "Volume"});

    const auto created = createEstimateOf(records);

    EXPECT_NE(boost::get<WebService::VorinDocumentInfo>(&created), nullptr);
    expectEveryName(lastRequestRead().texts("ParamValue"));
}

TEST_F(HostTextOnTheWireTest, aModelFileWithObjectsNamedWithControlCharactersIsValidXml)
{
    responder.enqueueReply(reply("SetModelFile", "ok"));

    const boost::optional<ErrorCode> failure = WebService::setModelFile(
        WebService::ModelInfo{"model-1", projectId, host.application()->GetProject()},
        factory.proxy());

    EXPECT_FALSE(failure) << failure->code;
    expectEveryName(lastRequestRead().texts("Name"));
}

// The name reaches the estimate's fields, the model file's object name and name attribute, and
// the comment of the object's OBJ faces as the host gave it: not swapped, nothing dropped.
TEST_F(HostTextOnTheWireTest, namesThatBeginWithByteOrderMarkCharactersReachTheWireUnchanged)
{
    VorinRecordTable records;
    for (const MarkNamedWall &named : markNamedWalls)
        records[named.id].insert(VorinRecord{"S1", "Volume"});
    createEstimateOf(records);
    expectEveryMarkNamedWall(lastRequestRead().texts("ParamValue"));

    const WebService::ModelInfo model{"model-1", projectId, host.application()->GetProject()};
    responder.enqueueReply(reply("SetModelFile", "ok"));
    ASSERT_FALSE(WebService::setModelFile(model, factory.proxy()));
    const TestSupport::StrictXml modelFile = lastRequestRead();
    expectEveryMarkNamedWall(modelFile.texts("Name"));
    expectEveryMarkNamedWall(modelFile.texts("Value"));

    for (int step = 0; step < 3; ++step)
        responder.enqueueReply(reply("SetModelObj", "ok"));
    ASSERT_FALSE(WebService::commitProjectAsObj(model, [this] { return factory.proxy(); }));
    const std::vector<std::string> faces =
        TestSupport::StrictXml(responder.requests().at(2).body).texts("Geometry");
    for (const MarkNamedWall &named : markNamedWalls) {
        const std::string comment =
            "# Mesh 'component_mesh_" + std::to_string(named.id) + "' (" + named.onTheWire + ")\n";
        EXPECT_TRUE(
            std::any_of(faces.begin(), faces.end(),
                        [&](const std::string &text) { return text.rfind(comment, 0) == 0; }))
            << "no faces begin with " << comment;
    }
}

} // namespace
