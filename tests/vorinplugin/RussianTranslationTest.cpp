// The Russian translation names the catalogue's standards with one word in every text.
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One <message> element of the translation file, holding its source and translation texts.
struct Message
{
    QString source;
    QString translation;
};

// Streams the file's XML. Each <message> start adds a new entry, and later <source> or
// <translation> elements fill the last one; such elements before any message are skipped. A failed
// open or a parse error is recorded as a non-fatal failure, and whatever was read is returned.
std::vector<Message> russianMessages()
{
    QFile file(QStringLiteral(VORIN_RUSSIAN_TRANSLATION));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << VORIN_RUSSIAN_TRANSLATION;
    std::vector<Message> messages;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("message"))
            messages.emplace_back();
        else if (reader.name() == QLatin1String("source") && !messages.empty())
            messages.back().source = reader.readElementText();
        else if (reader.name() == QLatin1String("translation") && !messages.empty())
            messages.back().translation = reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return messages;
}

} // namespace

// No translation may contain the stem "расценк". Every message whose source mentions "standard",
// in any case, must contain "норматив". Requiring at least 5 such messages stops an empty or
// unread file from passing.
TEST(RussianTranslationTest, everyTextAboutAStandardCallsItNormativ)
{
    int aboutStandards = 0;
    for (const Message &message : russianMessages()) {
        EXPECT_FALSE(message.translation.contains(QStringLiteral("расценк"), Qt::CaseInsensitive))
            << message.translation.toStdString();
        if (!message.source.contains(QLatin1String("standard"), Qt::CaseInsensitive))
            continue;
        ++aboutStandards;
        EXPECT_TRUE(message.translation.contains(QStringLiteral("норматив"), Qt::CaseInsensitive))
            << message.source.toStdString() << " -> " << message.translation.toStdString();
    }
    EXPECT_GE(aboutStandards, 5);
}
