#include "CommandFactory.h"
#include "ErrorText.h"
#include "LogCapture.h"
#include "RawHttpResponder.h"
#include "StandInServiceFixture.h"
#include "VorinWebServiceConnection.h"

#include "stdsoap2.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace WebService;

namespace {

using Projects = std::vector<std::pair<std::string, std::string>>;

// Throws boost::bad_get when the result is an error, so it is used only where success is expected.
Projects namesAndIds(const boost::variant<std::vector<BuildingObjectInfo>, ErrorCode> &result)
{
    Projects projects;
    for (const BuildingObjectInfo &info : boost::get<std::vector<BuildingObjectInfo>>(result))
        projects.emplace_back(info.name, info.id);
    return projects;
}

CommandFactory factoryFor(const std::string &url, const std::string &user,
                          const std::string &password)
{
    // boost::none leaves the factory's second, optional argument unset.
    return CommandFactory(ConnectionInfo{url, user, password}, boost::none);
}

class BuildingObjectsTest : public StandInServiceFixture
{
protected:
    // Each call asks the same factory for a proxy, so all calls in a test share its connection
    // settings.
    Proxy handle() { return m_factory.proxy(); }

private:
    CommandFactory m_factory = factoryFor(url(), user(), password());
};

// A fixed host project key in braces, sent as the ParamName of setBuildingObject.
const std::string hostProject = "{7B0C5A1E-2F4D-4C8B-9E3A-6D1F0B2C4E5A}";

} // namespace

TEST_F(BuildingObjectsTest, listsTheConstructionProjectsInTheServicesOrder)
{
    Projects expected;
    for (const VorinService::ConstructionProject &project :
         service().store().snapshot().constructionProjects)
        expected.emplace_back(project.name, project.id);
    // Requires at least two projects, so that a wrong order would show.
    ASSERT_GE(expected.size(), 2u);

    EXPECT_EQ(namesAndIds(getBuildingObjects(handle())), expected);
    const auto calls = service().recorder().callsOf("GetDataList");
    ASSERT_EQ(calls.size(), 1u);
    // The list is requested with ParamName "build", under the fixture's user.
    EXPECT_EQ(calls[0].request.value("Data").toObject().value("ParamName").toString(), "build");
    EXPECT_EQ(calls[0].user, user());
}

TEST(BuildingObjectsEmptyServiceTest, anEmptyListIsASuccess)
{
    VorinService::ServiceData data;
    // Only credentials are set, so the service has no construction projects to list.
    data.credentials = {"Администратор", "пароль"};
    const ServiceRunner runner(data);
    CommandFactory factory = factoryFor(runner.url(), runner.user(), runner.password());

    const auto result = getBuildingObjects(factory.proxy());
    // Checks for the success alternative before reading it, since reading an error would throw.
    ASSERT_NE(boost::get<std::vector<BuildingObjectInfo>>(&result), nullptr);
    EXPECT_TRUE(boost::get<std::vector<BuildingObjectInfo>>(result).empty());
}

TEST_F(BuildingObjectsTest, aFailedListIsTheTransportStatusAndItsReport)
{
    service().faults().inject("GetDataList", VorinService::Fault::httpStatus(500));
    const LogCapture log;
    const auto result = getBuildingObjects(handle());
    const ErrorCode *error = boost::get<ErrorCode>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, 500);
    EXPECT_EQ(error->source, ErrorCode::WebServiceTransport);
    // The failure is logged as exactly one assertion report that names the failed call and the
    // operation.
    const QStringList reports = log.linesContaining("Assertion failed:");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("err = proxy.ptr->GetDataList(&req, resp) == 0 \n"
                                    "    Operation: \"Get Vorin Building Objects\""));
    EXPECT_TRUE(reports[0].endsWith("    line:  315\n    error: 500\n"));
}

TEST_F(BuildingObjectsTest, aDroppedConnectionSaysThatTheServiceDidNotAnswer)
{
    service().faults().inject("GetDataList", VorinService::Fault::dropConnection());
    const auto result = getBuildingObjects(handle());
    const ErrorCode *error = boost::get<ErrorCode>(&result);
    ASSERT_NE(error, nullptr);
    // A dropped connection surfaces as the gSOAP code SOAP_EOF, with the message that the service
    // did not answer.
    EXPECT_EQ(error->code, SOAP_EOF);
    EXPECT_EQ(error->source, ErrorCode::WebServiceTransport);
    EXPECT_EQ(errorMessage(*error), QString("веб сервис не ответил"));
}

TEST_F(BuildingObjectsTest, setsTheConstructionProjectOfTheHostProject)
{
    const std::string project = service().store().snapshot().constructionProjects.at(1).id;
    EXPECT_FALSE(setBuildingObject(handle(), QString::fromStdString(hostProject),
                                   QString::fromStdString(project)));
    EXPECT_EQ(service().store().boundConstructionProject(hostProject),
              std::optional<std::string>(project));
    const QJsonObject data =
        service().recorder().callsOf("SetBuildingObject").at(0).request.value("Data").toObject();
    EXPECT_EQ(data.value("ParamName").toString().toStdString(), hostProject);
    EXPECT_EQ(data.value("ParamValue").toString().toStdString(), project);
    // Only the name and value carry data: ParamId is sent as an empty string and ParamMaterialId
    // as null.
    EXPECT_EQ(data.value("ParamId").toString(), "");
    EXPECT_TRUE(data.value("ParamMaterialId").isNull());
}

TEST_F(BuildingObjectsTest, aRefusedConstructionProjectIsTheTransportStatus)
{
    const LogCapture log;
    const boost::optional<ErrorCode> error =
        setBuildingObject(handle(), QString::fromStdString(hostProject), "no-such-project");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, SOAP_CLI_FAULT);
    EXPECT_EQ(error->source, ErrorCode::WebServiceTransport);
    const QStringList reports = log.linesContaining("Assertion failed:");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("    Operation: \"Unable to set building object.\", \""));
    EXPECT_TRUE(reports[0].contains("    line:  338\n"));
}

TEST(BuildingObjectsReplyTest, skipsRecordsWithoutNameOrCode)
{
    TestSupport::RawHttpResponder responder;
    // Four records: the second has a nil Name and the third has no Code, so only p1 and p4 remain.
    responder.enqueueReply(
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope" )"
        R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><env:Body>)"
        R"(<m:GetDataListResponse xmlns:m="CM_BIM" xmlns:b="bimPack"><m:return>)"
        R"(<b:bimStandard><b:Code>p1</b:Code><b:Name>Школа</b:Name></b:bimStandard>)"
        R"(<b:bimStandard><b:Code>p2</b:Code><b:Name xsi:nil="true"/></b:bimStandard>)"
        R"(<b:bimStandard><b:Name>Без кода</b:Name></b:bimStandard>)"
        R"(<b:bimStandard><b:Code>p4</b:Code><b:Name>Поликлиника</b:Name></b:bimStandard>)"
        R"(</m:return></m:GetDataListResponse></env:Body></env:Envelope>)");
    CommandFactory factory = factoryFor(responder.url(), "user", "password");
    const LogCapture log;

    const auto result = getBuildingObjects(factory.proxy());
    EXPECT_EQ(namesAndIds(result), (Projects{{"Школа", "p1"}, {"Поликлиника", "p4"}}));
    // Each skipped record logs one line, giving two.
    EXPECT_EQ(log.linesContaining("without Name or Code").size(), 2);
}
