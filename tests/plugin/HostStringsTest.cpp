#include "HostStrings.h"

#include <gtest/gtest.h>

TEST(HostStringsTest, toQStringKeepsEmbeddedZerosAndGivesEmptyForNull)
{
    const OLECHAR characters[] = {u'a', 0, u'б', 0};
    const BSTR text = SysAllocStringLen(characters, 4);
    const QString converted = toQString(text);
    SysFreeString(text);

    EXPECT_EQ(converted.size(), 4);
    EXPECT_EQ(converted, QString::fromUtf16(characters, 4));
    EXPECT_TRUE(toQString(nullptr).isEmpty());
}

TEST(HostStringsTest, toBstrCopiesAllCharactersWithTheirLength)
{
    const QString text = QStringLiteral("Ошибка") + QChar(0) + QStringLiteral("x");
    _bstr_t converted = toBstr(text);

    ASSERT_EQ(SysStringLen(converted.GetBSTR()), 8u);
    EXPECT_EQ(toQString(converted.GetBSTR()), text);
    EXPECT_EQ(toQString(toBstr(QString()).GetBSTR()), QString());
}

TEST(HostStringsTest, debugStreamWritesAStdStringWithoutQuotes)
{
    QString written;
    QDebug(&written) << std::string("PluginVorin") << "started.";
    EXPECT_EQ(written, QStringLiteral("PluginVorin started. "));
}
