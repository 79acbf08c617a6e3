#include "Utf8Text.h"

#include <gtest/gtest.h>

namespace {

// The request builders' conversion gives exactly Qt's UTF-8, for every kind of character: ASCII,
// two- and three-byte characters, surrogate pairs, and lone or reversed surrogates ('?').
TEST(Utf8TextTest, GivesQtsUtf8ForEveryKindOfCharacter)
{
    const std::u16string cases[] = {
        u"",
        u"Id",
        u"ElementsNumber and more than fifteen",
        u"Ø ß é ©",
        u"Стена наружная №1 «С-1»",
        u"€ ∑ 中文 \uFFFD \uFFFF",
        u"\U0001F600 a \U00010348",
        {u'a', char16_t(0xD800), u'b'},
        {char16_t(0xDC00), char16_t(0xD800)},
        {u'x', char16_t(0xD83D)},
        {u'\0', u'z'},
    };
    for (const std::u16string &text : cases) {
        const QString qt = QString::fromUtf16(text.data(), int(text.size()));
        SCOPED_TRACE(qt.toStdString());
        EXPECT_EQ(toUtf8String(qt), qt.toStdString());
        EXPECT_EQ(toUtf8String(text.data(), text.size()), qt.toStdString());
    }
}

} // namespace
