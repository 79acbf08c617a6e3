#include "ServiceClient.h"
#include "StandInServiceFixture.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <thread>

using namespace VorinService;

namespace {

// From the sample data: the first construction project and its first document.
const std::string kProject = "8d3f2b61-4a7c-4e0b-9f15-2c6a1e7d9b40";
// Id of that document, sent as IdDocument by the record, position and estimate helpers.
const std::string kDocument = "a7c3e915-2b4d-4f80-8e61-d95b0c2f7a34";
const std::string kRoot = "00000000-0000-0000-0000-000000000000";

// Turns an optional string field into text for comparison. "<nil>" stands for an absent field, so
// a null pointer fails an equality check instead of being dereferenced.
std::string textOf(const std::string *text)
{
    return text ? *text : "<nil>";
}

class StandInServiceSoapTest : public StandInServiceFixture
{
protected:
    // A client with the fixture's own credentials, which the service accepts.
    ServiceClient client() const { return ServiceClient(url(), user(), password()); }

    // GetDataList as the plug-in sends it: one item with the list's name.
    int getDataList(CM_USCOREBIMSoapBindingProxy &proxy, const std::string &list,
                    _ns1__GetDataListResponse &response)
    {
        RequestItems items;
        _ns1__GetDataList request;
        // items must outlive the call, because request.Data points at the item it made.
        request.Data = items.add(list);
        return proxy.GetDataList(&request, response);
    }

    // Reads records of kDocument in kProject for the given objects. objectIds goes into one obid
    // item as several ids joined by '%', as in "101%105". An empty string asks for every record of
    // the document.
    int getRecords(CM_USCOREBIMSoapBindingProxy &proxy, const std::string &objectIds,
                   _ns1__GetDataListByIdResponse &response)
    {
        RequestItems items;
        ns2__bimGetRequest data;
        data.BuildingObject = items.text(kProject);
        data.IdDocument = items.text(kDocument);
        data.bimRequestList.push_back(items.add("obid", kProject, objectIds));
        _ns1__GetDataListById request;
        request.Data = &data;
        return proxy.GetDataListById(&request, response);
    }

    // Sends SetDataList with an action such as SetPosition or DelPosition for one object. Three
    // items carry the standard's key, the book and the calculated parameter, and each has the
    // object id as ParamId. Only the status is returned; the response goes away with the temporary
    // proxy.
    int changePosition(const std::string &action, const std::string &key, int objectId,
                       const std::string &calcParam)
    {
        RequestItems items;
        const std::string id = std::to_string(objectId);
        ns2__bimSetParam data;
        data.BuildingObject = items.text(kProject);
        data.IdDocument = items.text(kDocument);
        data.Action = items.text(action);
        data.bimRequestList = {items.add("Shifr", key, id), items.add("Book", "НР", id),
                               items.add("CalcParam", calcParam, id)};
        _ns1__SetDataList request;
        request.Data = &data;
        _ns1__SetDataListResponse response;
        return client().proxy()->SetDataList(&request, response);
    }

    // Pairs each returned record's ParamId with its TypeLink, in answer order. It also expects the
    // call to succeed. A missing return_ yields an empty list.
    std::vector<std::pair<std::string, std::string>> records(const std::string &objectIds)
    {
        const auto proxy = client().proxy();
        _ns1__GetDataListByIdResponse response;
        EXPECT_EQ(getRecords(*proxy, objectIds, response), SOAP_OK);
        std::vector<std::pair<std::string, std::string>> result;
        if (response.return_) {
            for (const ns2__bimStandard *record : response.return_->bimStandard)
                result.emplace_back(textOf(record->ParamId), textOf(record->TypeLink));
        }
        return result;
    }

