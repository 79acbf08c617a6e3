// The estimating service's contract "CM_BIM", as read by soapcpp2, which generates
// the client proxy, the server skeleton and every reader and writer from it.
// Document/literal: members are qualified child elements; a list is a run of
// sibling elements named after the member, with no element around it.
// "Type* Member nullptr 1" is a required member written as xsi:nil when null;
// "Type* Member 1" (request data) is written as an empty element when null.

//gsoap ns2 schema namespace: bimPack
//gsoap ns2 schema elementForm: qualified
//gsoap ns1 schema namespace: CM_BIM
//gsoap ns1 schema elementForm: qualified

#import "stl.h"

// Read by a hand-written reader (BooleanSerializer.cpp): the generated one rejects
// an empty element that the service may send for false.
extern typedef bool xsd__boolean;
// The text members of the requests and of the ns2 classes are read and written by
// hand-written serializers (StringSerializer.cpp): the reader frees the runtime's copy
// of each text once it is in the std::string, the writer writes every text whole and
// only with characters that XML 1.0 allows. xsd__string is std::string itself.
extern typedef std::string xsd__string;

class ns2__bimDocumentList;

// Reference tables, in the alphabetical order of their type names.

class ns2__GR
{
public:
    xsd__string GR01 1;
    xsd__string GR02 1;
    xsd__string GR03 1;
    struct soap* soap;
};

class ns2__GRList
{
public:
    std::vector<ns2__GR*> GR 0;
    struct soap* soap;
};

class ns2__RES
{
public:
    xsd__string RES01 1;
    xsd__string RES02 1;
    xsd__string RES03 1;
    xsd__string RES04 1;
    xsd__string RES05 1;
    xsd__string RES06 1;
    xsd__string RES07 1;
    struct soap* soap;
};

class ns2__RESList
{
public:
    std::vector<ns2__RES*> RES 0;
    struct soap* soap;
};

class ns2__UOM
{
public:
    xsd__string UOM01 1;
    xsd__string UOM02 1;
    struct soap* soap;
};

class ns2__UOMList
{
public:
    std::vector<ns2__UOM*> UOM 0;
    struct soap* soap;
};

class ns2__WGP
{
public:
    xsd__string WGP01 1;
    xsd__string WGP02 1;
    xsd__string WGP03 1;
    struct soap* soap;
};

class ns2__WGPList
{
public:
    std::vector<ns2__WGP*> WGP 0;
    struct soap* soap;
};

class ns2__WP
{
public:
    xsd__string WP01 1;
    xsd__string WP02 1;
    xsd__string WP03 1;
    xsd__string WP04 1;
    xsd__string WP05 1;
    xsd__string WP06 1;
    xsd__string WP07 1;
    struct soap* soap;
};

class ns2__WPList
{
public:
    std::vector<ns2__WP*> WP 0;
    struct soap* soap;
};

class ns2__WPR
{
public:
    xsd__string WPR01 1;
    xsd__string WPR02 1;
    double WPR03 1;
    struct soap* soap;
};

class ns2__WPRList
{
public:
    std::vector<ns2__WPR*> WPR 0;
    struct soap* soap;
};

// Documents, standards and the payloads of requests.

class ns2__bimAnswerDocumentList
{
public:
    xsd__boolean IsError 1;
    xsd__string* Description nullptr 1;
    ns2__bimDocumentList* Value nullptr 1;
    struct soap* soap;
};

class ns2__bimAttribute
{
public:
    xsd__string Id 1;
    xsd__string Name 1;
    xsd__string Value 1;
    xsd__string Unit 1;
    struct soap* soap;
};

class ns2__bimRequest;

class ns2__bimCreateRequest
{
public:
    xsd__string* BuildingObject nullptr 1;
    xsd__string* IdDocument nullptr 1;
    std::vector<ns2__bimRequest*> bimRequestList 0;
    struct soap* soap;
};

class ns2__bimDocument
{
public:
    xsd__string* Id nullptr 1;
    xsd__string* Name nullptr 1;
    xsd__string* Number nullptr 1;
    xsd__string* Code nullptr 1;
    struct soap* soap;
};

class ns2__bimDocumentList
{
public:
    std::vector<ns2__bimDocument*> bimDocument 0;
    struct soap* soap;
};

class ns2__bimGetRequest
{
public:
    xsd__string* BuildingObject nullptr 1;
    xsd__string* IdDocument nullptr 1;
    std::vector<ns2__bimRequest*> bimRequestList 0;
    struct soap* soap;
};

