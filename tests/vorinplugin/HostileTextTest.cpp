// Texts of the service and of the host made to harm the log and the message boxes: one with a
// line break and four blanks before a forged entry, which would pass for an entry or for a
// continuation line of a multi-line report, and one far longer than anyone reads. Wherever the
// plug-in logs or shows such a text, the message that reaches the log handler is one line, its
// control characters escaped, and cut to its head; a box keeps the text's line breaks but not its
// length.
#include "ModelExplorerWidgetFixture.h"

#include "ComErrorHandler.h"
#include "CommandFactory.h"
#include "EstimateDataCollector.h"
#include "ExporterObj.h"
#include "LogText.h"
#include "PluginSettings.h"
#include "RawHttpResponder.h"
#include "VorinWebServiceCatalog.h"
#include "soap/TextHead.h"

#include <StandInHost.h>
#include <model/ObjectTypes.h>
#include <model/QuantityKinds.h>

#include <QObject>
#include <QRegularExpression>

#include <comdef.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// Every hostile text begins with this, so the messages that carry it can be found.
const QString marker = QStringLiteral("Стена");
const QString forgedEntry = QStringLiteral("2030-01-01 00:00:00.000:PluginVorin:C: FORGED LINE");

// The most one message may hold: one text's head and the plug-in's own words around it.
constexpr int messageBound = static_cast<int>(TextHead::limit) + 512;

struct HostileText
{
    const char *name;
    QString text;
    // What the message shows of the text: it is there, escaped, or its head with its length.
    QRegularExpression shown;
};

const HostileText hostileTexts[] = {
    {"lineBreakAndFourBlanks", marker + QStringLiteral("\n    ") + forgedEntry + "\tend",
     QRegularExpression(QStringLiteral(R"(FORGED LINE\\tend)"))},
    {"oversized", marker + QLatin1Char(' ') + QString(200000, QLatin1Char('x')),
     QRegularExpression(
         QStringLiteral(R"(Стена xxx.*x \.\.\. \(cut, \d+ (characters|bytes) in all\))"))},
};

// Where a control character that the message holds stands, for the failure's text.
QString firstControl(const QString &message)
{
    const auto found = std::find_if(message.begin(), message.end(), &LogText::isControl);
    if (found == message.end())
        return {};
    const int at = static_cast<int>(found - message.begin());
    return QStringLiteral("a control character at %1: ...%2")
        .arg(at)
        .arg(LogText::oneLine(message.mid(std::max(0, at - 40), 80)));
}

void expectOneBoundedLineEach(const QStringList &messages)
{
    for (const QString &message : messages) {
        EXPECT_LE(message.size(), messageBound) << message.left(200).toStdString();
        const QString control = firstControl(message);
        EXPECT_TRUE(control.isEmpty()) << control.toStdString();
    }
}

std::string soapListReply(const std::string &standards)
{
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<m:GetDataListResponse xmlns:m=\"CM_BIM\" xmlns:b=\"bimPack\"><m:return>" +
           standards + "</m:return></m:GetDataListResponse></soap:Body></soap:Envelope>";
}

Host::ObjectData wall(const QString &name)
{
    Host::ObjectData wall;
    wall.id = 5;
    wall.type = Host::ObjectTypes::wall;
    wall.name = name;
    wall.quantities[*Host::quantityIdByName(QStringLiteral("Volume"))] = 2.5;
    return wall;
}

// The service's catalogue recommends its standard for an object type named by the text.
void catalogueTypeText(const QString &text)
{
    TestSupport::RawHttpResponder responder;
    responder.enqueueReply(soapListReply("<b:bimStandard><b:Code>S1</b:Code>"
                                         "<b:StGroup>G</b:StGroup></b:bimStandard>"),
                           200, "text/xml; charset=utf-8");
    responder.enqueueReply(soapListReply("<b:bimStandard><b:Code>S1</b:Code><b:ParamId>" +
                                         text.toStdString() + "</b:ParamId></b:bimStandard>"),
                           200, "text/xml; charset=utf-8");
    WebService::CommandFactory factory{WebService::ConnectionInfo{responder.url(), "u", "p"},
                                       boost::none};

    const auto loaded = WebService::loadStandardsCatalog([&factory] { return factory.proxy(); });

    EXPECT_NE(boost::get<std::shared_ptr<WebService::StandardsCatalog>>(&loaded), nullptr);
}

// A standard of the service's catalogue, by the text as its id, is assigned to an object.
void recordOperationStandard(const QString &text)
{
    WebService::CommandFactory factory{
        WebService::ConnectionInfo{"http://127.0.0.1:9/vorin30/ws/bim.z9ws", "u", "p"},
        boost::none};
    QObject context;
    bool answered = false;

    factory.estimateRecordOperation(WebService::CommandFactory::Add, VorinDocumentId{"document-1"},
                                    &context, [&answered](const boost::optional<ErrorCode> &) {
                                        answered = true;
                                    })({5, text.toStdString(), "Volume"});

    EXPECT_TRUE(waitUntil([&answered] { return answered; }));
}

