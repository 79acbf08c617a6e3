// The texts of a fault (its string, reason and the like, and its detail) are read by our own
// readers, which keep a head of each text however long the service makes it. Within the head
// they read what the runtime's readers read; beyond it they only count.
#include "SoapWireFixture.h"
#include "soap/TextHead.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

extern "C" char **vorin_soap_instring(struct soap *soap, const char *tag, char **text,
                                      const char *type, int typeId, int flag, long minLength,
                                      long maxLength, const char *pattern);
extern "C" char **vorin_soap_inliteral(struct soap *soap, const char *tag, char **text);

namespace {

// What one reader made of an element, and whether the element's end was found after it.
struct ReadText
{
    bool read = false;
    std::string text;
    bool isNull = false;
    int error = SOAP_OK;
    bool endFollows = false;

    bool operator==(const ReadText &other) const
    {
        return read == other.read && text == other.text && isNull == other.isNull &&
               error == other.error && endFollows == other.endFollows;
    }
};

std::ostream &operator<<(std::ostream &stream, const ReadText &read)
{
    return stream << "read " << read.read << " text [" << read.text << "] null " << read.isNull
                  << " error " << read.error << " end follows " << read.endFollows;
}

using TextReader = char **(*)(struct soap *, const char *, char **, const char *, int, int, long,
                              long, const char *);
using LiteralReader = char **(*)(struct soap *, const char *, char **);

// A context reading `xml` as the client reads a reply: UTF-8 text passed unconverted.
class XmlInput final
{
public:
    explicit XmlInput(const std::string &xml)
        : m_stream(xml)
    {
        m_soap->is = &m_stream;
        soap_begin_recv(m_soap);
    }
    ~XmlInput()
    {
        soap_destroy(m_soap);
        soap_end(m_soap);
        soap_free(m_soap);
    }
    XmlInput(const XmlInput &) = delete;
    XmlInput &operator=(const XmlInput &) = delete;