class ns2__bimMaterial
{
public:
    xsd__string Id 1;
    xsd__string Name 1;
    std::vector<ns2__bimAttribute*> Attributes 1;
    struct soap* soap;
};

class ns2__bimObject;

class ns2__bimModelFile
{
public:
    xsd__string Id 1;
    xsd__string Name 1;
    xsd__string* FileBinary nullptr 1;
    xsd__string IdProjectZ9 1;
    std::vector<ns2__bimObject*> Objects 1;
    struct soap* soap;
};

class ns2__bimObjectGeometry;

class ns2__bimModelObj
{
public:
    xsd__string Id 1;
    xsd__string Name 1;
    xsd__string IdProjectZ9 1;
    xsd__string* Materials nullptr 1;
    xsd__string* GeometryBase nullptr 1;
    std::vector<ns2__bimObjectGeometry*> objectGeometry 1;
    struct soap* soap;
};

class ns2__bimObject
{
public:
    xsd__string Id 1;
    xsd__string Name 1;
    xsd__string* ParentId nullptr 1;
    std::vector<ns2__bimAttribute*> Attributes 1;
    std::vector<ns2__bimMaterial*> Materials 1;
    xsd__string TypeId 1;
    struct soap* soap;
};

class ns2__bimObjectGeometry
{
public:
    xsd__string ObjectId 1;
    xsd__string Geometry 1;
    struct soap* soap;
};

class ns2__bimRequest
{
public:
    xsd__string* ParamName nullptr 1;
    xsd__string* ParamValue nullptr 1;
    xsd__string* ParamId nullptr 1;
    xsd__string* ParamMaterialId nullptr 1;
    struct soap* soap;
};

class ns2__bimRequestList
{
public:
    std::vector<ns2__bimRequest*> bimRequest 0;
    struct soap* soap;
};

class ns2__bimSetParam
{
public:
    xsd__string* BuildingObject nullptr 1;
    xsd__string* IdDocument nullptr 1;
    xsd__string* Action nullptr 1;
    std::vector<ns2__bimRequest*> bimRequestList 0;
    struct soap* soap;
};

class ns2__bimStandard
{
public:
    xsd__string* Code nullptr 1;
    xsd__string* Name nullptr 1;
    xsd__string* Key nullptr 1;
    xsd__string* Metric nullptr 1;
    xsd__string* StGroup nullptr 1;
    xsd__string* Book nullptr 1;
    xsd__string* TypeLink nullptr 1;
    xsd__string* ParamId nullptr 1;
    xsd__string* KeyParent nullptr 1;
    xsd__string* BookParent nullptr 1;
    xsd__string* ParamMaterialId nullptr 1;
    struct soap* soap;
};

class ns2__bimStandardList
{
public:
    std::vector<ns2__bimStandard*> bimStandard 0;
    struct soap* soap;
};

// Messages, a request and its response per operation, in the contract's order.

class _ns1__GetDataList
{
public:
    ns2__bimRequest* Data 1;
    struct soap* soap;
};

class _ns1__GetDataListResponse
{
public:
    ns2__bimStandardList* return_ 1;
    struct soap* soap;
};

class _ns1__GetDataListById
{
public:
    ns2__bimGetRequest* Data 1;
    struct soap* soap;
};

class _ns1__GetDataListByIdResponse
{
public:
    ns2__bimStandardList* return_ nullptr 1;
    struct soap* soap;
};

class _ns1__SetDataList
{
public:
    ns2__bimSetParam* Data 1;
    struct soap* soap;
};

class _ns1__SetDataListResponse
{
public:
    std::string return_ 1;
    struct soap* soap;
};

class _ns1__CreateDocs
{
public:
    ns2__bimCreateRequest* Data 1;
    struct soap* soap;
};

class _ns1__CreateDocsResponse
{
public:
    ns2__bimAnswerDocumentList* return_ 1;
    struct soap* soap;
};

class _ns1__GetVersion
{
public:
    struct soap* soap;
};

class _ns1__GetVersionResponse
{
public:
    std::string return_ 1;
    struct soap* soap;
};

class _ns1__SetBuildingObject
{
public:
    ns2__bimRequest* Data 1;
    struct soap* soap;
};

class _ns1__SetBuildingObjectResponse
{
public:
    std::string return_ 1;
    struct soap* soap;
};

class _ns1__GetUOM
{
public:
    struct soap* soap;
};

class _ns1__GetUOMResponse
{
public:
    ns2__UOMList* return_ 1;
    struct soap* soap;
};

class _ns1__GetGR
{
public:
    struct soap* soap;
};

class _ns1__GetGRResponse
{
public:
    ns2__GRList* return_ 1;
    struct soap* soap;
};