    // Asks the service to create estimate items in documentId from three items that describe
    // object 101. The caller supplies the proxy, so the response stays readable afterwards.
    int createDocs(const std::string &documentId, _ns1__CreateDocsResponse &response,
                   CM_USCOREBIMSoapBindingProxy &proxy)
    {
        RequestItems items;
        ns2__bimCreateRequest data;
        data.BuildingObject = items.text(kProject);
        data.IdDocument = items.text(documentId);
        data.bimRequestList = {items.add("Type", "Стена наружная 1.1", "101"),
                               items.add("NetVolume", "12.75", "101"),
                               items.add("TYPE_ID", "101", "101")};
        _ns1__CreateDocs request;
        request.Data = &data;
        return proxy.CreateDocs(&request, response);
    }

    int getDocuments(const std::string &project, _ns1__GetDocsByBuildingObjectResponse &response,
                     CM_USCOREBIMSoapBindingProxy &proxy)
    {
        _ns1__GetDocsByBuildingObject request;
        request.IdBuildingObject = project;
        return proxy.GetDocsByBuildingObject(&request, response);
    }

    // Takes the client as a parameter so tests can call with wrong credentials; otherwise it works
    // like the fault test's GetVersion helper.
    int getVersion(const ServiceClient &caller, std::string *version = nullptr)
    {
        const auto proxy = caller.proxy();
        _ns1__GetVersion request;
        _ns1__GetVersionResponse response;
        const int result = proxy->GetVersion(&request, response);
        if (version)
            *version = response.return_;
        return result;
    }

    // The JSON request of the most recent recorded call, whichever helper made it. At least one
    // call must have been recorded first.
    QJsonObject lastRequest() const { return service().recorder().calls().back().request; }

    // Calls one operation on a proxy of its own and checks that it answered with a result; the
    // answer lives as long as the returned proxy.
    template<typename Request, typename Response>
    std::shared_ptr<CM_USCOREBIMSoapBindingProxy>
    call(int (CM_USCOREBIMSoapBindingProxy::*operation)(Request *, Response &), Request &request,
         Response &response) const
    {
        // The operation is called through a member pointer, so one helper serves every Get*
        // operation whose signature takes a request pointer and a response reference.
        const auto proxy = client().proxy();
        EXPECT_EQ(((*proxy).*operation)(&request, response), SOAP_OK);
        EXPECT_TRUE(response.return_);
        return proxy;
    }
};

} // namespace

TEST_F(StandInServiceSoapTest, answersTheVersionItIsGiven)
{
    std::string version;
    // The first answer is the version in the sample data; setVersion on the store changes what
    // later calls return.
    ASSERT_EQ(getVersion(client(), &version), SOAP_OK);
    EXPECT_EQ(version, "2.0.17.305");

    service().store().setVersion("2.1.0.0");
    ASSERT_EQ(getVersion(client(), &version), SOAP_OK);
    EXPECT_EQ(version, "2.1.0.0");

    // Both calls are recorded. The first carries the login the fixture's client sent, is marked
    // authorised, and stores an empty JSON request because GetVersion has no fields.
    const auto calls = service().recorder().callsOf("GetVersion");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].user, "Администратор");
    EXPECT_TRUE(calls[0].authorised);
    EXPECT_TRUE(calls[0].request.isEmpty());
}

TEST_F(StandInServiceSoapTest, refusesWrongOrMissingCredentialsWithHttp401)
{
    // A wrong password, an unknown user and empty credentials; each must be refused with HTTP 401.
    const std::pair<std::string, std::string> wrong[] = {
        {"Администратор", "wrong"}, {"Гость", "vorin"}, {"", ""}};
    for (const auto &[name, word] : wrong) {
        ServiceClient caller(url(), name, word);
        std::string version;
        EXPECT_EQ(getVersion(caller, &version), 401) << name;
        EXPECT_TRUE(version.empty());
        // A refused call is still recorded, with the name it tried and authorised false.
        const VorinService::RecordedCall refused = service().recorder().calls().back();
        EXPECT_EQ(refused.operation, "GetVersion") << name;
        EXPECT_EQ(refused.user, name);
        EXPECT_FALSE(refused.authorised) << name;
    }
    // A good client still works afterwards, so the refusals left nothing behind.
    EXPECT_EQ(getVersion(client()), SOAP_OK);
}

