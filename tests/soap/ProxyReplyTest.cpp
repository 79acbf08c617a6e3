// How the proxy reads replies that a service may send: both SOAP versions, headers,
// faults under any envelope prefix, transport and parse failures, and the contract's
// occurrence rules. Every reply is literal XML served by the raw responder.
#include "SoapWireFixture.h"

using SoapWire::soap11Reply;
using SoapWire::soap12Reply;

namespace {

// Response body without an envelope; soap11Reply and soap12Reply wrap it, so one body checks both
// SOAP versions.
const std::string versionResponse =
    "<ns1:GetVersionResponse xmlns:ns1=\"CM_BIM\"><ns1:return>2.0.3.17</ns1:return>"
    "</ns1:GetVersionResponse>";

// The reply with a SOAP header inserted before its body.
std::string withHeader(std::string reply, const std::string &prefix,
                       const std::string &headerContent)
{
    // Inserts the Header element just before the first "<prefix:Body>" tag; the reply must contain
    // that tag, since find would return npos and std::string::insert then throws out_of_range.
    return reply.insert(reply.find("<" + prefix + ":Body>"),
                        "<" + prefix + ":Header>" + headerContent + "</" + prefix + ":Header>");
}

// Turns an absent optional member into "(null)", so a missing string and an empty string compare
// differently in assertions.
std::string valueOrNull(const std::string *text)
{
    return text ? *text : "(null)";
}

} // namespace

// Keeps one response object per operation as a member, so a test inspects what the last call
// decoded; each helper queues exactly one reply before it calls.
class ProxyReplyTest : public SoapWireFixture
{
protected:
    int getVersion()
    {
        _ns1__GetVersion in;
        // Reads into the member version, so a second call in the same test can leave the first
        // call's value visible unless it is cleared.
        return proxy.GetVersion(&in, version);
    }

    // A GetDataList reply whose response element binds the prefixes "m" and "b".
    int getDataList(const std::string &responseContent)
    {
        // responseContent goes directly inside the response element, so a test supplies the
        // <m:return> itself and can leave it out entirely.
        answerWith(soap12Reply("<m:GetDataListResponse xmlns:m=\"CM_BIM\" xmlns:b=\"bimPack\">" +
                               responseContent + "</m:GetDataListResponse>"));
        _ns1__GetDataList in;
        return proxy.GetDataList(&in, standards);
    }

    int createDocs(const std::string &returnContent)
    {
        // Wraps the given content in ns1:return with ns2 bound to bimPack, so a test passes only
        // the answer's members.
        answerWith(soap12Reply(
            "<ns1:CreateDocsResponse xmlns:ns1=\"CM_BIM\" xmlns:ns2=\"bimPack\"><ns1:return>" +
            returnContent + "</ns1:return></ns1:CreateDocsResponse>"));
        _ns1__CreateDocs in;
        return proxy.CreateDocs(&in, documents);
    }

    _ns1__GetVersionResponse version;
    _ns1__GetDataListResponse standards;
    _ns1__CreateDocsResponse documents;
};

TEST_F(ProxyReplyTest, readsSoap12AndSoap11Envelopes)
{
    answerWith(soap12Reply(versionResponse));
    ASSERT_EQ(getVersion(), SOAP_OK);
    EXPECT_EQ(version.return_, "2.0.3.17");

    answerWith(soap11Reply(versionResponse));
    // Cleared so that the expected value can only come from decoding the SOAP 1.1 reply.
    version.return_.clear();
    ASSERT_EQ(getVersion(), SOAP_OK);
    EXPECT_EQ(version.return_, "2.0.3.17");
}

TEST_F(ProxyReplyTest, acceptsAnotherYearOfTheSchemaInstanceNamespace)
{
    // The reply binds the 1999 schema-instance namespace; its nil attributes must still read as
    // null members while IsError reads as true.
    answerWith(
        "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\""
        " xmlns:i=\"http://www.w3.org/1999/XMLSchema-instance\"><e:Body>"
        "<a:CreateDocsResponse xmlns:a=\"CM_BIM\" "
        "xmlns:b=\"bimPack\"><a:return><b:IsError>true</b:IsError>"
        "<b:Description i:nil=\"true\"/><b:Value i:nil=\"true\"/></a:return></a:CreateDocsResponse>"
        "</e:Body></e:Envelope>");
    _ns1__CreateDocs in;

    ASSERT_EQ(proxy.CreateDocs(&in, documents), SOAP_OK);
    ASSERT_NE(documents.return_, nullptr);
    EXPECT_TRUE(documents.return_->IsError);
    EXPECT_EQ(documents.return_->Description, nullptr);
    EXPECT_EQ(documents.return_->Value, nullptr);
}