class _ns1__GetRES
{
public:
    ns2__bimSetParam* Data 1;
    struct soap* soap;
};

class _ns1__GetRESResponse
{
public:
    ns2__RESList* return_ 1;
    struct soap* soap;
};

class _ns1__GetWGP
{
public:
    struct soap* soap;
};

class _ns1__GetWGPResponse
{
public:
    ns2__WGPList* return_ 1;
    struct soap* soap;
};

class _ns1__GetWP
{
public:
    ns2__bimSetParam* Data 1;
    struct soap* soap;
};

class _ns1__GetWPResponse
{
public:
    ns2__WPList* return_ 1;
    struct soap* soap;
};

class _ns1__GetWPR
{
public:
    ns2__bimSetParam* Data 1;
    struct soap* soap;
};

class _ns1__GetWPRResponse
{
public:
    ns2__WPRList* return_ 1;
    struct soap* soap;
};

class _ns1__SetModelFile
{
public:
    ns2__bimModelFile* bimModelFile 1;
    struct soap* soap;
};

class _ns1__SetModelFileResponse
{
public:
    std::string* return_ nullptr 1;
    struct soap* soap;
};

class _ns1__SetModelObj
{
public:
    ns2__bimModelObj* bimModelObj 1;
    struct soap* soap;
};

class _ns1__SetModelObjResponse
{
public:
    std::string return_ 1;
    struct soap* soap;
};

class _ns1__GetDocsByBuildingObject
{
public:
    xsd__string IdBuildingObject 1;
    struct soap* soap;
};

class _ns1__GetDocsByBuildingObjectResponse
{
public:
    ns2__bimAnswerDocumentList* return_ nullptr 1;
    struct soap* soap;
};

// The binding. The service publishes its operations twice; the second set, with a
// trailing underscore, writes the same bytes and is kept for completeness.

//gsoap ns1 service name: CM_USCOREBIMSoapBinding
//gsoap ns1 service namespace: CM_BIM
//gsoap ns1 service location: http://localhost/vorin30/ws/bim.z9ws

//gsoap ns1 service method-style: GetDataList document
//gsoap ns1 service method-encoding: GetDataList literal
//gsoap ns1 service method-action: GetDataList CM_BIM#CM_BIM:GetDataList
int __ns1__GetDataList(_ns1__GetDataList* ns1__GetDataList, _ns1__GetDataListResponse& ns1__GetDataListResponse);

//gsoap ns1 service method-style: GetDataListById document
//gsoap ns1 service method-encoding: GetDataListById literal
//gsoap ns1 service method-action: GetDataListById CM_BIM#CM_BIM:GetDataListById
int __ns1__GetDataListById(_ns1__GetDataListById* ns1__GetDataListById, _ns1__GetDataListByIdResponse& ns1__GetDataListByIdResponse);

//gsoap ns1 service method-style: SetDataList document
//gsoap ns1 service method-encoding: SetDataList literal
//gsoap ns1 service method-action: SetDataList CM_BIM#CM_BIM:SetDataList
int __ns1__SetDataList(_ns1__SetDataList* ns1__SetDataList, _ns1__SetDataListResponse& ns1__SetDataListResponse);

//gsoap ns1 service method-style: CreateDocs document
//gsoap ns1 service method-encoding: CreateDocs literal
//gsoap ns1 service method-action: CreateDocs CM_BIM#CM_BIM:CreateDocs
int __ns1__CreateDocs(_ns1__CreateDocs* ns1__CreateDocs, _ns1__CreateDocsResponse& ns1__CreateDocsResponse);

//gsoap ns1 service method-style: GetVersion document
//gsoap ns1 service method-encoding: GetVersion literal
//gsoap ns1 service method-action: GetVersion CM_BIM#CM_BIM:GetVersion
int __ns1__GetVersion(_ns1__GetVersion* ns1__GetVersion, _ns1__GetVersionResponse& ns1__GetVersionResponse);

//gsoap ns1 service method-style: SetBuildingObject document
//gsoap ns1 service method-encoding: SetBuildingObject literal
//gsoap ns1 service method-action: SetBuildingObject CM_BIM#CM_BIM:SetBuildingObject
int __ns1__SetBuildingObject(_ns1__SetBuildingObject* ns1__SetBuildingObject, _ns1__SetBuildingObjectResponse& ns1__SetBuildingObjectResponse);

//gsoap ns1 service method-style: GetUOM document
//gsoap ns1 service method-encoding: GetUOM literal
//gsoap ns1 service method-action: GetUOM CM_BIM#CM_BIM:GetUOM
int __ns1__GetUOM(_ns1__GetUOM* ns1__GetUOM, _ns1__GetUOMResponse& ns1__GetUOMResponse);