// The host names an object by the text, and one of its grids has a coordinate that is no number.
void objExportObjectName(const QString &text)
{
    Host::ObjectData named = wall(text);
    Host::Grid grid;
    grid.vertices = {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, {1000, 0, 0}, {0, 1000, 0}};
    grid.triangles = {{0, 1, 2}};
    named.meshes.push_back(Host::Mesh{{grid}});
    Host::ModelData model;
    model.objects = {named};
    const Host::StandInHost host(model);

    createExporter(host.application()->GetProject())->exportObjectMeshes();
}

// The host refuses a change of the project's settings and describes why with the text.
void hostErrorDescription(const QString &text)
{
    Host::ObjectData level;
    level.id = 1;
    level.type = Host::ObjectTypes::level;
    Host::ModelData model;
    model.objects = {level};
    Host::StandInHost host(model);
    PluginSettings settings(host.application()->GetProject());
    host.faults().failNext("IOperation::Start", E_FAIL, text);

    EXPECT_FALSE(settings.setValue(PluginSettings::WebServiceUsername, QStringLiteral("new")));
}

// The host names by the text an object whose record asks for a quantity that it lacks.
void estimateObjectName(const QString &text)
{
    Host::ModelData model;
    model.objects = {wall(text)};
    const Host::StandInHost host(model);

    EXPECT_FALSE(EstimateDataCollector({{5, {VorinRecord{"S1", "Area"}}}}).exportEstimateData());
}

struct Site
{
    const char *name;
    void (*logWith)(const QString &text);
};

void PrintTo(const Site &site, std::ostream *out)
{
    *out << site.name;
}

void PrintTo(const HostileText &text, std::ostream *out)
{
    *out << text.name;
}

const Site sites[] = {
    {"catalogueTypeText", &catalogueTypeText},
    {"recordOperationStandard", &recordOperationStandard},
    {"objExportObjectName", &objExportObjectName},
    {"hostErrorDescription", &hostErrorDescription},
    {"estimateObjectName", &estimateObjectName},
};

class HostileTextLogTest : public testing::TestWithParam<std::tuple<Site, HostileText>>
{
protected:
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }
};

TEST_P(HostileTextLogTest, everyMessageIsOneLineWithTheTextCutToItsHead)
{
    const auto &[site, hostile] = GetParam();
    const CapturedLog log;

    site.logWith(hostile.text);

    const QStringList messages = log.lines();
    const QStringList carrying = messages.filter(marker);
    ASSERT_FALSE(carrying.isEmpty()) << "no message carries the text";
    expectOneBoundedLineEach(messages);
    EXPECT_FALSE(carrying.filter(hostile.shown).isEmpty())
        << carrying.first().left(300).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sites, HostileTextLogTest,
                         testing::Combine(testing::ValuesIn(sites),
                                          testing::ValuesIn(hostileTexts)),
                         [](const testing::TestParamInfo<std::tuple<Site, HostileText>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The stand-in service names a document, a standard and a recommended type with a text that
// holds a forged entry after a line break and four blanks and is far longer than a head.
VorinService::ServiceData hostileServiceData()
{
    const std::string text =
        (marker + QStringLiteral("\n    ") + forgedEntry + QString(200000, QLatin1Char('x')))
            .toStdString();
    VorinService::ServiceData data = ModelExplorerWidgetTestData::serviceData();
    for (VorinService::CatalogEntry &entry : data.catalog) {
        if (entry.code == "S1")
            entry.name = text;
        if (entry.code == "S2")
            entry.recommendedTypes = {text};
    }
    VorinService::EstimateDocument &document = data.documents.front();
    document.name = text;
    // An object that the host's model lacks: the document is named in the log line about it.
    document.records.push_back({99, "S1", "Volume"});
    return data;
}

class HostileServiceTextWindowTest : public ModelExplorerWidgetTest
{
protected:
    HostileServiceTextWindowTest()
        : ModelExplorerWidgetTest(hostileServiceData())
    {}
};

TEST_F(HostileServiceTextWindowTest, theLogKeepsEachTextOnOneLineAndTheBoxesShowItsHead)
{
    openReadyWindow();
    window->onTolvoObjectsSelected({5});
    {
        ConfirmationAnswer cancel(QMessageBox::Cancel);
        button("Отменить назначения всех нормативов")->click();
        EXPECT_TRUE(cancel.details.startsWith(
            QStringLiteral("Элемент: 5 (Стена):\nНорматив: НР, Стена\n    2030-01-01")))
            << cancel.details.left(200).toStdString();
        EXPECT_LE(cancel.details.size(), messageBound);
    }
    button("propertyView/Create Estimate")->click();
    ASSERT_TRUE(
        waitUntil([this] { return !host.messageBoxes().empty() || !shownErrors.isEmpty(); }));

    ASSERT_EQ(host.messageBoxes().size(), 1u) << shownErrors.join('\n').toStdString();
    const QString shown = host.messageBoxes()[0].text;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Смета \"ЛС-01 Стена\n    2030-01-01")))
        << shown.left(200).toStdString();
    EXPECT_LE(shown.size(), static_cast<int>(TextHead::limit));
    const QStringList messages = log.lines();
    expectOneBoundedLineEach(messages);
    EXPECT_FALSE(
        messages.filter(QStringLiteral("Failed to convert recommended type guid: Стена\\n    2030"))
            .isEmpty());
    EXPECT_FALSE(messages.filter(QStringLiteral("missing in the model (document: Стена\\n    2030"))
                     .isEmpty());
}

} // namespace
