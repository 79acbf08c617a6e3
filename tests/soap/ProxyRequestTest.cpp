// What the proxy puts on the wire for each operation: HTTP head and SOAP body,
// compared byte for byte with hand-written expectations.
#include "SoapWireFixture.h"

using SoapWire::requestEnvelope;

namespace {

const char *const servicePath = "POST /vorin30/ws/bim.z9ws HTTP/1.1";

struct OperationCase
{
    const char *operation;
    int (*call)(CM_USCOREBIMSoapBindingProxy &);
    const char *expectedBody;
};

std::ostream &operator<<(std::ostream &stream, const OperationCase &operationCase)
{
    return stream << operationCase.operation;
}

ns2__bimRequest request(std::string *name, std::string *value, std::string *id,
                        std::string *materialId)
{
    ns2__bimRequest parameter;
    parameter.ParamName = name;
    parameter.ParamValue = value;
    parameter.ParamId = id;
    parameter.ParamMaterialId = materialId;
    return parameter;
}

const OperationCase operationCases[] = {
    {"GetDataList",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         std::string name = "Type", value = "BuildingObject";
         ns2__bimRequest data = request(&name, &value, nullptr, nullptr);
         _ns1__GetDataList in;
         in.Data = &data;
         _ns1__GetDataListResponse out;
         return proxy.GetDataList(&in, out);
     },
     "<ns1:GetDataList><ns1:Data><ns2:ParamName>Type</"
     "ns2:ParamName><ns2:ParamValue>BuildingObject</ns2:ParamValue>"
     "<ns2:ParamId xsi:nil=\"true\"/><ns2:ParamMaterialId "
     "xsi:nil=\"true\"/></ns1:Data></ns1:GetDataList>"},
    {"GetDataListById",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         std::string building = "b-1", document = "d-7", name = "ObjectId", value = "42";
         ns2__bimRequest parameter = request(&name, &value, nullptr, nullptr);
         ns2__bimGetRequest data;
         data.BuildingObject = &building;
         data.IdDocument = &document;
         data.bimRequestList = {&parameter};
         _ns1__GetDataListById in;
         in.Data = &data;
         _ns1__GetDataListByIdResponse out;
         return proxy.GetDataListById(&in, out);
     },
     "<ns1:GetDataListById><ns1:Data><ns2:BuildingObject>b-1</"
     "ns2:BuildingObject><ns2:IdDocument>d-7</ns2:IdDocument>"
     "<ns2:bimRequestList><ns2:ParamName>ObjectId</ns2:ParamName><ns2:ParamValue>42</"
     "ns2:ParamValue>"
     "<ns2:ParamId xsi:nil=\"true\"/><ns2:ParamMaterialId xsi:nil=\"true\"/></ns2:bimRequestList>"
     "</ns1:Data></ns1:GetDataListById>"},
    {"SetDataList",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         std::string building = "b-1", action = "DeletePosition";
         ns2__bimSetParam data;
         data.BuildingObject = &building;
         data.Action = &action;
         _ns1__SetDataList in;
         in.Data = &data;
         _ns1__SetDataListResponse out;
         return proxy.SetDataList(&in, out);
     },
     "<ns1:SetDataList><ns1:Data><ns2:BuildingObject>b-1</ns2:BuildingObject><ns2:IdDocument "
     "xsi:nil=\"true\"/>"
     "<ns2:Action>DeletePosition</ns2:Action></ns1:Data></ns1:SetDataList>"},
    {"CreateDocs",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         std::string building = "b-1", document = "d-7", name = "1", value = "Стена", id = "st-9",
                     material = "m-3";
         ns2__bimRequest field = request(&name, &value, &id, &material);
         ns2__bimCreateRequest data;
         data.BuildingObject = &building;
         data.IdDocument = &document;
         data.bimRequestList = {&field};
         _ns1__CreateDocs in;
         in.Data = &data;
         _ns1__CreateDocsResponse out;
         return proxy.CreateDocs(&in, out);
     },
     "<ns1:CreateDocs><ns1:Data><ns2:BuildingObject>b-1</ns2:BuildingObject><ns2:IdDocument>d-7</"
     "ns2:IdDocument>"
     "<ns2:bimRequestList><ns2:ParamName>1</"
     "ns2:ParamName><ns2:ParamValue>\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0"
     "</ns2:ParamValue><ns2:ParamId>st-9</ns2:ParamId><ns2:ParamMaterialId>m-3</"
     "ns2:ParamMaterialId>"
     "</ns2:bimRequestList></ns1:Data></ns1:CreateDocs>"},
    {"GetVersion",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         _ns1__GetVersion in;
         _ns1__GetVersionResponse out;
         return proxy.GetVersion(&in, out);
     },
     "<ns1:GetVersion></ns1:GetVersion>"},
    {"SetBuildingObject",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         std::string name = "BuildingObject", value = "b-1", id = "0b3c";
         ns2__bimRequest data = request(&name, &value, &id, nullptr);
         _ns1__SetBuildingObject in;
         in.Data = &data;
         _ns1__SetBuildingObjectResponse out;
         return proxy.SetBuildingObject(&in, out);
     },
     "<ns1:SetBuildingObject><ns1:Data><ns2:ParamName>BuildingObject</"
     "ns2:ParamName><ns2:ParamValue>b-1"
     "</ns2:ParamValue><ns2:ParamId>0b3c</ns2:ParamId><ns2:ParamMaterialId "
     "xsi:nil=\"true\"/></ns1:Data>"
     "</ns1:SetBuildingObject>"},
    {"GetUOM",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         _ns1__GetUOM in;
         _ns1__GetUOMResponse out;
         return proxy.GetUOM(&in, out);
     },
     "<ns1:GetUOM></ns1:GetUOM>"},
    {"GetGR",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         _ns1__GetGR in;
         _ns1__GetGRResponse out;
         return proxy.GetGR(&in, out);
     },
     "<ns1:GetGR></ns1:GetGR>"},
    {"GetRES",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         ns2__bimSetParam data;
         _ns1__GetRES in;
         in.Data = &data;
         _ns1__GetRESResponse out;
         return proxy.GetRES(&in, out);
     },
     "<ns1:GetRES><ns1:Data><ns2:BuildingObject xsi:nil=\"true\"/><ns2:IdDocument "
     "xsi:nil=\"true\"/>"
     "<ns2:Action xsi:nil=\"true\"/></ns1:Data></ns1:GetRES>"},
    {"GetWGP",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         _ns1__GetWGP in;
         _ns1__GetWGPResponse out;
         return proxy.GetWGP(&in, out);
     },
     "<ns1:GetWGP></ns1:GetWGP>"},
    {"GetWP",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         _ns1__GetWP in;
         _ns1__GetWPResponse out;
         return proxy.GetWP(&in, out);
     },
     "<ns1:GetWP><ns1:Data/></ns1:GetWP>"},
    {"GetWPR",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         std::string action = "x";
         ns2__bimSetParam data;
         data.Action = &action;
         _ns1__GetWPR in;
         in.Data = &data;
         _ns1__GetWPRResponse out;
         return proxy.GetWPR(&in, out);
     },
     "<ns1:GetWPR><ns1:Data><ns2:BuildingObject xsi:nil=\"true\"/><ns2:IdDocument "
     "xsi:nil=\"true\"/>"
     "<ns2:Action>x</ns2:Action></ns1:Data></ns1:GetWPR>"},
    {"SetModelFile",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         ns2__bimAttribute volume;
         volume.Id = "Volume";
         volume.Name = "Объём";
         volume.Value = "2.5";
         volume.Unit = "";
         ns2__bimMaterial concrete;
         concrete.Id = "m-1";
         concrete.Name = "Бетон";
         concrete.Attributes = {&volume};
         ns2__bimObject wall;
         wall.Id = "17";
         wall.Name = "Wall";
         wall.Attributes = {&volume};
         wall.Materials = {&concrete};
         wall.TypeId = "t-2";
         ns2__bimModelFile model;
         model.Id = "model-1";
         model.Name = "House";
         model.IdProjectZ9 = "b-1";
         model.Objects = {&wall};
         _ns1__SetModelFile in;
         in.bimModelFile = &model;
         _ns1__SetModelFileResponse out;
         return proxy.SetModelFile(&in, out);
     },
     "<ns1:SetModelFile><ns1:bimModelFile><ns2:Id>model-1</ns2:Id><ns2:Name>House</ns2:Name>"
     "<ns2:FileBinary xsi:nil=\"true\"/><ns2:IdProjectZ9>b-1</ns2:IdProjectZ9>"
     "<ns2:Objects><ns2:Id>17</ns2:Id><ns2:Name>Wall</ns2:Name><ns2:ParentId xsi:nil=\"true\"/>"
     "<ns2:Attributes><ns2:Id>Volume</ns2:Id><ns2:Name>\xD0\x9E\xD0\xB1\xD1\x8A\xD1\x91\xD0\xBC</"
     "ns2:Name>"
     "<ns2:Value>2.5</ns2:Value><ns2:Unit/></ns2:Attributes>"
     "<ns2:Materials><ns2:Id>m-1</ns2:Id><ns2:Name>\xD0\x91\xD0\xB5\xD1\x82\xD0\xBE\xD0\xBD</"
     "ns2:Name>"
     "<ns2:Attributes><ns2:Id>Volume</ns2:Id><ns2:Name>\xD0\x9E\xD0\xB1\xD1\x8A\xD1\x91\xD0\xBC</"
     "ns2:Name>"
     "<ns2:Value>2.5</ns2:Value><ns2:Unit/></ns2:Attributes></ns2:Materials>"
     "<ns2:TypeId>t-2</ns2:TypeId></ns2:Objects></ns1:bimModelFile></ns1:SetModelFile>"},
    {"SetModelObj",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         // OBJ texts, line by line: line feeds go out raw, a carriage return as a reference.
         std::string materials = "newmtl mtl_0\nKd 1 0 0\n";
         ns2__bimObjectGeometry geometry;
         geometry.ObjectId = "17";
         geometry.Geometry = "g component_mesh_17\r\nf 1 2 3\n";
         ns2__bimModelObj model;
         model.Id = "model-1";
         model.Name = "House";
         model.IdProjectZ9 = "b-1";
         model.Materials = &materials;
         model.objectGeometry = {&geometry};
         _ns1__SetModelObj in;
         in.bimModelObj = &model;
         _ns1__SetModelObjResponse out;
         return proxy.SetModelObj(&in, out);
     },
     "<ns1:SetModelObj><ns1:bimModelObj><ns2:Id>model-1</ns2:Id><ns2:Name>House</ns2:Name>"
     "<ns2:IdProjectZ9>b-1</ns2:IdProjectZ9><ns2:Materials>newmtl mtl_0\nKd 1 0 0\n"
     "</ns2:Materials><ns2:GeometryBase xsi:nil=\"true\"/><ns2:objectGeometry>"
     "<ns2:ObjectId>17</ns2:ObjectId><ns2:Geometry>g component_mesh_17&#xD;\nf 1 2 3\n"
     "</ns2:Geometry></ns2:objectGeometry></ns1:bimModelObj></ns1:SetModelObj>"},
    {"GetDocsByBuildingObject",
     [](CM_USCOREBIMSoapBindingProxy &proxy) {
         _ns1__GetDocsByBuildingObject in;
         in.IdBuildingObject = "b-1";
         _ns1__GetDocsByBuildingObjectResponse out;
         return proxy.GetDocsByBuildingObject(&in, out);
     },
     "<ns1:GetDocsByBuildingObject><ns1:IdBuildingObject>b-1</ns1:IdBuildingObject>"
     "</ns1:GetDocsByBuildingObject>"},
};

} // namespace