//gsoap ns1 service method-style: GetGR document
//gsoap ns1 service method-encoding: GetGR literal
//gsoap ns1 service method-action: GetGR CM_BIM#CM_BIM:GetGR
int __ns1__GetGR(_ns1__GetGR* ns1__GetGR, _ns1__GetGRResponse& ns1__GetGRResponse);

//gsoap ns1 service method-style: GetRES document
//gsoap ns1 service method-encoding: GetRES literal
//gsoap ns1 service method-action: GetRES CM_BIM#CM_BIM:GetRES
int __ns1__GetRES(_ns1__GetRES* ns1__GetRES, _ns1__GetRESResponse& ns1__GetRESResponse);

//gsoap ns1 service method-style: GetWGP document
//gsoap ns1 service method-encoding: GetWGP literal
//gsoap ns1 service method-action: GetWGP CM_BIM#CM_BIM:GetWGP
int __ns1__GetWGP(_ns1__GetWGP* ns1__GetWGP, _ns1__GetWGPResponse& ns1__GetWGPResponse);

//gsoap ns1 service method-style: GetWP document
//gsoap ns1 service method-encoding: GetWP literal
//gsoap ns1 service method-action: GetWP CM_BIM#CM_BIM:GetWP
int __ns1__GetWP(_ns1__GetWP* ns1__GetWP, _ns1__GetWPResponse& ns1__GetWPResponse);

//gsoap ns1 service method-style: GetWPR document
//gsoap ns1 service method-encoding: GetWPR literal
//gsoap ns1 service method-action: GetWPR CM_BIM#CM_BIM:GetWPR
int __ns1__GetWPR(_ns1__GetWPR* ns1__GetWPR, _ns1__GetWPRResponse& ns1__GetWPRResponse);

//gsoap ns1 service method-style: SetModelFile document
//gsoap ns1 service method-encoding: SetModelFile literal
//gsoap ns1 service method-action: SetModelFile CM_BIM#CM_BIM:SetModelFile
int __ns1__SetModelFile(_ns1__SetModelFile* ns1__SetModelFile, _ns1__SetModelFileResponse& ns1__SetModelFileResponse);

//gsoap ns1 service method-style: SetModelObj document
//gsoap ns1 service method-encoding: SetModelObj literal
//gsoap ns1 service method-action: SetModelObj CM_BIM#CM_BIM:SetModelObj
int __ns1__SetModelObj(_ns1__SetModelObj* ns1__SetModelObj, _ns1__SetModelObjResponse& ns1__SetModelObjResponse);

//gsoap ns1 service method-style: GetDocsByBuildingObject document
//gsoap ns1 service method-encoding: GetDocsByBuildingObject literal
//gsoap ns1 service method-action: GetDocsByBuildingObject CM_BIM#CM_BIM:GetDocsByBuildingObject
int __ns1__GetDocsByBuildingObject(_ns1__GetDocsByBuildingObject* ns1__GetDocsByBuildingObject, _ns1__GetDocsByBuildingObjectResponse& ns1__GetDocsByBuildingObjectResponse);


//gsoap ns1 service method-style: GetDataList_ document
//gsoap ns1 service method-encoding: GetDataList_ literal
//gsoap ns1 service method-action: GetDataList_ CM_BIM#CM_BIM:GetDataList
int __ns1__GetDataList_(_ns1__GetDataList* ns1__GetDataList, _ns1__GetDataListResponse& ns1__GetDataListResponse);

//gsoap ns1 service method-style: GetDataListById_ document
//gsoap ns1 service method-encoding: GetDataListById_ literal
//gsoap ns1 service method-action: GetDataListById_ CM_BIM#CM_BIM:GetDataListById
int __ns1__GetDataListById_(_ns1__GetDataListById* ns1__GetDataListById, _ns1__GetDataListByIdResponse& ns1__GetDataListByIdResponse);

//gsoap ns1 service method-style: SetDataList_ document
//gsoap ns1 service method-encoding: SetDataList_ literal
//gsoap ns1 service method-action: SetDataList_ CM_BIM#CM_BIM:SetDataList
int __ns1__SetDataList_(_ns1__SetDataList* ns1__SetDataList, _ns1__SetDataListResponse& ns1__SetDataListResponse);

//gsoap ns1 service method-style: CreateDocs_ document
//gsoap ns1 service method-encoding: CreateDocs_ literal
//gsoap ns1 service method-action: CreateDocs_ CM_BIM#CM_BIM:CreateDocs
int __ns1__CreateDocs_(_ns1__CreateDocs* ns1__CreateDocs, _ns1__CreateDocsResponse& ns1__CreateDocsResponse);