TEST_F(StandInServiceSoapTest, listsTheConstructionProjects)
{
    const auto proxy = client().proxy();
    _ns1__GetDataListResponse response;
    ASSERT_EQ(getDataList(*proxy, "build", response), SOAP_OK);
    const auto projects = service().store().snapshot().constructionProjects;
    ASSERT_TRUE(response.return_);
    // The answer has one row per construction project in the store, in store order.
    ASSERT_EQ(response.return_->bimStandard.size(), projects.size());
    EXPECT_EQ(textOf(response.return_->bimStandard[0]->Code), kProject);
    EXPECT_EQ(textOf(response.return_->bimStandard[0]->Name), "Жилой дом по ул. Садовой, 12");

    // The recorder shows the item as sent: ParamValue and ParamId are present empty strings, and
    // the absent ParamMaterialId is stored as JSON null.
    const QJsonObject data = lastRequest().value("Data").toObject();
    EXPECT_EQ(data.value("ParamName").toString(), "build");
    EXPECT_EQ(data.value("ParamValue").toString("<nil>"), "");
    EXPECT_EQ(data.value("ParamId").toString("<nil>"), "");
    EXPECT_TRUE(data.value("ParamMaterialId").isNull());
}

TEST_F(StandInServiceSoapTest, servesTheCatalogueUnderTheNullRootWithRecommendedTypes)
{
    const auto proxy = client().proxy();
    _ns1__GetDataListResponse catalogue;
    ASSERT_EQ(getDataList(*proxy, "standart", catalogue), SOAP_OK);
    ASSERT_TRUE(catalogue.return_);
    EXPECT_EQ(catalogue.return_->bimStandard.size(), service().store().snapshot().catalog.size());
    std::size_t topLevel = 0;
    for (const ns2__bimStandard *entry : catalogue.return_->bimStandard) {
        // Every catalogue entry must carry all five fields; later lines dereference StGroup.
        ASSERT_TRUE(entry->Code && entry->Name && entry->Key && entry->Book && entry->StGroup);
        // Adds one for each entry whose group is kRoot, so topLevel counts the entries at the top
        // of the catalogue.
        topLevel += *entry->StGroup == kRoot;
    }
    EXPECT_GE(topLevel, 5u);

    const auto typesProxy = client().proxy();
    _ns1__GetDataListResponse types;
    ASSERT_EQ(getDataList(*typesProxy, "all_types", types), SOAP_OK);
    ASSERT_TRUE(types.return_);
    ASSERT_FALSE(types.return_->bimStandard.empty());
    // The host wall type, written as the client's table of recommended types spells it.
    const std::string wall =
        "{ 0x4329112A, 0x6B65, 0x48D9, { 0x9D, 0xA8, 0xAB, 0xF1, 0xF8, 0xF3, 0x63, 0x27 } }";
    // The id is matched as whole text, so the service must send it in exactly the spelling above.
    const auto &rows = types.return_->bimStandard;
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const ns2__bimStandard *row) {
        return textOf(row->ParamId) == wall;
    }));
}

TEST_F(StandInServiceSoapTest, refusesAnUnknownListWithASenderFault)
{
    const auto proxy = client().proxy();
    _ns1__GetDataListResponse response;
    // obid is an item name of GetDataListById, not a GetDataList list, so the service refuses it
    // with a sender fault whose string names it.
    EXPECT_EQ(getDataList(*proxy, "obid", response), SOAP_CLI_FAULT);
    EXPECT_NE(std::string(proxy->soap_fault_string()).find("obid"), std::string::npos);
}

