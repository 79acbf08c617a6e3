/*
 * Checks how loadTranslator finds .qm files and what makeTranslateFunctor builds from them. A file
 * is found in the given folder by name, with or without its suffix, and the folder text is used as
 * given. A missing file gives an empty result and is reported through the process-wide showError
 * if one is set. The functor translates by context and falls back to the source text. The fixture
 * records shown errors only after recordErrors.
 */
#include "TranslatorLoader.h"
#include "PluginFunctors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The folder where the build compiles the test translation.
const std::wstring translationDir = QStringLiteral(TEST_TRANSLATION_DIR).toStdWString();

class TranslatorLoaderTest : public testing::Test
{
protected:
    // showError is process-wide, and the recording lambda captures this fixture. Leaving it set
    // would let it outlive m_shownErrors and fire in later tests.
    void TearDown() override { showError = nullptr; }

    void recordErrors()
    {
        showError = [this](QString text) { m_shownErrors.push_back(std::move(text)); };
    }

    std::vector<QString> m_shownErrors;
};

} // namespace

TEST_F(TranslatorLoaderTest, loadsTheFileWithOrWithoutItsSuffix)
{
    recordErrors();
    // Both spellings must reach the same file, and neither may show an error.
    for (const char *fileName : {"plugin_test_ru.qm", "plugin_test_ru"}) {
        const auto translator = loadTranslator(fileName, translationDir);
        ASSERT_TRUE(translator) << fileName;
        EXPECT_EQ(translator->translate("global", "Error"), QStringLiteral("Ошибка")) << fileName;
    }
    EXPECT_TRUE(m_shownErrors.empty());
}

// The host's folder text is taken character for character: a leading U+FEFF is part of the
// folder's name (here a folder relative to the working folder), not a byte-order mark to drop.
TEST_F(TranslatorLoaderTest, loadsFromAFolderWhoseNameBeginsWithAByteOrderMarkCharacter)
{
    const QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    const QString folder = QChar(0xFEFF) + QStringLiteral("Переводы");
    ASSERT_TRUE(QDir(parent.path()).mkdir(folder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_TRANSLATION_DIR "/plugin_test_ru.qm"),
                            parent.filePath(folder + QStringLiteral("/plugin_test_ru.qm"))));
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(parent.path()));
    recordErrors();

    const auto translator = loadTranslator("plugin_test_ru.qm", folder.toStdWString());

    // Restored before the assertions, so an early return from ASSERT_TRUE cannot leave the process
    // inside the temporary folder.
    QDir::setCurrent(workingFolder);
    ASSERT_TRUE(translator);
    EXPECT_EQ(translator->translate("global", "Error"), QStringLiteral("Ошибка"));
}

TEST_F(TranslatorLoaderTest, reportsAMissingFileThroughShowError)
{
    recordErrors();

    // This file is absent from the test folder, so exactly one error text is shown.
    EXPECT_FALSE(loadTranslator("modelexplorerplugin_ru.qm", translationDir));
    ASSERT_EQ(m_shownErrors.size(), 1u);
    EXPECT_EQ(m_shownErrors[0], QStringLiteral("Cannot open localization file."));
}

TEST_F(TranslatorLoaderTest, missingFileBeforeShowErrorIsSetIsOnlyAnEmptyResult)
{
    // Relies on TearDown having cleared the functor after earlier tests. With it empty, a missing
    // file must give an empty result without calling anything.
    ASSERT_FALSE(showError);

    EXPECT_FALSE(loadTranslator("plugin_test_ru.qm", L"/nonexistent/folder"));
}

TEST(TranslateFunctorTest, translatesByContextAndFallsBackToTheSourceText)
{
    const auto translator = loadTranslator("plugin_test_ru.qm", translationDir);
    ASSERT_TRUE(translator);
    const TranslateFunctor translateText = makeTranslateFunctor(translator);

    // The 'property' context has its own translation of the same source. The 'level' context and
    // the untranslated sources have none, so their source text comes back, non-Latin text
    // included.
    const struct
    {
        const char *context;
        const char *source;
        QString expected;
    } cases[] = {
        {"global", "Error", QStringLiteral("Ошибка")},
        {"property", "Error", QStringLiteral("Ошибка свойства")},
        {"level", "Error", QStringLiteral("Error")},
        {"global", "Not translated yet", QStringLiteral("Not translated yet")},
        {"global", "Нет перевода", QStringLiteral("Нет перевода")},
    };
    for (const auto &text : cases)
        EXPECT_EQ(translateText(text.context, text.source), text.expected)
            << text.context << " " << text.source;
}

TEST(TranslateFunctorTest, keepsItsTranslatorAlive)
{
    // The translator is only a temporary here, so the functor must keep its own reference for the
    // call below to still translate.
    TranslateFunctor translateText =
        makeTranslateFunctor(loadTranslator("plugin_test_ru.qm", translationDir));

    EXPECT_EQ(translateText("global", "Error"), QStringLiteral("Ошибка"));
}

TEST(TranslateFunctorTest, withoutTranslatorReturnsTheSourceText)
{
    const TranslateFunctor translateText = makeTranslateFunctor(nullptr);

    EXPECT_EQ(translateText("global", "Смета"), QStringLiteral("Смета"));
}

TEST(TranslateFunctorTest, processWideFunctorsStartEmpty)
{
    EXPECT_FALSE(translate);
    EXPECT_FALSE(showError);
    EXPECT_THROW(translate("global", "Error"), std::bad_function_call);
}
