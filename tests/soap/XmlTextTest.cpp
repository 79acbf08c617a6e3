// The writer of the contract's text members, on its own: what each kind of character in a
// text becomes in the element's content.
#include "StrictXml.h"
#include "soapH.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string replacement = "\xEF\xBF\xBD"; // U+FFFD

// The document that the text member writer writes for `text` as its one element "t", with
// the client's modes: the XML declaration, then the element with the namespace table.
std::string writtenDocument(const std::string &text)
{
    struct soap *const soap = soap_new1(SOAP_C_UTFSTRING);
    std::ostringstream out;
    soap->os = &out;
    soap_begin_send(soap);
    const int result = soap_out_xsd__string(soap, "t", -1, &text, "");
    soap_end_send(soap);
    soap_destroy(soap);
    soap_end(soap);
    soap_free(soap);
    EXPECT_EQ(result, SOAP_OK);
    return out.str();
}

// The content of the element "t" of such a document.
std::string contentOf(const std::string &document)
{
    const std::size_t start = document.find('>', document.find("<t")) + 1;
    return document.substr(start, document.rfind("</t>") - start);
}

struct TextCase
{
    const char *what;
    std::string text;
    std::string content;
};

const std::vector<TextCase> textCases = {
    {"plain and Cyrillic text", "Стена 1", "Стена 1"},
    {"a character outside the BMP", "\xF0\x9D\x84\x9E", "\xF0\x9D\x84\x9E"},
    {"a C1 control and U+FFFD itself", "\xC2\x85" + replacement, "\xC2\x85" + replacement},
    {"markup characters", "a&b<c>d", "a&amp;b&lt;c&gt;d"},
    {"tab, line feed, carriage return", "a\tb\nc\rd\r\n", "a\tb\nc&#xD;d&#xD;\n"},
    {"DEL", "a\x7F", "a&#x7F;"},
    {"NUL inside the text", std::string("a\0b", 3), "a" + replacement + "b"},
    {"BEL and ESC",
     "a\x07"
     "b\x1B",
     "a" + replacement + "b" + replacement},
    {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", replacement + replacement},
    {"an encoded surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
    {"a code point above U+10FFFF", "\xF4\x90\x80\x80",
     replacement + replacement + replacement + replacement},
    {"an overlong form", "\xC0\xAF", replacement + replacement},
    {"a byte that is never UTF-8",
     "a\xFF"
     "b",
     "a" + replacement + "b"},
    {"a sequence cut by ASCII", "\xE2\x82x", replacement + "x"},
    {"a sequence cut by the end", "a\xE2\x82", "a" + replacement},
    {"a lone continuation byte", "\x80", replacement},
};

TEST(XmlTextTest, everyTextGoesOutWholeWithOnlyCharactersThatXml10Allows)
{
    for (const TextCase &textCase : textCases) {
        const std::string document = writtenDocument(textCase.text);
        EXPECT_EQ(contentOf(document), textCase.content) << textCase.what;
        const TestSupport::StrictXml read(document);
        EXPECT_TRUE(read.wellFormed()) << textCase.what << ": " << read.error();
    }
}

// Every C0 control that XML 1.0 forbids is replaced, on its own and between other text.
TEST(XmlTextTest, everyForbiddenControlCharacterIsReplaced)
{
    for (char control = 0; control < 0x20; ++control) {
        if (control == '\t' || control == '\n' || control == '\r')
            continue;
        const std::string document = writtenDocument(std::string("x") + control + "y");
        EXPECT_EQ(contentOf(document), "x" + replacement + "y") << int(control);
        EXPECT_TRUE(TestSupport::StrictXml(document).wellFormed()) << int(control);
    }
}

// The reader of a strict service sees the same text as the writer was given, except for
// the replaced characters.
TEST(XmlTextTest, aStrictReaderReadsTheTextBack)
{
    const std::string text = std::string("Дверь\0№1 & <2>\tконец\r\n", 34);
    const TestSupport::StrictXml read(writtenDocument(text));
    ASSERT_TRUE(read.wellFormed()) << read.error();
    EXPECT_EQ(read.texts("t"),
              std::vector<std::string>{"Дверь" + replacement + "№1 & <2>\tконец\r\n"});
}

} // namespace