TEST_F(StandInServiceSoapTest, tiesTheHostProjectToTheChosenConstructionProject)
{
    RequestItems items;
    _ns1__SetBuildingObject request;
    // The item pairs a host project id with the construction project it should be bound to, which
    // the store then reports.
    request.Data = items.add("{7B0C5A1E-2F4D-4C8B-9E3A-6D1F0B2C4E5A}", kProject);
    _ns1__SetBuildingObjectResponse response;
    ASSERT_EQ(client().proxy()->SetBuildingObject(&request, response), SOAP_OK);
    EXPECT_EQ(service().store().boundConstructionProject("{7B0C5A1E-2F4D-4C8B-9E3A-6D1F0B2C4E5A}"),
              std::optional<std::string>(kProject));

    // Reuses items and request. A construction project that the store does not know is refused
    // with a sender fault.
    request.Data = items.add("{7B0C5A1E-2F4D-4C8B-9E3A-6D1F0B2C4E5A}", "unknown-project");
    EXPECT_EQ(client().proxy()->SetBuildingObject(&request, response), SOAP_CLI_FAULT);
}

TEST_F(StandInServiceSoapTest, readsTheRecordsOfTheRequestedObjectsOrOfAll)
{
    using Records = std::vector<std::pair<std::string, std::string>>;
    // Records come back in stored order for both objects, and the repeated NetSideArea row of 105
    // is kept.
    EXPECT_EQ(records("101%105"), (Records{{"101", "NetVolume"},
                                           {"101", "OuterSurfaceArea"},
                                           {"105", "NetSideArea"},
                                           {"105", "NetSideArea"}}));
    // An empty id list returns every record of the first document in the sample data.
    EXPECT_EQ(records("").size(), service().store().snapshot().documents[0].records.size());
    // An unknown object id yields an empty answer, not an error.
    EXPECT_TRUE(records("999").empty());

    // These checks read the request of the last records call, the one for "999".
    const QJsonObject data = lastRequest().value("Data").toObject();
    EXPECT_EQ(data.value("BuildingObject").toString().toStdString(), kProject);
    EXPECT_EQ(data.value("bimRequestList").toArray().at(0).toObject().value("ParamId").toString(),
              "999");
}

TEST_F(StandInServiceSoapTest, addsAndRemovesPositionsThatTheRecordsThenShow)
{
    ASSERT_EQ(changePosition("SetPosition", "15-04-005-01", 103, "NetSideArea"), SOAP_OK);
    // The new position shows up as the last record of object 103.
    EXPECT_EQ(records("103").back(),
              std::make_pair(std::string("103"), std::string("NetSideArea")));
    ASSERT_EQ(changePosition("DelPosition", "15-04-005-01", 103, "NetSideArea"), SOAP_OK);
    // Deleting it brings object 103 back to its two sample records.
    EXPECT_EQ(records("103").size(), 2u);

    const auto calls = service().recorder().callsOf("SetDataList");
    ASSERT_EQ(calls.size(), 2u);
    // The second recorded SetDataList is the delete, sent with its three items.
    const QJsonObject data = calls[1].request.value("Data").toObject();
    EXPECT_EQ(data.value("Action").toString(), "DelPosition");
    EXPECT_EQ(data.value("bimRequestList").toArray().size(), 3);
}

TEST_F(StandInServiceSoapTest, refusesAPositionForAnUnknownStandardWithASenderFault)
{
    EXPECT_EQ(changePosition("SetPosition", "99-99-999-99", 103, "Volume"), SOAP_CLI_FAULT);
    // The refused position leaves the records of object 103 unchanged.
    EXPECT_EQ(records("103").size(), 2u);
}

TEST_F(StandInServiceSoapTest, createsAnEstimateInTheNamedDocument)
{
    const auto proxy = client().proxy();
    _ns1__CreateDocsResponse response;
    ASSERT_EQ(createDocs(kDocument, response, *proxy), SOAP_OK);
    ASSERT_TRUE(response.return_);
    EXPECT_FALSE(response.return_->IsError);
    ASSERT_TRUE(response.return_->Value);
    ASSERT_EQ(response.return_->Value->bimDocument.size(), 1u);
    const ns2__bimDocument *document = response.return_->Value->bimDocument[0];
    // The answer names the document it wrote into, with that document's code.
    EXPECT_EQ(textOf(document->Id), kDocument);
    EXPECT_EQ(textOf(document->Code), "ЛС-02-01-01");
    // documents[0] is kDocument in the sample data, and it now holds three estimate items.
    EXPECT_EQ(service().store().snapshot().documents[0].estimateItems.size(), 3u);
}