TEST_F(ProxyReplyTest, ignoresHeaderEntriesUnlessOneMustBeUnderstood)
{
    // A header entry the proxy has no binding for is skipped; only a mustUnderstand flag, "true"
    // under SOAP 1.2 or "1" under SOAP 1.1, turns the same reply into SOAP_MUSTUNDERSTAND.
    answerWith(withHeader(soap12Reply(versionResponse), "env",
                          "<h:Session xmlns:h=\"urn:session\">42</h:Session>"));
    ASSERT_EQ(getVersion(), SOAP_OK);
    EXPECT_EQ(version.return_, "2.0.3.17");

    answerWith(withHeader(
        soap12Reply(versionResponse), "env",
        "<h:Session xmlns:h=\"urn:session\" env:mustUnderstand=\"true\">42</h:Session>"));
    EXPECT_EQ(getVersion(), SOAP_MUSTUNDERSTAND);

    answerWith(
        withHeader(soap11Reply(versionResponse), "soap",
                   "<h:Session xmlns:h=\"urn:session\" soap:mustUnderstand=\"1\">42</h:Session>"));
    EXPECT_EQ(getVersion(), SOAP_MUSTUNDERSTAND);
}

// One fault scenario: the SOAP minor version digit (1 or 2), the envelope prefix, the fault code's
// local name and the result code the call must return.
struct FaultCase
{
    int soapVersion;
    const char *prefix;
    const char *code;
    int expectedResult;
};

// Printed in failure messages, for example "SOAP 1.2 env:Receiver".
std::ostream &operator<<(std::ostream &stream, const FaultCase &faultCase)
{
    return stream << "SOAP 1." << faultCase.soapVersion << " " << faultCase.prefix << ":"
                  << faultCase.code;
}

class FaultReplyTest
    : public SoapWireFixture
    , public ::testing::WithParamInterface<FaultCase>
{
protected:
    // Builds a fault in the parameter's version with every envelope element under the parameter's
    // prefix: SOAP 1.1 uses unprefixed faultcode, faultstring and detail, SOAP 1.2 uses
    // Code/Value, Reason/Text and Detail. An empty detail leaves the detail element out, and the
    // prefix is also handed to the reply helpers.
    std::string faultReply(const std::string &detail) const
    {
        const FaultCase &fault = GetParam();
        const std::string p = fault.prefix;
        if (fault.soapVersion == 1)
            return soap11Reply("<" + p + ":Fault><faultcode>" + p + ":" + fault.code +
                                   "</faultcode><faultstring>Нет доступа</faultstring>" +
                                   (detail.empty() ? "" : "<detail>" + detail + "</detail>") +
                                   "</" + p + ":Fault>",
                               p);
        return soap12Reply(
            "<" + p + ":Fault><" + p + ":Code><" + p + ":Value>" + p + ":" + fault.code + "</" + p +
                ":Value></" + p + ":Code><" + p + ":Reason><" + p +
                ":Text xml:lang=\"ru\">Нет доступа</" + p + ":Text></" + p + ":Reason>" +
                (detail.empty() ? "" : "<" + p + ":Detail>" + detail + "</" + p + ":Detail>") +
                "</" + p + ":Fault>",
            p);
    }

    int getVersion()
    {
        _ns1__GetVersion in;
        _ns1__GetVersionResponse out;
        return proxy.GetVersion(&in, out);
    }
};

TEST_P(FaultReplyTest, mapsTheFaultCodeAndKeepsStringAndDetail)
{
    const std::string detail = "<e:Error xmlns:e=\"urn:errors\">code 17</e:Error>";
    // Served with HTTP status 500; the detail must come back as the exact literal XML that was
    // sent.
    responder.enqueueReply(faultReply(detail), 500);

    EXPECT_EQ(getVersion(), GetParam().expectedResult);
    ASSERT_NE(proxy.soap_fault_string(), nullptr);
    EXPECT_STREQ(proxy.soap_fault_string(), "Нет доступа");
    ASSERT_NE(proxy.soap_fault_detail(), nullptr);
    EXPECT_EQ(std::string(proxy.soap_fault_detail()), detail);
}

TEST_P(FaultReplyTest, faultWithoutDetailHasANullDetail)
{
    // With no detail element the accessor returns null, not an empty string.
    responder.enqueueReply(faultReply(""), 500);

    EXPECT_EQ(getVersion(), GetParam().expectedResult);
    EXPECT_STREQ(proxy.soap_fault_string(), "Нет доступа");
    EXPECT_EQ(proxy.soap_fault_detail(), nullptr);
}