class OperationRequestTest
    : public SoapWireFixture
    , public ::testing::WithParamInterface<OperationCase>
{
};

TEST_P(OperationRequestTest, writesHeadAndBodyOfItsOperation)
{
    const OperationCase &operationCase = GetParam();
    const std::string operation = operationCase.operation;
    answerWith(SoapWire::soap12Reply("<ns1:" + operation + "Response xmlns:ns1=\"CM_BIM\"/>"));

    ASSERT_EQ(operationCase.call(proxy), SOAP_OK) << proxy.soap_fault_string();

    const TestSupport::RecordedRequest request = responder.lastRequest();
    const std::string action = "\"CM_BIM#CM_BIM:" + operation + "\"";
    EXPECT_EQ(request.requestLine, servicePath);
    EXPECT_EQ(request.header("Content-Type"),
              "application/soap+xml; charset=utf-8; action=" + action);
    EXPECT_EQ(request.header("SOAPAction"), action);
    EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
    EXPECT_EQ(request.header("Authorization"), "");
    EXPECT_EQ(request.body, requestEnvelope(operationCase.expectedBody));
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, OperationRequestTest, ::testing::ValuesIn(operationCases),
                         [](const ::testing::TestParamInfo<OperationCase> &info) {
                             return std::string(info.param.operation);
                         });