TEST_F(StandInServiceSoapTest, answersAnErrorForAnEstimateOfAnUnknownDocument)
{
    const auto proxy = client().proxy();
    _ns1__CreateDocsResponse response;
    // An unknown document is still SOAP_OK at the transport level; the error is carried by IsError
    // and a description that names the id.
    ASSERT_EQ(createDocs("unknown-document", response, *proxy), SOAP_OK);
    ASSERT_TRUE(response.return_);
    EXPECT_TRUE(response.return_->IsError);
    EXPECT_NE(textOf(response.return_->Description).find("unknown-document"), std::string::npos);
}

TEST_F(StandInServiceSoapTest, listsTheDocumentsOfAConstructionProject)
{
    const auto proxy = client().proxy();
    _ns1__GetDocsByBuildingObjectResponse response;
    ASSERT_EQ(getDocuments(kProject, response, *proxy), SOAP_OK);
    ASSERT_TRUE(response.return_ && response.return_->Value);
    EXPECT_FALSE(response.return_->IsError);
    const auto &documents = response.return_->Value->bimDocument;
    // The sample project has three documents; the first has this name and number.
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(textOf(documents[0]->Name), "Локальная смета № 1. Общестроительные работы");
    EXPECT_EQ(textOf(documents[0]->Number), "1");
    EXPECT_EQ(lastRequest().value("IdBuildingObject").toString().toStdString(), kProject);

    const auto unknownProxy = client().proxy();
    _ns1__GetDocsByBuildingObjectResponse unknown;
    // An unknown project likewise gets an error answer with a description rather than a fault.
    ASSERT_EQ(getDocuments("unknown-project", unknown, *unknownProxy), SOAP_OK);
    ASSERT_TRUE(unknown.return_);
    EXPECT_TRUE(unknown.return_->IsError);
    EXPECT_TRUE(unknown.return_->Description);
}

// The string columns of an answer row, in order.
template<typename Row>
std::vector<std::string> columns(const Row &row, std::initializer_list<std::string Row::*> members)
{
    // Reads the given std::string members of a row in the order listed, so an answer row can be
    // compared with the stored row that uses the same column order.
    std::vector<std::string> texts;
    for (std::string Row::*member : members)
        texts.push_back(row.*member);
    return texts;
}

