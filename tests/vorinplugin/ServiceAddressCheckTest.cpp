// The service addresses the login form accepts and refuses, typed into the real form, and the
// connection dialog sending nothing for a refused one.
#include "ServiceAddressCheck.h"
#include "AuthenticateVorinServiceWidget.h"
#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "CreateWebServiceConnectionController.h"
#include "PluginSettings.h"
#include "QtTestPrinters.h"
#include "RawHttpResponder.h"

#include <StandInHost.h>
#include <model/ObjectTypes.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

#include <comdef.h>

#include <gtest/gtest.h>

namespace {

using Verdict = ServiceAddressCheck::Verdict;

struct AddressCase
{
    const char *address;
    Verdict verdict;
    // The key of the refusal text (the tests' translate functor shows context and key).
    const char *refusal;
};

const char emptyText[] = "Enter the address of the service";
const char formText[] = "The address of the service must have the form http://host[:port]/path";
const char httpsText[] = "HTTPS addresses are not supported: enter the service's address that "
                         "begins with http://";
const char httpOnlyText[] = "Only addresses that begin with http:// are supported";
const char userText[] = "The address must not contain a user name or password: enter them in "
                        "their own fields";
const char portText[] = "The port of the address must be a number from 1 to 65535";

const AddressCase addressCases[] = {
    {"http://localhost/vorin30/ws/bim.z9ws", Verdict::Accepted, nullptr},
    {"http://127.0.0.1:8080/vorin30/ws/bim.z9ws", Verdict::Accepted, nullptr},
    {"HTTP://Service.Example:1/path", Verdict::Accepted, nullptr},
    {"http://[::1]:65535/ws", Verdict::Accepted, nullptr},
    {"http://host/", Verdict::Accepted, nullptr},
    {"", Verdict::Empty, emptyText},
    {"localhost/vorin30/ws/bim.z9ws", Verdict::NotAnAddress, formText},
    {"http://", Verdict::NotAnAddress, formText},
    {"http:///vorin30", Verdict::NotAnAddress, formText},
    {"http://host", Verdict::NotAnAddress, formText},
    {"http://host/path?user=admin", Verdict::NotAnAddress, formText},
    {"http://host/path#top", Verdict::NotAnAddress, formText},
    {"http://host/two words", Verdict::NotAnAddress, formText},
    {" http://host/path", Verdict::NotAnAddress, formText},
    {"https://host/vorin30/ws/bim.z9ws", Verdict::HttpsNotSupported, httpsText},
    {"HTTPS://host:443/path", Verdict::HttpsNotSupported, httpsText},
    {"file:///etc/passwd", Verdict::NotHttp, httpOnlyText},
    {"ftp://host/path", Verdict::NotHttp, httpOnlyText},
    {"http://user:secret@host/path", Verdict::UserInformation, userText},
    {"http://user@host/path", Verdict::UserInformation, userText},
    {"http://user:secret@host:99999/path", Verdict::UserInformation, userText},
    {"http://host:0/path", Verdict::InvalidPort, portText},
    {"http://host:65536/path", Verdict::InvalidPort, portText},
    {"http://host:http/path", Verdict::InvalidPort, portText},
    {"http://host:/path", Verdict::InvalidPort, portText},
    {"http://[::1]:x/path", Verdict::InvalidPort, portText},
};

template<typename Child>
Child *child(const QWidget &parent, const char *name)
{
    auto *const found = parent.findChild<Child *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString shownRefusal(const char *refusal)
{
    return refusal ? QStringLiteral("ServiceAddressCheck/") + QString::fromUtf8(refusal)
                   : QString();
}

} // namespace

TEST(ServiceAddressCheckTest, theFormConnectsOnlyWithAnAddressItCanCall)
{
    for (const AddressCase &entry : addressCases) {
        SCOPED_TRACE(entry.address);
        AuthenticateVorinServiceWidget form({}, {});
        child<QLineEdit>(form, "VorinServiceURLLineEdit")
            ->setText(QString::fromUtf8(entry.address));
        QSignalSpy connectAsked(&form, &AuthenticateVorinServiceWidget::credsEnterend);

        EXPECT_EQ(ServiceAddressCheck::check(QString::fromUtf8(entry.address)), entry.verdict);
        child<QPushButton>(form, "connectButton")->click();
        QTest::keyClick(child<QLineEdit>(form, "PasswordLineEdit"), Qt::Key_Return);

        EXPECT_EQ(connectAsked.count(), entry.verdict == Verdict::Accepted ? 2 : 0);
        EXPECT_EQ(child<QLabel>(form, "optionalError")->text(), shownRefusal(entry.refusal));
    }
}

TEST(ServiceAddressCheckTest, everyRefusalHasItsRussianText)
{
    QTranslator russian;
    ASSERT_TRUE(russian.load(QStringLiteral(VORIN_PLUGIN_DIR "/modelexplorerplugin_ru.qm")));
    for (const char *refusal : {emptyText, formText, httpsText, httpOnlyText, userText, portText}) {
        const QString translated = russian.translate("ServiceAddressCheck", refusal);
        EXPECT_FALSE(translated.isEmpty()) << refusal;
        EXPECT_TRUE(translated.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))))
            << translated.toStdString();
    }
}

namespace {

Host::ModelData hostModel()
{
    Host::ObjectData level;
    level.id = 1;
    level.type = Host::ObjectTypes::level;
    level.name = QStringLiteral("Этаж 1");
    Host::ModelData model;
    model.projectName = QStringLiteral("Проект");
    model.objects = {level};
    return model;
}

} // namespace

// Addresses on the port of a listening responder: a refused one reaches nothing, stays on the
// login page with its reason and is neither logged nor stored; an accepted one is sent.
TEST(ServiceAddressCheckTest, theDialogSendsNothingForARefusedAddress)
{
    _set_com_error_handler(comErrorHandler);
    Host::StandInHost host(hostModel());
    PluginSettings settings(host.application()->GetProject());
    TestSupport::RawHttpResponder responder;
    const std::string endpoint = "127.0.0.1:" + std::to_string(responder.port()) + "/vorin30";
    const CapturedLog log;
    {
        CreateWebServiceConnectionController controller(&settings);
        QWidget *dialog = controller.dialog();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto *pages = dialog->findChild<QStackedWidget *>();
        auto *address = child<QLineEdit>(*dialog, "VorinServiceURLLineEdit");
        child<QLineEdit>(*dialog, "PasswordLineEdit")->setText(QStringLiteral("secret"));

        for (const std::string &refused :
             {"https://" + endpoint, "http://user:password@" + endpoint,
              "http://" + endpoint.substr(0, endpoint.find('/')), "ftp://" + endpoint}) {
            address->setText(QString::fromStdString(refused));
            child<QPushButton>(*dialog, "connectButton")->click();
            QTest::qWait(100);
            EXPECT_EQ(pages->currentIndex(), 0) << refused;
            EXPECT_FALSE(child<QLabel>(*dialog, "optionalError")->text().isEmpty()) << refused;
        }
        EXPECT_TRUE(responder.requests().empty());
        EXPECT_TRUE(log.lines().filter("Connecting to web service").isEmpty());
        EXPECT_TRUE(log.lines().filter("password@").isEmpty());

        address->setText(QString::fromStdString("http://" + endpoint));
        child<QPushButton>(*dialog, "connectButton")->click();
        EXPECT_TRUE(QTest::qWaitFor([&responder] { return !responder.requests().empty(); }, 10000));
    }
    EXPECT_TRUE(settings.value(PluginSettings::WebServiceUrl).isEmpty());
    _set_com_error_handler(nullptr);
}
