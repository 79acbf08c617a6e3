/*
 * Tests AuthenticateVorinServiceWidget, which is built from a stored service address and user
 * name, where an empty value takes the form's default. The tests check the form's texts and
 * defaults, the connect button's setup, and which fields emit credsEnterend on Return or Enter.
 * They also check what credentials() returns from the typed fields and how setError styles its
 * label. Each test builds its own form and finds the widgets by object name, so no state is shared
 * between tests.
 */
#include "AuthenticateVorinServiceWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Defaults for an empty stored address and user name, used both by the defaults test and by the
// stored-values cases.
const QString defaultUrl = QStringLiteral("http://localhost/vorin30/ws/bim.z9ws");
const QString defaultUserName = QStringLiteral("Администратор");

template<typename Child>
Child *child(const QWidget &form, const char *name)
{
    // Searches recursively by object name; a missing widget is recorded as a failure that carries
    // its name, and the test goes on with a null pointer.
    auto *const found = form.findChild<Child *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QLineEdit *lineEdit(const QWidget &form, const char *name)
{
    return child<QLineEdit>(form, name);
}

} // namespace

TEST(AuthenticateVorinServiceWidget, showsItsTextsAndDefaults)
{
    const AuthenticateVorinServiceWidget form({}, {});

    EXPECT_EQ(form.objectName(), "AuthenticateVorinServiceWidget");
    // Masking keeps only the window type, so extra hint bits in the flags cannot change the
    // comparison.
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(form.windowTitle(), "AuthenticateVorinServiceWidget/windowTitle");
    EXPECT_EQ(child<QLabel>(form, "label_3")->text(), "Адрес сервиса");
    EXPECT_EQ(child<QLabel>(form, "label")->text(), "Имя пользователя");
    EXPECT_EQ(child<QLabel>(form, "label_2")->text(), "Пароль");
    EXPECT_EQ(lineEdit(form, "VorinServiceURLLineEdit")->text(), defaultUrl);
    EXPECT_EQ(lineEdit(form, "UsernameLineEdit")->text(), defaultUserName);
    EXPECT_TRUE(lineEdit(form, "PasswordLineEdit")->text().isEmpty());
    EXPECT_EQ(lineEdit(form, "PasswordLineEdit")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(child<QLabel>(form, "optionalError")->text().isEmpty());
}

TEST(AuthenticateVorinServiceWidget, connectButtonIsTheFixedSizeDefaultButton)
{
    const AuthenticateVorinServiceWidget form({}, {});
    const QPushButton *const button = child<QPushButton>(form, "connectButton");

    EXPECT_EQ(button->text(), "Подключиться");
    EXPECT_TRUE(button->isDefault());
    // The button is the form's default without being auto-default.
    EXPECT_FALSE(button->autoDefault());
    EXPECT_EQ(button->minimumSize(), QSize(120, 30));
    EXPECT_EQ(button->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(button->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

// name becomes the suffix of the test name through the generator below; the stored pair goes to
// the constructor, and the shown pair is the text the fields must hold.
struct StoredValuesCase
{
    const char *name;
    QString storedUrl;
    QString storedUserName;
    QString shownUrl;
    QString shownUserName;
};

class AuthenticateVorinServiceWidgetStoredValues : public ::testing::TestWithParam<StoredValuesCase>
{
};

// Each field falls back to its own default independently. For example, onlyUrlStored shows the
// stored address with the default user name.
TEST_P(AuthenticateVorinServiceWidgetStoredValues, storedValuesReplaceOnlyTheirOwnDefault)
{
    const StoredValuesCase &testCase = GetParam();
    const AuthenticateVorinServiceWidget form(testCase.storedUrl, testCase.storedUserName);

    EXPECT_EQ(lineEdit(form, "VorinServiceURLLineEdit")->text(), testCase.shownUrl);
    EXPECT_EQ(lineEdit(form, "UsernameLineEdit")->text(), testCase.shownUserName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuthenticateVorinServiceWidgetStoredValues,
    ::testing::Values(StoredValuesCase{"nothingStored", {}, {}, defaultUrl, defaultUserName},
                      StoredValuesCase{"bothStored", "http://127.0.0.1:8080/ws", "Иванов",
                                       "http://127.0.0.1:8080/ws", "Иванов"},
                      StoredValuesCase{"onlyUrlStored",
                                       "http://127.0.0.1:8080/ws",
                                       {},
                                       "http://127.0.0.1:8080/ws",
                                       defaultUserName},
                      StoredValuesCase{
                          "onlyUserNameStored", {}, "operator", defaultUrl, "operator"}),
    [](const ::testing::TestParamInfo<StoredValuesCase> &info) { return info.param.name; });

// credsEnteredCount counts both key presses made on the one field, so 2 means one signal per
// press.
struct ReturnKeyCase
{
    const char *field;
    int credsEnteredCount;
};

class AuthenticateVorinServiceWidgetReturnKey : public ::testing::TestWithParam<ReturnKeyCase>
{
};

TEST_P(AuthenticateVorinServiceWidgetReturnKey, onlyThePasswordFieldFinishesTheForm)
{
    AuthenticateVorinServiceWidget form({}, {});
    const QSignalSpy credsEntered(&form, &AuthenticateVorinServiceWidget::credsEnterend);

    // Return and Enter are different keys, so both are pressed to cover each.
    QTest::keyClick(lineEdit(form, GetParam().field), Qt::Key_Return);
    QTest::keyClick(lineEdit(form, GetParam().field), Qt::Key_Enter);

    EXPECT_EQ(credsEntered.count(), GetParam().credsEnteredCount);
}

INSTANTIATE_TEST_SUITE_P(Fields, AuthenticateVorinServiceWidgetReturnKey,
                         ::testing::Values(ReturnKeyCase{"VorinServiceURLLineEdit", 0},
                                           ReturnKeyCase{"UsernameLineEdit", 0},
                                           ReturnKeyCase{"PasswordLineEdit", 2}),
                         [](const ::testing::TestParamInfo<ReturnKeyCase> &info) {
                             return std::string(info.param.field);
                         });

// One click must give exactly one signal, not one from the click and another from the
// default-button handling.
TEST(AuthenticateVorinServiceWidget, connectButtonAsksToConnectOncePerClick)
{
    AuthenticateVorinServiceWidget form({}, {});
    const QSignalSpy credsEntered(&form, &AuthenticateVorinServiceWidget::credsEnterend);

    QTest::mouseClick(child<QPushButton>(form, "connectButton"), Qt::LeftButton);

    EXPECT_EQ(credsEntered.count(), 1);
}

// A pasted address often brings a blank or a line end with it; the other fields are taken as
// typed, a password may well begin or end with a blank.
TEST(AuthenticateVorinServiceWidget, credentialsAreTheTypedTextsInUtf8WithTheAddressTrimmed)
{
    AuthenticateVorinServiceWidget form({}, {});
    // Both fields start with defaults, so they are cleared before typing, or the typed text would
    // be added to the defaults.
    lineEdit(form, "VorinServiceURLLineEdit")->clear();
    lineEdit(form, "UsernameLineEdit")->clear();
    QTest::keyClicks(lineEdit(form, "VorinServiceURLLineEdit"), " http://127.0.0.1:1/ws ");
    // Appends a tab and a line end after the typed trailing blank, so the address ends in three
    // kinds of whitespace, all of which must be trimmed.
    lineEdit(form, "VorinServiceURLLineEdit")->insert(QStringLiteral("\t\n"));
    // Key clicks cover ASCII only; Cyrillic goes in as if pasted.
    lineEdit(form, "UsernameLineEdit")->insert(QStringLiteral("Сметчик"));
    lineEdit(form, "PasswordLineEdit")->insert(QStringLiteral(" пароль 1 "));

    const WebService::ConnectionInfo info = form.credentials();

    EXPECT_EQ(info.url, "http://127.0.0.1:1/ws");
    // The u8 literals make the expected values UTF-8 bytes, so the fields must be encoded as UTF-8
    // and not in a local code page.
    EXPECT_EQ(info.username, u8"Сметчик");
    EXPECT_EQ(info.password, u8" пароль 1 ");
}

TEST(AuthenticateVorinServiceWidget, credentialsOfAnUntouchedFormHoldTheDefaultsAndNoPassword)
{
    // Only the address is stored. The user name falls back to its default, and the password, which
    // has no default, comes back as an empty string.
    const AuthenticateVorinServiceWidget form(QStringLiteral("http://127.0.0.1:9/x"), {});

    const WebService::ConnectionInfo info = form.credentials();

    EXPECT_EQ(info.url, "http://127.0.0.1:9/x");
    EXPECT_EQ(info.username, u8"Администратор");
    EXPECT_EQ(info.password, "");
}

TEST(AuthenticateVorinServiceWidget, setErrorShowsTheTextInRedAndAnEmptyTextKeepsTheStyle)
{
    AuthenticateVorinServiceWidget form({}, {});
    const QLabel *const error = child<QLabel>(form, "optionalError");
    // No style before the first error.
    EXPECT_TRUE(error->styleSheet().isEmpty());

    form.setError(QStringLiteral("Ошибка подключения: 401"));
    EXPECT_EQ(error->text(), "Ошибка подключения: 401");
    EXPECT_EQ(error->styleSheet(), "QLabel { color : red; }");

    // Clearing the text leaves the red style in place; the label simply shows nothing.
    form.setError({});
    EXPECT_TRUE(error->text().isEmpty());
    EXPECT_EQ(error->styleSheet(), "QLabel { color : red; }");
}