class RequestBodyTest : public SoapWireFixture
{
protected:
    // Sends SetDataList with the given data and returns the body that arrived.
    std::string sentSetDataList(ns2__bimSetParam *data)
    {
        answerWith(SoapWire::soap12Reply("<ns1:SetDataListResponse xmlns:ns1=\"CM_BIM\"/>"));
        _ns1__SetDataList in;
        in.Data = data;
        _ns1__SetDataListResponse out;
        EXPECT_EQ(proxy.SetDataList(&in, out), SOAP_OK);
        return responder.lastRequest().body;
    }

    std::string building = "Объект-1";
    std::string action = "SetPosition";
    std::string objectField = "ObjectId", objectId = "1017";
    std::string standardField = "StandardId", standardId = "a&b<c>d";
    ns2__bimRequest objectParameter = request(&objectField, &objectId, nullptr, nullptr);
    ns2__bimRequest standardParameter = request(&standardField, &standardId, nullptr, nullptr);
};

TEST_F(RequestBodyTest, setDataListWritesEveryRecordAsItsOwnListElement)
{
    ns2__bimSetParam data;
    data.BuildingObject = &building;
    data.Action = &action;
    data.bimRequestList = {&objectParameter, &standardParameter};

    EXPECT_EQ(sentSetDataList(&data),
              requestEnvelope(
                  "<ns1:SetDataList><ns1:Data>"
                  "<ns2:BuildingObject>\xD0\x9E\xD0\xB1\xD1\x8A\xD0\xB5\xD0\xBA\xD1\x82-1</"
                  "ns2:BuildingObject>"
                  "<ns2:IdDocument xsi:nil=\"true\"/><ns2:Action>SetPosition</ns2:Action>"
                  "<ns2:bimRequestList><ns2:ParamName>ObjectId</ns2:ParamName><ns2:ParamValue>1017"
                  "</ns2:ParamValue><ns2:ParamId xsi:nil=\"true\"/><ns2:ParamMaterialId "
                  "xsi:nil=\"true\"/>"
                  "</ns2:bimRequestList>"
                  "<ns2:bimRequestList><ns2:ParamName>StandardId</ns2:ParamName><ns2:ParamValue>"
                  "a&amp;b&lt;c&gt;d</ns2:ParamValue><ns2:ParamId xsi:nil=\"true\"/>"
                  "<ns2:ParamMaterialId xsi:nil=\"true\"/></ns2:bimRequestList>"
                  "</ns1:Data></ns1:SetDataList>"));
}