TEST_F(StandInServiceSoapTest, answersTheReferenceTablesColumnByColumn)
{
    // One snapshot copy serves every table check below.
    const ServiceData data = service().store().snapshot();
    const auto rowsOf = [&](const char *table) { return data.referenceTables.at(table).size(); };
    const auto firstRow = [&](const char *table) { return data.referenceTables.at(table).at(0); };
    // One empty parameter block is shared by GetRES, GetWP and GetWPR, which take a Data pointer.
    ns2__bimSetParam parameters;

    _ns1__GetUOM uom;
    _ns1__GetUOMResponse uomResponse;
    // Each returned proxy is kept in scope because the rows of its response live in it.
    const auto uomProxy = call(&CM_USCOREBIMSoapBindingProxy::GetUOM, uom, uomResponse);
    ASSERT_EQ(uomResponse.return_->UOM.size(), rowsOf("UOM"));
    EXPECT_EQ(uomResponse.return_->UOM[0]->UOM02, "м3");
    EXPECT_EQ(columns(*uomResponse.return_->UOM[0], {&ns2__UOM::UOM01, &ns2__UOM::UOM02}),
              firstRow("UOM"));

    _ns1__GetGR gr;
    _ns1__GetGRResponse grResponse;
    const auto grProxy = call(&CM_USCOREBIMSoapBindingProxy::GetGR, gr, grResponse);
    ASSERT_EQ(grResponse.return_->GR.size(), rowsOf("GR"));
    EXPECT_EQ(columns(*grResponse.return_->GR[0], {&ns2__GR::GR01, &ns2__GR::GR02, &ns2__GR::GR03}),
              firstRow("GR"));

    _ns1__GetWGP wgp;
    _ns1__GetWGPResponse wgpResponse;
    const auto wgpProxy = call(&CM_USCOREBIMSoapBindingProxy::GetWGP, wgp, wgpResponse);
    ASSERT_EQ(wgpResponse.return_->WGP.size(), rowsOf("WGP"));
    EXPECT_EQ(columns(*wgpResponse.return_->WGP[0],
                      {&ns2__WGP::WGP01, &ns2__WGP::WGP02, &ns2__WGP::WGP03}),
              firstRow("WGP"));

    _ns1__GetRES res;
    res.Data = &parameters;
    _ns1__GetRESResponse resResponse;
    const auto resProxy = call(&CM_USCOREBIMSoapBindingProxy::GetRES, res, resResponse);
    ASSERT_EQ(resResponse.return_->RES.size(), rowsOf("RES"));
    EXPECT_EQ(columns(*resResponse.return_->RES[0],
                      {&ns2__RES::RES01, &ns2__RES::RES02, &ns2__RES::RES03, &ns2__RES::RES04,
                       &ns2__RES::RES05, &ns2__RES::RES06, &ns2__RES::RES07}),
              firstRow("RES"));

    _ns1__GetWP wp;
    wp.Data = &parameters;
    _ns1__GetWPResponse wpResponse;
    const auto wpProxy = call(&CM_USCOREBIMSoapBindingProxy::GetWP, wp, wpResponse);
    ASSERT_EQ(wpResponse.return_->WP.size(), rowsOf("WP"));
    EXPECT_EQ(columns(*wpResponse.return_->WP[0],
                      {&ns2__WP::WP01, &ns2__WP::WP02, &ns2__WP::WP03, &ns2__WP::WP04,
                       &ns2__WP::WP05, &ns2__WP::WP06, &ns2__WP::WP07}),
              firstRow("WP"));

    _ns1__GetWPR wpr;
    wpr.Data = &parameters;
    _ns1__GetWPRResponse wprResponse;
    const auto wprProxy = call(&CM_USCOREBIMSoapBindingProxy::GetWPR, wpr, wprResponse);
    ASSERT_EQ(wprResponse.return_->WPR.size(), rowsOf("WPR"));
    // Only the first two WPR columns are strings; the third arrives as a double and is checked
    // separately.
    EXPECT_EQ(columns(*wprResponse.return_->WPR[0], {&ns2__WPR::WPR01, &ns2__WPR::WPR02}),
              (std::vector<std::string>{firstRow("WPR")[0], firstRow("WPR")[1]}));
    EXPECT_DOUBLE_EQ(wprResponse.return_->WPR[0]->WPR03, 102.0);
}

// A number column is read whole: a cell with trailing text is not taken for its leading digits.
TEST(StandInServiceReferenceTableTest, sendsANumberColumnOnlyForCellsThatAreNumbers)
{
    ServiceData data = ServiceRunner::sampleData();
    // The edited table covers three cases: a clean number, a number followed by text, and a row
    // with no third cell.
    data.referenceTables["WPR"] = {{"1", "a", "2.5"}, {"2", "b", "12abc"}, {"3", "c"}};
    const ServiceRunner runner(std::move(data));
    ns2__bimSetParam parameters;
    _ns1__GetWPR request;
    request.Data = &parameters;
    _ns1__GetWPRResponse response;
    const auto proxy = ServiceClient(runner.url(), runner.user(), runner.password()).proxy();
    ASSERT_EQ(proxy->GetWPR(&request, response), SOAP_OK);
    ASSERT_EQ(response.return_->WPR.size(), 3u);
    // Only the clean number survives; the cell with trailing text and the missing cell both give
    // 0.0.
    EXPECT_DOUBLE_EQ(response.return_->WPR[0]->WPR03, 2.5);
    EXPECT_DOUBLE_EQ(response.return_->WPR[1]->WPR03, 0.0);
    EXPECT_DOUBLE_EQ(response.return_->WPR[2]->WPR03, 0.0);
    // The short row still sends its string columns.
    EXPECT_EQ(response.return_->WPR[2]->WPR02, "c");
}

