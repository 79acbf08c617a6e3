// Creation, copying and deletion of every contract class through the generated
// lifecycle functions that the runtime dispatches by type id.
#include "soapH.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The runtime's context, released with everything it created.
struct Context
{
    Context() { soap_set_mode(soap, SOAP_C_UTFSTRING); }
    ~Context()
    {
        soap_destroy(soap);
        soap_end(soap);
        soap_free(soap);
    }
    struct soap *const soap = soap_new();
};

template<typename T>
struct ContractType;

#define CONTRACT_TYPE(T)                                                                           \
    template<>                                                                                     \
    struct ContractType<T>                                                                         \
    {                                                                                              \
        static constexpr int id = SOAP_TYPE_##T;                                                   \
        static T *instantiate(struct soap *soap, int count, size_t *size)                          \
        {                                                                                          \
            return soap_instantiate_##T(soap, count, nullptr, nullptr, size);                      \
        }                                                                                          \
    };

CONTRACT_TYPE(ns2__GR)
CONTRACT_TYPE(ns2__GRList)
CONTRACT_TYPE(ns2__RES)
CONTRACT_TYPE(ns2__RESList)
CONTRACT_TYPE(ns2__UOM)
CONTRACT_TYPE(ns2__UOMList)
CONTRACT_TYPE(ns2__WGP)
CONTRACT_TYPE(ns2__WGPList)
CONTRACT_TYPE(ns2__WP)
CONTRACT_TYPE(ns2__WPList)
CONTRACT_TYPE(ns2__WPR)
CONTRACT_TYPE(ns2__WPRList)
CONTRACT_TYPE(ns2__bimAnswerDocumentList)
CONTRACT_TYPE(ns2__bimAttribute)
CONTRACT_TYPE(ns2__bimCreateRequest)
CONTRACT_TYPE(ns2__bimDocument)
CONTRACT_TYPE(ns2__bimDocumentList)
CONTRACT_TYPE(ns2__bimGetRequest)
CONTRACT_TYPE(ns2__bimMaterial)
CONTRACT_TYPE(ns2__bimModelFile)
CONTRACT_TYPE(ns2__bimModelObj)
CONTRACT_TYPE(ns2__bimObject)
CONTRACT_TYPE(ns2__bimObjectGeometry)
CONTRACT_TYPE(ns2__bimRequest)
CONTRACT_TYPE(ns2__bimRequestList)
CONTRACT_TYPE(ns2__bimSetParam)
CONTRACT_TYPE(ns2__bimStandard)
CONTRACT_TYPE(ns2__bimStandardList)
CONTRACT_TYPE(_ns1__GetDataList)
CONTRACT_TYPE(_ns1__GetDataListResponse)
CONTRACT_TYPE(_ns1__GetDataListById)
CONTRACT_TYPE(_ns1__GetDataListByIdResponse)
CONTRACT_TYPE(_ns1__SetDataList)
CONTRACT_TYPE(_ns1__SetDataListResponse)
CONTRACT_TYPE(_ns1__CreateDocs)
CONTRACT_TYPE(_ns1__CreateDocsResponse)
CONTRACT_TYPE(_ns1__GetVersion)
CONTRACT_TYPE(_ns1__GetVersionResponse)
CONTRACT_TYPE(_ns1__SetBuildingObject)
CONTRACT_TYPE(_ns1__SetBuildingObjectResponse)
CONTRACT_TYPE(_ns1__GetUOM)
CONTRACT_TYPE(_ns1__GetUOMResponse)
CONTRACT_TYPE(_ns1__GetGR)
CONTRACT_TYPE(_ns1__GetGRResponse)
CONTRACT_TYPE(_ns1__GetRES)
CONTRACT_TYPE(_ns1__GetRESResponse)
CONTRACT_TYPE(_ns1__GetWGP)
CONTRACT_TYPE(_ns1__GetWGPResponse)
CONTRACT_TYPE(_ns1__GetWP)
CONTRACT_TYPE(_ns1__GetWPResponse)
CONTRACT_TYPE(_ns1__GetWPR)
CONTRACT_TYPE(_ns1__GetWPRResponse)
CONTRACT_TYPE(_ns1__SetModelFile)
CONTRACT_TYPE(_ns1__SetModelFileResponse)
CONTRACT_TYPE(_ns1__SetModelObj)
CONTRACT_TYPE(_ns1__SetModelObjResponse)
CONTRACT_TYPE(_ns1__GetDocsByBuildingObject)
CONTRACT_TYPE(_ns1__GetDocsByBuildingObjectResponse)

#undef CONTRACT_TYPE

} // namespace

template<typename T>
class ContractClassTest : public ::testing::Test
{
protected:
    static constexpr int id = ContractType<T>::id;
    Context context;
    struct soap *const soap = context.soap;
};