TEST_F(RequestBodyTest, nullDataIsAnEmptyElementNotANilOne)
{
    EXPECT_EQ(sentSetDataList(nullptr),
              requestEnvelope("<ns1:SetDataList><ns1:Data/></ns1:SetDataList>"));
}

TEST_F(RequestBodyTest, nullListEntryIsSkippedAndTheSameEntryTwiceIsWrittenTwice)
{
    ns2__bimSetParam data;
    data.bimRequestList = {&objectParameter, nullptr, &objectParameter};

    const std::string record =
        "<ns2:bimRequestList><ns2:ParamName>ObjectId</ns2:ParamName><ns2:ParamValue>1017"
        "</ns2:ParamValue><ns2:ParamId xsi:nil=\"true\"/><ns2:ParamMaterialId xsi:nil=\"true\"/>"
        "</ns2:bimRequestList>";
    EXPECT_EQ(sentSetDataList(&data),
              requestEnvelope("<ns1:SetDataList><ns1:Data><ns2:BuildingObject xsi:nil=\"true\"/>"
                              "<ns2:IdDocument xsi:nil=\"true\"/><ns2:Action xsi:nil=\"true\"/>" +
                              record + record + "</ns1:Data></ns1:SetDataList>"));
}

TEST_F(RequestBodyTest, emptyTextIsASelfClosedElement)
{
    std::string empty;
    ns2__bimSetParam data;
    data.BuildingObject = &empty;
    data.IdDocument = &empty;
    data.Action = &empty;

    EXPECT_EQ(sentSetDataList(&data),
              requestEnvelope("<ns1:SetDataList><ns1:Data><ns2:BuildingObject/>"
                              "<ns2:IdDocument/><ns2:Action/></ns1:Data></ns1:SetDataList>"));
}

TEST_F(RequestBodyTest, sendingTheSameRequestAgainGivesTheSameBytes)
{
    ns2__bimSetParam data;
    data.BuildingObject = &building;
    data.bimRequestList = {&objectParameter, &standardParameter};

    const std::string first = sentSetDataList(&data);
    const std::string second = sentSetDataList(&data);

    EXPECT_EQ(first, second);
    for (const TestSupport::RecordedRequest &request : responder.requests())
        EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
}

TEST_F(RequestBodyTest, secondBindingWritesTheSameBytesAsTheFirst)
{
    ns2__bimSetParam data;
    data.BuildingObject = &building;
    data.bimRequestList = {&standardParameter};
    _ns1__SetDataList in;
    in.Data = &data;
    _ns1__SetDataListResponse out;
    answerWith(SoapWire::soap12Reply("<ns1:SetDataListResponse xmlns:ns1=\"CM_BIM\"/>"));
    answerWith(SoapWire::soap12Reply("<ns1:SetDataListResponse xmlns:ns1=\"CM_BIM\"/>"));

    ASSERT_EQ(proxy.SetDataList(&in, out), SOAP_OK);
    ASSERT_EQ(proxy.SetDataList_(&in, out), SOAP_OK);

    const auto requests = responder.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].raw, requests[1].raw);
}

TEST_F(RequestBodyTest, credentialsGoOutAsBasicAuthorization)
{
    proxy.soap->userid = "vorin";
    proxy.soap->passwd = "пароль";

    sentSetDataList(nullptr);

    EXPECT_EQ(responder.lastRequest().header("Authorization"), "Basic dm9yaW460L/QsNGA0L7Qu9GM");
}