TEST_F(StandInServiceSoapTest, recordsModelUploads)
{
    ns2__bimAttribute attribute;
    attribute.Id = "Volume";
    attribute.Name = "Объем";
    attribute.Value = "12.5";
    attribute.Unit = "m3";
    ns2__bimObject object;
    object.Id = "101";
    object.Name = "Стена наружная 1.1";
    object.TypeId = "{4329112A-6B65-48D9-9DA8-ABF1F8F36327}";
    object.Attributes = {&attribute};
    ns2__bimModelFile model;
    model.Id = "model-1";
    model.Name = "Жилой дом";
    model.IdProjectZ9 = kProject;
    model.Objects = {&object};
    _ns1__SetModelFile fileRequest;
    fileRequest.bimModelFile = &model;
    _ns1__SetModelFileResponse fileResponse;
    const auto fileProxy = client().proxy();
    ASSERT_EQ(fileProxy->SetModelFile(&fileRequest, fileResponse), SOAP_OK);
    // SetModelFile answers with the id of the uploaded model.
    EXPECT_EQ(textOf(fileResponse.return_), "model-1");

    const QJsonObject file = lastRequest().value("bimModelFile").toObject();
    // Fields the request did not set, such as FileBinary here and ParentId below, are recorded as
    // JSON null.
    EXPECT_TRUE(file.value("FileBinary").isNull());
    const QJsonObject sentObject = file.value("Objects").toArray().at(0).toObject();
    EXPECT_EQ(sentObject.value("Attributes").toArray().at(0).toObject().value("Name").toString(),
              "Объем");
    EXPECT_TRUE(sentObject.value("ParentId").isNull());

    std::string geometryBase = "v 0 0 0\nv 1 0 0\n";
    ns2__bimModelObj geometry;
    geometry.Id = "model-1";
    geometry.GeometryBase = &geometryBase;
    _ns1__SetModelObj objRequest;
    objRequest.bimModelObj = &geometry;
    _ns1__SetModelObjResponse objResponse;
    ASSERT_EQ(client().proxy()->SetModelObj(&objRequest, objResponse), SOAP_OK);
    const QJsonObject sentGeometry = lastRequest().value("bimModelObj").toObject();
    // The geometry text reaches the service unchanged, line breaks included.
    EXPECT_EQ(sentGeometry.value("GeometryBase").toString().toStdString(), geometryBase);
    EXPECT_TRUE(sentGeometry.value("Materials").isNull());
}

TEST_F(StandInServiceSoapTest, recordsEveryCallInOrder)
{
    getVersion(client());
    _ns1__GetDataListResponse response;
    getDataList(*client().proxy(), "build", response);
    // A call with a wrong password comes last and must also be recorded, in order, as
    // unauthorised.
    getVersion(ServiceClient(url(), user(), "wrong"));

    const auto calls = service().recorder().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].operation, "GetVersion");
    EXPECT_EQ(calls[1].operation, "GetDataList");
    EXPECT_EQ(calls[2].operation, "GetVersion");
    EXPECT_FALSE(calls[2].authorised);
}

TEST_F(StandInServiceSoapTest, servesManyClientsAtOnce)
{
    const int clients = 8;
    const int callsPerClient = 10;
    // Each thread counts only its own failures in its own slot, so no lock is needed.
    std::vector<int> failures(clients, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([this, &failures, i] {
            for (int call = 0; call < callsPerClient; ++call) {
                const auto proxy = client().proxy();
                _ns1__GetDataListResponse response;
                if (getDataList(*proxy, "standart", response) != SOAP_OK)
                    ++failures[i];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(clients, 0));
    // The recorder must hold all 80 calls, so no call is lost when many are served at once.
    EXPECT_EQ(service().recorder().callsOf("GetDataList").size(),
              static_cast<std::size_t>(clients * callsPerClient));
}