// Four prefixes times ten codes gives 40 cases; the code maps by its local name whatever the
// prefix, and a code outside the standard set, such as DataEncodingUnknown or Server.Database,
// gives plain SOAP_FAULT.
std::vector<FaultCase> faultCases()
{
    std::vector<FaultCase> cases;
    for (const char *prefix : {"SOAP-ENV", "env", "soap", "S"}) {
        cases.push_back({2, prefix, "Receiver", SOAP_SVR_FAULT});
        cases.push_back({2, prefix, "Sender", SOAP_CLI_FAULT});
        cases.push_back({2, prefix, "MustUnderstand", SOAP_MUSTUNDERSTAND});
        cases.push_back({2, prefix, "VersionMismatch", SOAP_VERSIONMISMATCH});
        cases.push_back({2, prefix, "DataEncodingUnknown", SOAP_FAULT});
        cases.push_back({1, prefix, "Server", SOAP_SVR_FAULT});
        cases.push_back({1, prefix, "Client", SOAP_CLI_FAULT});
        cases.push_back({1, prefix, "MustUnderstand", SOAP_MUSTUNDERSTAND});
        cases.push_back({1, prefix, "VersionMismatch", SOAP_VERSIONMISMATCH});
        cases.push_back({1, prefix, "Server.Database", SOAP_FAULT});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPrefix, FaultReplyTest, ::testing::ValuesIn(faultCases()),
                         [](const ::testing::TestParamInfo<FaultCase> &info) {
                             // Parameter names may hold only letters, digits and underscores, so
                             // other characters become '_'; SOAP 1.1 with SOAP-ENV and
                             // Server.Database becomes "Soap11_SOAP_ENV_Server_Database".
                             std::string name = "Soap1" + std::to_string(info.param.soapVersion) +
                                                "_" + info.param.prefix + "_" + info.param.code;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST_F(ProxyReplyTest, faultCodeOfAnotherNamespaceIsAPlainFault)
{
    // Here x is bound to another namespace, so the local name Receiver is not taken as an envelope
    // code and the result is a plain fault.
    answerWith(soap12Reply(
        "<env:Fault><env:Code><env:Value xmlns:x=\"urn:other\">x:Receiver</env:Value></env:Code>"
        "<env:Reason><env:Text>no</env:Text></env:Reason></env:Fault>"));

    EXPECT_EQ(getVersion(), SOAP_FAULT);
}

TEST_F(ProxyReplyTest, httpErrorStatusIsTheResult)
{
    // An HTTP error status without a SOAP fault is returned as the status number itself.
    responder.enqueueReply("<html><body>Not here</body></html>", 404, "text/html");
    EXPECT_EQ(getVersion(), 404);

    responder.enqueueReply("", 401, "text/plain");
    EXPECT_EQ(getVersion(), 401);
}

TEST_F(ProxyReplyTest, bodyWithNeitherResponseNorFaultFailsAsTheSendersFault)
{
    // The body holds another operation's response, so the call fails and the fault code is set to
    // the sender's.
    answerWith(
        soap12Reply("<ns1:SetDataListResponse xmlns:ns1=\"CM_BIM\"><ns1:return>ok</ns1:return>"
                    "</ns1:SetDataListResponse>"));

    EXPECT_NE(getVersion(), SOAP_OK);
    EXPECT_STREQ(*soap_faultcode(proxy.soap), "SOAP-ENV:Sender");
}

TEST_F(ProxyReplyTest, malformedOrTruncatedXmlFails)
{
    // Three failure shapes follow: an end tag missing its '>', a reply cut off inside the return
    // value, and text that is not XML at all; each need only give a non-OK result.
    answerWith(
        soap12Reply("<ns1:GetVersionResponse xmlns:ns1=\"CM_BIM\"><ns1:return>2.0</ns1:return"
                    "</ns1:GetVersionResponse>"));
    EXPECT_NE(getVersion(), SOAP_OK);

    const std::string whole = soap12Reply(versionResponse);
    answerWith(whole.substr(0, whole.find("</ns1:return>")));
    EXPECT_NE(getVersion(), SOAP_OK);

    answerWith("not xml at all");
    EXPECT_NE(getVersion(), SOAP_OK);
}

// expectedValue is checked only when expectedResult is SOAP_OK.
struct BooleanCase
{
    const char *element;
    int expectedResult;
    bool expectedValue;
};

std::ostream &operator<<(std::ostream &stream, const BooleanCase &booleanCase)
{
    return stream << booleanCase.element;
}

class BooleanReplyTest
    : public ProxyReplyTest
    , public ::testing::WithParamInterface<BooleanCase>
{
};

TEST_P(BooleanReplyTest, readsIsError)
{
    const BooleanCase &booleanCase = GetParam();

    ASSERT_EQ(createDocs(booleanCase.element), booleanCase.expectedResult);
    // On a failed read the answer object is not inspected.
    if (booleanCase.expectedResult == SOAP_OK) {
        ASSERT_NE(documents.return_, nullptr);
        EXPECT_EQ(documents.return_->IsError, booleanCase.expectedValue);
    }
}

// Accepted forms are true, false, 1 and 0, an xs:boolean type, and an empty-element tag or nil,
// which read as false. An open and close pair with no content, upper case, yes, other numbers and
// another xsi:type all give SOAP_TYPE, so <IsError/> and <IsError></IsError> read differently.
INSTANTIATE_TEST_SUITE_P(
    BooleanTexts, BooleanReplyTest,
    ::testing::Values(
        BooleanCase{"<ns2:IsError>true</ns2:IsError>", SOAP_OK, true},
        BooleanCase{"<ns2:IsError>false</ns2:IsError>", SOAP_OK, false},
        BooleanCase{"<ns2:IsError>1</ns2:IsError>", SOAP_OK, true},
        BooleanCase{"<ns2:IsError>0</ns2:IsError>", SOAP_OK, false},
        BooleanCase{"<ns2:IsError/>", SOAP_OK, false},
        BooleanCase{"<ns2:IsError xsi:nil=\"true\"/>", SOAP_OK, false},
        BooleanCase{"<ns2:IsError xsi:type=\"xs:boolean\">true</ns2:IsError>", SOAP_OK, true},
        BooleanCase{"<ns2:IsError></ns2:IsError>", SOAP_TYPE, false},
        BooleanCase{"<ns2:IsError>TRUE</ns2:IsError>", SOAP_TYPE, false},
        BooleanCase{"<ns2:IsError>yes</ns2:IsError>", SOAP_TYPE, false},
        BooleanCase{"<ns2:IsError>2</ns2:IsError>", SOAP_TYPE, false},
        BooleanCase{"<ns2:IsError>-1</ns2:IsError>", SOAP_TYPE, false},
        BooleanCase{"<ns2:IsError xsi:type=\"xs:int\">1</ns2:IsError>", SOAP_TYPE, false}));

TEST_F(ProxyReplyTest, nilAndAbsentStandardMembersReadAsNull)
{
    // A nil member reads as null, while an empty element, in either form, reads as an empty
    // string; xs:int typing on a string member still yields the text "7".
    ASSERT_EQ(
        getDataList(
            "<m:return><b:bimStandard><b:Code>Е01-01</b:Code><b:Name "
            "xsi:nil=\"true\"/><b:Key></b:Key>"
            "<b:Metric/><b:TypeLink xsi:type=\"xs:int\">7</b:TypeLink></b:bimStandard></m:return>"),
        SOAP_OK);

    ASSERT_NE(standards.return_, nullptr);
    ASSERT_EQ(standards.return_->bimStandard.size(), 1u);
    const ns2__bimStandard &standard = *standards.return_->bimStandard.front();
    EXPECT_EQ(valueOrNull(standard.Code), "Е01-01");
    EXPECT_EQ(standard.Name, nullptr);
    EXPECT_EQ(valueOrNull(standard.Key), "");
    EXPECT_EQ(valueOrNull(standard.Metric), "");
    EXPECT_EQ(valueOrNull(standard.TypeLink), "7");
    // Members that do not appear in the element stay null.
    for (const std::string *absent :
         {standard.StGroup, standard.Book, standard.ParamId, standard.KeyParent,
          standard.BookParent, standard.ParamMaterialId})
        EXPECT_EQ(absent, nullptr);
}

TEST_F(ProxyReplyTest, textMembersDecodeEntitiesAndCharacterReferences)
{
    // Predefined entities, decimal and hexadecimal character references and CDATA are decoded to
    // UTF-8, while leading and trailing spaces in the text are kept.
    ASSERT_EQ(getDataList("<m:return><b:bimStandard>"
                          "<b:Code>A&amp;B &lt;1&gt; &quot;q&quot; &apos;s&apos;</b:Code>"
                          "<b:Name>&#x41;&#1046;&#178; Бетон</b:Name>"
                          "<b:Key><![CDATA[<raw> & text]]></b:Key>"
                          "<b:Metric>  м3  </b:Metric>"
                          "</b:bimStandard></m:return>"),
              SOAP_OK);

    ASSERT_NE(standards.return_, nullptr);
    ASSERT_EQ(standards.return_->bimStandard.size(), 1u);
    const ns2__bimStandard &standard = *standards.return_->bimStandard.front();
    EXPECT_EQ(valueOrNull(standard.Code), "A&B <1> \"q\" 's'");
    EXPECT_EQ(valueOrNull(standard.Name), "AЖ² Бетон");
    EXPECT_EQ(valueOrNull(standard.Key), "<raw> & text");
    EXPECT_EQ(valueOrNull(standard.Metric), "  м3  ");
}

TEST_F(ProxyReplyTest, standardListKeepsDocumentOrderNilEntriesAndSkipsUnknownElements)
{
    // An unknown element between items is skipped, and a nil item stays in its place as a null
    // pointer; the third item repeats Name and puts Code after it, and the first Name is the one
    // kept.
    ASSERT_EQ(
        getDataList("<m:return><b:bimStandard><b:Code>1</b:Code></b:bimStandard>"
                    "<b:Unknown><b:Code>x</b:Code></b:Unknown>"
                    "<b:bimStandard xsi:nil=\"true\"/>"
                    "<b:bimStandard><b:Name>first</b:Name><b:Name>second</b:Name><b:Code>3</b:Code>"
                    "</b:bimStandard></m:return>"),
        SOAP_OK);

    ASSERT_NE(standards.return_, nullptr);
    const std::vector<ns2__bimStandard *> &items = standards.return_->bimStandard;
    ASSERT_EQ(items.size(), 3u);
    ASSERT_NE(items[0], nullptr);
    EXPECT_EQ(valueOrNull(items[0]->Code), "1");
    EXPECT_EQ(items[1], nullptr);
    ASSERT_NE(items[2], nullptr);
    EXPECT_EQ(valueOrNull(items[2]->Name), "first");
    EXPECT_EQ(valueOrNull(items[2]->Code), "3");
}

TEST_F(ProxyReplyTest, responseWithoutReturnLeavesItNull)
{
    // With no return element the call still succeeds and return_ stays null.
    ASSERT_EQ(getDataList(""), SOAP_OK);
    EXPECT_EQ(standards.return_, nullptr);
}

TEST_F(ProxyReplyTest, documentMembersAreReadInAnyOrderAndMissingOnesAreNull)
{
    // Members of each document arrive in a different order than declared, and IsError comes after
    // Value; nil and absent members read as null.
    ASSERT_EQ(
        createDocs(
            "<ns2:Value><ns2:bimDocument><ns2:Code>C-1</ns2:Code><ns2:Number>12</ns2:Number>"
            "<ns2:Name>Смета №1</ns2:Name><ns2:Id>d-1</ns2:Id></ns2:bimDocument>"
            "<ns2:bimDocument><ns2:Id>d-2</ns2:Id><ns2:Name xsi:nil=\"true\"/></ns2:bimDocument>"
            "</ns2:Value><ns2:IsError>false</ns2:IsError>"),
        SOAP_OK);

    ASSERT_NE(documents.return_, nullptr);
    EXPECT_FALSE(documents.return_->IsError);
    EXPECT_EQ(documents.return_->Description, nullptr);
    ASSERT_NE(documents.return_->Value, nullptr);
    const std::vector<ns2__bimDocument *> &list = documents.return_->Value->bimDocument;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(valueOrNull(list[0]->Id), "d-1");
    EXPECT_EQ(valueOrNull(list[0]->Name), "Смета №1");
    EXPECT_EQ(valueOrNull(list[0]->Number), "12");
    EXPECT_EQ(valueOrNull(list[0]->Code), "C-1");
    EXPECT_EQ(valueOrNull(list[1]->Id), "d-2");
    EXPECT_EQ(list[1]->Name, nullptr);
    EXPECT_EQ(list[1]->Number, nullptr);
    EXPECT_EQ(list[1]->Code, nullptr);
}

TEST_F(ProxyReplyTest, answerWithoutValueOrDescriptionReadsThemAsNull)
{
    // "1" reads as true, and the answer's members that are not sent stay null.
    ASSERT_EQ(createDocs("<ns2:IsError>1</ns2:IsError>"), SOAP_OK);

    ASSERT_NE(documents.return_, nullptr);
    EXPECT_TRUE(documents.return_->IsError);
    EXPECT_EQ(documents.return_->Description, nullptr);
    EXPECT_EQ(documents.return_->Value, nullptr);
}