using ContractClasses = ::testing::Types<
    ns2__GR, ns2__GRList, ns2__RES, ns2__RESList, ns2__UOM, ns2__UOMList, ns2__WGP, ns2__WGPList,
    ns2__WP, ns2__WPList, ns2__WPR, ns2__WPRList, ns2__bimAnswerDocumentList, ns2__bimAttribute,
    ns2__bimCreateRequest, ns2__bimDocument, ns2__bimDocumentList, ns2__bimGetRequest,
    ns2__bimMaterial, ns2__bimModelFile, ns2__bimModelObj, ns2__bimObject, ns2__bimObjectGeometry,
    ns2__bimRequest, ns2__bimRequestList, ns2__bimSetParam, ns2__bimStandard, ns2__bimStandardList,
    _ns1__GetDataList, _ns1__GetDataListResponse, _ns1__GetDataListById,
    _ns1__GetDataListByIdResponse, _ns1__SetDataList, _ns1__SetDataListResponse, _ns1__CreateDocs,
    _ns1__CreateDocsResponse, _ns1__GetVersion, _ns1__GetVersionResponse, _ns1__SetBuildingObject,
    _ns1__SetBuildingObjectResponse, _ns1__GetUOM, _ns1__GetUOMResponse, _ns1__GetGR,
    _ns1__GetGRResponse, _ns1__GetRES, _ns1__GetRESResponse, _ns1__GetWGP, _ns1__GetWGPResponse,
    _ns1__GetWP, _ns1__GetWPResponse, _ns1__GetWPR, _ns1__GetWPRResponse, _ns1__SetModelFile,
    _ns1__SetModelFileResponse, _ns1__SetModelObj, _ns1__SetModelObjResponse,
    _ns1__GetDocsByBuildingObject, _ns1__GetDocsByBuildingObjectResponse>;

TYPED_TEST_SUITE(ContractClassTest, ContractClasses);

TYPED_TEST(ContractClassTest, isCreatedByIdInTheContextAndReleasedWithIt)
{
    size_t size = 0;
    void *const created = soap_instantiate(this->soap, this->id, nullptr, nullptr, &size);

    ASSERT_NE(created, nullptr);
    const auto *object = static_cast<TypeParam *>(created);
    EXPECT_EQ(size, sizeof(TypeParam));
    EXPECT_EQ(object->soap_type(), this->id);
    EXPECT_EQ(object->soap, this->soap);
    ASSERT_NE(this->soap->clist, nullptr);
    EXPECT_EQ(this->soap->clist->ptr, created);
    EXPECT_EQ(this->soap->clist->type, this->id);

    soap_destroy(this->soap);
    EXPECT_EQ(this->soap->clist, nullptr);
}

TYPED_TEST(ContractClassTest, arrayHasTheContextInEveryElement)
{
    size_t size = 0;
    TypeParam *const array = ContractType<TypeParam>::instantiate(this->soap, 3, &size);

    ASSERT_NE(array, nullptr);
    EXPECT_EQ(size, 3 * sizeof(TypeParam));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(array[i].soap, this->soap);
    ASSERT_NE(this->soap->clist, nullptr);
    EXPECT_EQ(this->soap->clist->size, 3);
}

TYPED_TEST(ContractClassTest, isCopiedByIdAndAllocatedWithoutAContext)
{
    TypeParam source;
    source.soap = this->soap;
    TypeParam target;

    soap_finsert(this->soap, this->id, this->id, &target, 0, &source, nullptr);
    EXPECT_EQ(target.soap, this->soap);

    const std::unique_ptr<TypeParam> allocated(source.soap_alloc());
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(allocated->soap, nullptr);
    EXPECT_EQ(this->soap->clist, nullptr);

    allocated->soap_default(this->soap);
    EXPECT_EQ(allocated->soap, this->soap);
}

TEST(TypeRegistryTest, copyByIdCopiesMembersAndSharesWhatPointersPointTo)
{
    Context context;
    std::string code = "Е01";
    ns2__bimStandard source;
    source.Code = &code;
    ns2__bimStandardList sourceList;
    sourceList.bimStandard = {&source, nullptr};
    ns2__bimStandardList targetList;

    soap_finsert(context.soap, SOAP_TYPE_ns2__bimStandardList, SOAP_TYPE_ns2__bimStandardList,
                 &targetList, 0, &sourceList, nullptr);

    ASSERT_EQ(targetList.bimStandard.size(), 2u);
    EXPECT_EQ(targetList.bimStandard[0], &source);
    EXPECT_EQ(targetList.bimStandard[1], nullptr);
    EXPECT_EQ(targetList.bimStandard[0]->Code, &code);
}

TEST(TypeRegistryTest, defaultsResetEveryMemberKind)
{
    Context context;
    ns2__WPR row;
    row.WPR01 = "a";
    row.WPR02 = "b";
    row.WPR03 = 2.5;
    ns2__bimAnswerDocumentList answer;
    std::string description = "x";
    answer.IsError = true;
    answer.Description = &description;
    ns2__bimStandardList list;
    list.bimStandard.push_back(nullptr);

    row.soap_default(context.soap);
    answer.soap_default(context.soap);
    list.soap_default(context.soap);

    EXPECT_EQ(row.WPR01, "");
    EXPECT_EQ(row.WPR02, "");
    EXPECT_EQ(row.WPR03, 0.0);
    EXPECT_FALSE(answer.IsError);
    EXPECT_EQ(answer.Description, nullptr);
    EXPECT_EQ(answer.Value, nullptr);
    EXPECT_TRUE(list.bimStandard.empty());
}

TEST(TypeRegistryTest, unknownTypeIdsCreateAndDeleteNothing)
{
    Context context;
    int object = 0;
    soap_clist unknown{};
    unknown.ptr = &object;
    unknown.type = 0;
    unknown.size = -1;

    EXPECT_EQ(soap_instantiate(context.soap, 0, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(soap_instantiate(context.soap, 100000, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(soap_fdelete(context.soap, &unknown), SOAP_ERR);
    unknown.type = 100000;
    EXPECT_EQ(soap_fdelete(context.soap, &unknown), SOAP_ERR);
}
