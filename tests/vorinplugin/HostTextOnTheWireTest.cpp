// Host texts with control characters, from the stand-in host through the requests that carry
// them to a raw HTTP responder, read back by a strict XML 1.0 reader.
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

// One wall for each of the 32 C0 control characters, named with it.
Host::ModelData controlNamedWalls()
{
    Host::ModelData model;
    model.projectName = QStringLiteral("Проект");
    for (char16_t control = 0; control < 0x20; ++control) {
        Host::ObjectData wall;
        wall.id = firstObjectId + control;
        wall.type = Host::ObjectTypes::wall;
        wall.name = hostName(control);
        wall.identifier = QStringLiteral("{wall-%1}").arg(int(control));
        wall.quantities[*Host::quantityIdByName(QStringLiteral("Volume"))] = 2.5;
        model.objects.push_back(wall);
    }
    return model;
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

    static void expectEveryName(const std::vector<std::string> &texts)
    {
        for (char16_t control = 0; control < 0x20; ++control) {
            const std::string name = nameOnTheWire(control);
            EXPECT_TRUE(std::find(texts.begin(), texts.end(), name) != texts.end())
                << "no text \"" << name << "\" for the control " << int(control);
        }
    }

    CapturedLog log;
    Host::StandInHost host{controlNamedWalls()};
    TestSupport::RawHttpResponder responder;
    WebService::CommandFactory factory{WebService::ConnectionInfo{responder.url(), "u", "p"},
                                       std::string(projectId)};
};

TEST_F(HostTextOnTheWireTest, anEstimateOfObjectsNamedWithControlCharactersIsValidXml)
{
    VorinRecordTable records;
    for (char16_t control = 0; control < 0x20; ++control)
        records[firstObjectId + control].insert(VorinRecord{"S1", "Volume"});
    const EstimateDataCollector::PreparedData rows =
        EstimateDataCollector(records).exportEstimateData();
    ASSERT_TRUE(rows.has_value());
    responder.enqueueReply(reply("CreateDocs",
                                 "<ns2:IsError>false</ns2:IsError><ns2:Value><ns2:bimDocument>"
                                 "<ns2:Id>D1</ns2:Id></ns2:bimDocument></ns2:Value>"));

    const auto created = WebService::createDocuments(
        WebService::runOnPool(*QThreadPool::globalInstance(), [rows] { return rows; }),
        VorinDocumentId{"D1"}, std::string(projectId), factory.proxy());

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

} // namespace