//gsoap ns1 service method-style: GetVersion_ document
//gsoap ns1 service method-encoding: GetVersion_ literal
//gsoap ns1 service method-action: GetVersion_ CM_BIM#CM_BIM:GetVersion
int __ns1__GetVersion_(_ns1__GetVersion* ns1__GetVersion, _ns1__GetVersionResponse& ns1__GetVersionResponse);

//gsoap ns1 service method-style: SetBuildingObject_ document
//gsoap ns1 service method-encoding: SetBuildingObject_ literal
//gsoap ns1 service method-action: SetBuildingObject_ CM_BIM#CM_BIM:SetBuildingObject
int __ns1__SetBuildingObject_(_ns1__SetBuildingObject* ns1__SetBuildingObject, _ns1__SetBuildingObjectResponse& ns1__SetBuildingObjectResponse);

//gsoap ns1 service method-style: GetUOM_ document
//gsoap ns1 service method-encoding: GetUOM_ literal
//gsoap ns1 service method-action: GetUOM_ CM_BIM#CM_BIM:GetUOM
int __ns1__GetUOM_(_ns1__GetUOM* ns1__GetUOM, _ns1__GetUOMResponse& ns1__GetUOMResponse);

//gsoap ns1 service method-style: GetGR_ document
//gsoap ns1 service method-encoding: GetGR_ literal
//gsoap ns1 service method-action: GetGR_ CM_BIM#CM_BIM:GetGR
int __ns1__GetGR_(_ns1__GetGR* ns1__GetGR, _ns1__GetGRResponse& ns1__GetGRResponse);

//gsoap ns1 service method-style: GetRES_ document
//gsoap ns1 service method-encoding: GetRES_ literal
//gsoap ns1 service method-action: GetRES_ CM_BIM#CM_BIM:GetRES
int __ns1__GetRES_(_ns1__GetRES* ns1__GetRES, _ns1__GetRESResponse& ns1__GetRESResponse);

//gsoap ns1 service method-style: GetWGP_ document
//gsoap ns1 service method-encoding: GetWGP_ literal
//gsoap ns1 service method-action: GetWGP_ CM_BIM#CM_BIM:GetWGP
int __ns1__GetWGP_(_ns1__GetWGP* ns1__GetWGP, _ns1__GetWGPResponse& ns1__GetWGPResponse);

//gsoap ns1 service method-style: GetWP_ document
//gsoap ns1 service method-encoding: GetWP_ literal
//gsoap ns1 service method-action: GetWP_ CM_BIM#CM_BIM:GetWP
int __ns1__GetWP_(_ns1__GetWP* ns1__GetWP, _ns1__GetWPResponse& ns1__GetWPResponse);

//gsoap ns1 service method-style: GetWPR_ document
//gsoap ns1 service method-encoding: GetWPR_ literal
//gsoap ns1 service method-action: GetWPR_ CM_BIM#CM_BIM:GetWPR
int __ns1__GetWPR_(_ns1__GetWPR* ns1__GetWPR, _ns1__GetWPRResponse& ns1__GetWPRResponse);

//gsoap ns1 service method-style: SetModelFile_ document
//gsoap ns1 service method-encoding: SetModelFile_ literal
//gsoap ns1 service method-action: SetModelFile_ CM_BIM#CM_BIM:SetModelFile
int __ns1__SetModelFile_(_ns1__SetModelFile* ns1__SetModelFile, _ns1__SetModelFileResponse& ns1__SetModelFileResponse);

//gsoap ns1 service method-style: SetModelObj_ document
//gsoap ns1 service method-encoding: SetModelObj_ literal
//gsoap ns1 service method-action: SetModelObj_ CM_BIM#CM_BIM:SetModelObj
int __ns1__SetModelObj_(_ns1__SetModelObj* ns1__SetModelObj, _ns1__SetModelObjResponse& ns1__SetModelObjResponse);

//gsoap ns1 service method-style: GetDocsByBuildingObject_ document
//gsoap ns1 service method-encoding: GetDocsByBuildingObject_ literal
//gsoap ns1 service method-action: GetDocsByBuildingObject_ CM_BIM#CM_BIM:GetDocsByBuildingObject
int __ns1__GetDocsByBuildingObject_(_ns1__GetDocsByBuildingObject* ns1__GetDocsByBuildingObject, _ns1__GetDocsByBuildingObjectResponse& ns1__GetDocsByBuildingObjectResponse);