    struct soap *context() const { return m_soap; }

private:
    std::istringstream m_stream;
    struct soap *const m_soap = soap_new1(SOAP_C_UTFSTRING | SOAP_ENC_XML);
};

ReadText result(struct soap *soap, char **read, const char *text, const char *endTag)
{
    ReadText outcome;
    outcome.read = read != nullptr;
    outcome.isNull = read != nullptr && text == nullptr;
    outcome.text = text ? text : "";
    outcome.error = soap->error;
    outcome.endFollows = read != nullptr && soap_element_end_in(soap, endTag) == SOAP_OK;
    return outcome;
}

// Reads <faultstring>...</faultstring> as a plain text, then the end of the reply's <r>.
ReadText readText(TextReader reader, const std::string &element)
{
    const XmlInput input("<r>" + element + "</r>");
    struct soap *const soap = input.context();
    soap_element_begin_in(soap, "r", 0, nullptr);
    char *text = nullptr;
    char **const read = reader(soap, "faultstring", &text, "xsd:string", 3, 1, 0, -1, nullptr);
    return result(soap, read, text, "r");
}

// Reads the content of <detail> as the fault's detail reader does: it looks for a known
// element first, then takes what is there as literal XML.
ReadText readLiteral(LiteralReader reader, const std::string &content)
{
    const XmlInput input("<detail>" + content + "</detail>");
    struct soap *const soap = input.context();
    soap_element_begin_in(soap, "detail", 0, nullptr);
    soap_peek_element(soap);
    char *text = nullptr;
    char **const read = reader(soap, "-any", &text);
    return result(soap, read, text, "detail");
}

class FaultTextAsTheRuntimeReadsIt : public testing::TestWithParam<const char *>
{
};

TEST_P(FaultTextAsTheRuntimeReadsIt, plainText)
{
    EXPECT_EQ(readText(vorin_soap_instring, GetParam()), readText(soap_instring, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Elements, FaultTextAsTheRuntimeReadsIt,
    testing::Values("<faultstring>Нет доступа</faultstring>",
                    "<faultstring>a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;</faultstring>",
                    "<faultstring>&#10;line&#xD;&#x4E2D;&#20013;</faultstring>",
                    "<faultstring><![CDATA[<x>&]]> after</faultstring>",
                    "<faultstring>a<b c=\"1\" d='2'>in</b>z<e/>f</faultstring>",
                    "<faultstring>path a/b</faultstring>", "<faultstring/>",
                    "<faultstring></faultstring>",
                    "<faultstring xsi:nil=\"true\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>",
                    "<other>x</other>"));

class FaultDetailAsTheRuntimeReadsIt : public testing::TestWithParam<const char *>
{
};

TEST_P(FaultDetailAsTheRuntimeReadsIt, literal)
{
    EXPECT_EQ(readLiteral(vorin_soap_inliteral, GetParam()),
              readLiteral(soap_inliteral, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Contents, FaultDetailAsTheRuntimeReadsIt,
    testing::Values("<e:Error xmlns:e=\"urn:errors\">code 17</e:Error>",
                    "<e a=\"1\" b='x' xmlns=\"urn:x\" xmlns:p=\"urn:p\" p:c=\"3\">t<g/>u</e>",
                    "<e><f a=\"&lt;\">x &amp; y</f><g/></e>", "<e/>", "<e b=\"\" />",
                    "<e>first</e><f>second</f>", "Try again later", "text &lt; here", ""));

// Where the literal is written from what the parser decoded, as the head says.
TEST(FaultDetailReaderTest, writesDecodedCharactersAndTheContentOfCdata)
{
    EXPECT_EQ(readLiteral(vorin_soap_inliteral, "<e>&#10;&#x4E2D;<![CDATA[<x>]]></e>").text,
              "<e>\n中<x></e>");
}

std::string repeated(char character, std::size_t count)
{
    return std::string(count, character);
}

TEST(FaultTextReaderTest, keepsTheHeadOfALongTextAndReadsOnAfterIt)
{
    const std::string longText = "Нет доступа " + repeated('x', 1 << 20);
    const ReadText read =
        readText(vorin_soap_instring, "<faultstring>" + longText + "</faultstring>");
    EXPECT_TRUE(read.endFollows);
    EXPECT_LE(read.text.size(), TextHead::limit);
    EXPECT_EQ(read.text.rfind("Нет доступа xxx", 0), 0u) << read.text.substr(0, 40);
    EXPECT_NE(read.text.find("(cut, " + std::to_string(longText.size()) + " bytes in all)"),
              std::string::npos)
        << read.text.substr(read.text.size() - 60);
}

TEST(FaultDetailReaderTest, keepsTheHeadOfALongDetailAndReadsOnAfterIt)
{
    const std::string element = "<trace>" + repeated('y', 1 << 20) + "<frame/></trace>";
    const ReadText read = readLiteral(vorin_soap_inliteral, element);
    EXPECT_TRUE(read.endFollows);
    EXPECT_LE(read.text.size(), TextHead::limit);
    EXPECT_EQ(read.text.rfind("<trace>yyy", 0), 0u);
    EXPECT_NE(read.text.find("(cut, " + std::to_string(element.size()) + " bytes in all)"),
              std::string::npos);
}

// A fault whose texts are far longer than anyone reads still maps its code, and the proxy reads
// the next reply as usual.
class LongFaultReplyTest : public SoapWireFixture
{
protected:
    int getVersion()
    {
        _ns1__GetVersion in;
        _ns1__GetVersionResponse out;
        return proxy.GetVersion(&in, out);
    }
};

TEST_F(LongFaultReplyTest, keepsHeadsOfReasonAndDetailAndMapsTheCode)
{
    const std::string reason = "Сервер занят " + repeated('r', 1 << 20);
    const std::string detail =
        "<e:Trace xmlns:e=\"urn:errors\">" + repeated('d', 1 << 20) + "</e:Trace>";
    answerWith(SoapWire::soap12Reply(
        "<env:Fault><env:Code><env:Value>env:Receiver</env:Value></env:Code>"
        "<env:Reason><env:Text xml:lang=\"ru\">" +
        reason + "</env:Text></env:Reason><env:Detail>" + detail + "</env:Detail></env:Fault>"));
    EXPECT_EQ(getVersion(), SOAP_SVR_FAULT);
    const std::string faultString = proxy.soap_fault_string();
    const std::string faultDetail = proxy.soap_fault_detail();
    EXPECT_LE(faultString.size(), TextHead::limit);
    EXPECT_EQ(faultString.rfind("Сервер занят rrr", 0), 0u);
    EXPECT_NE(faultString.find(std::to_string(reason.size()) + " bytes in all"), std::string::npos);
    EXPECT_LE(faultDetail.size(), TextHead::limit);
    EXPECT_EQ(faultDetail.rfind("<e:Trace xmlns:e=\"urn:errors\">ddd", 0), 0u);
    EXPECT_NE(faultDetail.find(std::to_string(detail.size()) + " bytes in all"), std::string::npos);

    answerWith(SoapWire::soap11Reply("<soap:Fault><faultcode>soap:Client</faultcode>"
                                     "<faultstring>short</faultstring></soap:Fault>"));
    EXPECT_EQ(getVersion(), SOAP_CLI_FAULT);
    EXPECT_STREQ(proxy.soap_fault_string(), "short");
}

} // namespace
