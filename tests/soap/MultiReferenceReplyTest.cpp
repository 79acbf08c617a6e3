// Multi-reference replies (SOAP 1.1 `id` and `href`): the proxy resolves references between
// the elements of a well-formed reply, and refuses a reply whose list item was registered for a
// reference and then failed to parse, instead of writing past the list.
#include "SoapWireFixture.h"

#include <cstring>

using SoapWire::soap11Reply;

namespace {

const char responseStart[] = "<m:GetDataListResponse xmlns:m=\"CM_BIM\" xmlns:b=\"bimPack\">"
                             "<m:return href=\"#list\"/></m:GetDataListResponse>";

std::string standard(const std::string &attributes, const std::string &code)
{
    return "<b:bimStandard " + attributes + "><b:Code>" + code + "</b:Code></b:bimStandard>";
}

std::string codeOf(const ns2__bimStandard *standard)
{
    return standard && standard->Code ? *standard->Code : "(null)";
}

class MultiReferenceReplyTest : public SoapWireFixture
{
protected:
    // A reply whose return names the independent list element that follows it, with the given
    // items, and further independent elements after that list.
    int getDataList(const std::string &items, const std::string &after = {})
    {
        answerWith(soap11Reply(responseStart +
                               ("<d id=\"list\" xmlns:b=\"bimPack\">" + items + "</d>") + after));
        _ns1__GetDataList in;
        return proxy.GetDataList(&in, standards);
    }

    std::vector<std::string> codes() const
    {
        std::vector<std::string> result;
        if (standards.return_)
            for (const ns2__bimStandard *item : standards.return_->bimStandard)
                result.push_back(codeOf(item));
        return result;
    }

    _ns1__GetDataListResponse standards;
};

} // namespace

TEST_F(MultiReferenceReplyTest, resolvesReferencesToItemsBeforeAndAfterThem)
{
    const int result =
        getDataList(standard("", "S1") + standard("id=\"a\"", "S2") +
                        "<b:bimStandard href=\"#a\"/>" + "<b:bimStandard href=\"#b\"/>",
                    standard("id=\"b\" xmlns:b=\"bimPack\"", "S3"));

    ASSERT_EQ(result, SOAP_OK);
    EXPECT_EQ(codes(), (std::vector<std::string>{"S1", "S2", "S2", "S3"}));
    EXPECT_EQ(standards.return_->bimStandard[1], standards.return_->bimStandard[2]);
}

TEST_F(MultiReferenceReplyTest, refusesAListItemThatFailedAfterItsIdWasRegistered)
{
    // The reply that wrote past the list: the item registered under "1" for the list slot it
    // would take fails to parse and never takes it; alone, and after a valid item.
    for (const std::string &before : {std::string(), standard("", "S1")}) {
        SCOPED_TRACE(before);
        answerWith("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                   "<soap:Body><m:GetDataListResponse xmlns:m=\"CM_BIM\"xmlns:b=\"bimPack\">"
                   "<m:return href=\"#s1\"/><d id=\"s1\">" +
                   before + "<b:bimStandard id=\"1\"></ x</></n></n></>\r");
        _ns1__GetDataList in;
        EXPECT_EQ(proxy.GetDataList(&in, standards), SOAP_HREF);
        EXPECT_EQ(codes().size(), before.empty() ? 0u : 1u);
    }
}

TEST_F(MultiReferenceReplyTest, refusesAReferenceToAnElementThatIsMissingOrOfAnotherType)
{
    EXPECT_EQ(getDataList("<b:bimStandard href=\"#nowhere\"/>"), SOAP_MISSING_ID);
    EXPECT_NE(getDataList("<b:bimStandard href=\"#list\"/>"), SOAP_OK);
}

TEST_F(MultiReferenceReplyTest, aBooleanThatNamesAnEmptyElementReadsAsFalse)
{
    answerWith(soap11Reply(
        "<m:GetDocsByBuildingObjectResponse xmlns:m=\"CM_BIM\" xmlns:b=\"bimPack\"><m:return>"
        "<b:IsError href=\"#flag\"/></m:return></m:GetDocsByBuildingObjectResponse>"
        "<d id=\"flag\"/>"));
    _ns1__GetDocsByBuildingObject in;
    _ns1__GetDocsByBuildingObjectResponse documents;

    ASSERT_EQ(proxy.GetDocsByBuildingObject(&in, documents), SOAP_OK);
    ASSERT_NE(documents.return_, nullptr);
    // Read as a byte, so that an unset value shows as itself instead of as undefined behaviour.
    unsigned char flag = 0;
    std::memcpy(&flag, &documents.return_->IsError, 1);
    EXPECT_EQ(flag, 0);
}
