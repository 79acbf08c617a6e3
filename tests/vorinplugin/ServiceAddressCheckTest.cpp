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

struct AddressCase
{
    const char *address;
    // The key of the refusal text (the tests' translate functor shows context and key); null
    // for an accepted address.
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
const char blankText[] = "The address must not contain blanks";
const char tooLongText[] = "The address is too long";
const char hostText[] = "The address must name the host of the service after http://";
const char pathText[] = "The address must have a path after the host, such as "
                        "/vorin30/ws/bim.z9ws";
const char fragmentText[] = "The address must not contain a part that begins with #";

const std::string longestPath(1023 - std::string("http://host/").size(), 'a');
const std::string longestAddress = "http://host/" + longestPath;
const std::string tooLongAddress = longestAddress + "a";

const AddressCase addressCases[] = {
    {"http://localhost/vorin30/ws/bim.z9ws", nullptr},
    {"http://127.0.0.1:8080/vorin30/ws/bim.z9ws", nullptr},
    {"HTTP://Service.Example:1/path", nullptr},
    {"http://[::1]:65535/ws", nullptr},
    {"http://host/", nullptr},
    {" http://host/path", nullptr},
    {"\thttp://host/vorin30/ws/bim.z9ws  ", nullptr},
    {"http://host/vorin30/ws/bim.z9ws?wsdl", nullptr},
    {"http://host:8080/path?user=admin&mode=1", nullptr},
    {longestAddress.c_str(), nullptr},
    {"", emptyText},
    {"   ", emptyText},
    {"localhost/vorin30/ws/bim.z9ws", httpOnlyText},
    {"file:///etc/passwd", httpOnlyText},
    {"ftp://host/path", httpOnlyText},
    {"https://host/vorin30/ws/bim.z9ws", httpsText},
    {"HTTPS://host:443/path", httpsText},
    {"http://user:secret@host/path", userText},
    {"http://user@host/path", userText},
    {"http://user:secret@host:99999/path", userText},
    {"http://127.0.0.1:19530/x/Sekr3t@127.0.0.2:19532/vorin30/ws/bim.z9ws", userText},
    {"http://host/path?mail=a@b", userText},
    {"http://host/two words", blankText},
    {"http://host/path\u00a0x", blankText},
    {tooLongAddress.c_str(), tooLongText},
    {"http://", hostText},
    {"http:///vorin30", hostText},
    {"http://:8080/vorin30", hostText},
    {"http://host", pathText},
    {"http://host:8080", pathText},
    {"http://host?wsdl", pathText},
    {"http://host/path#top", fragmentText},
    {"http://host:0/path", portText},
    {"http://host:65536/path", portText},
    {"http://host:http/path", portText},
    {"http://host:/path", portText},
    {"http://[::1]:x/path", portText},
    {"http://ho<st/path", formText},
    {"http://host/a%zz", formText},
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

// Typed into the real form: an accepted address asks to connect with the address as the form
// hands it on, blanks around it left out; a refused one asks nothing and says why.
TEST(ServiceAddressCheckTest, theFormConnectsOnlyWithAnAddressItCanCall)
{
    for (const AddressCase &entry : addressCases) {
        const QString address = QString::fromUtf8(entry.address);
        SCOPED_TRACE(address.left(100).toStdString());
        AuthenticateVorinServiceWidget form({}, {});
        child<QLineEdit>(form, "VorinServiceURLLineEdit")->setText(address);
        QSignalSpy connectAsked(&form, &AuthenticateVorinServiceWidget::credsEnterend);

        child<QPushButton>(form, "connectButton")->click();
        QTest::keyClick(child<QLineEdit>(form, "PasswordLineEdit"), Qt::Key_Return);

        EXPECT_EQ(connectAsked.count(), entry.refusal ? 0 : 2);
        EXPECT_EQ(child<QLabel>(form, "optionalError")->text(), shownRefusal(entry.refusal));
        if (!entry.refusal) {
            EXPECT_EQ(form.credentials().url, address.trimmed().toStdString());
        }
    }
}

TEST(ServiceAddressCheckTest, everyRefusalHasItsRussianText)
{
    QTranslator russian;
    ASSERT_TRUE(russian.load(QStringLiteral(VORIN_PLUGIN_DIR "/modelexplorerplugin_ru.qm")));
    for (const char *refusal : {emptyText, formText, httpsText, httpOnlyText, userText, portText,
                                blankText, tooLongText, hostText, pathText, fragmentText}) {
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

// Addresses that name listening responders: a refused one reaches neither of them, stays on the
// login page with its reason and is neither logged nor stored; an accepted one, with blanks
// around it and a query, reaches the host and port it names, its path and query as typed.
TEST(ServiceAddressCheckTest, aRefusedAddressSendsNothingAndAnAcceptedOneReachesItsHost)
{
    _set_com_error_handler(comErrorHandler);
    Host::StandInHost host(hostModel());
    PluginSettings settings(host.application()->GetProject());
    TestSupport::RawHttpResponder named;
    TestSupport::RawHttpResponder behindAt;
    const std::string authority = "127.0.0.1:" + std::to_string(named.port());
    const std::string otherAuthority = "127.0.0.1:" + std::to_string(behindAt.port());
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
             {"https://" + authority + "/vorin30", "http://user:password@" + authority + "/vorin30",
              "http://" + authority + "/x/Sekr3t@" + otherAuthority + "/vorin30/ws/bim.z9ws",
              "http://" + authority, "ftp://" + authority + "/vorin30",
              "http://" + authority + "/vorin30 ws"}) {
            SCOPED_TRACE(refused);
            address->setText(QString::fromStdString(refused));
            child<QPushButton>(*dialog, "connectButton")->click();
            QTest::qWait(100);
            EXPECT_EQ(pages->currentIndex(), 0);
            EXPECT_FALSE(child<QLabel>(*dialog, "optionalError")->text().isEmpty());
        }
        EXPECT_TRUE(named.requests().empty());
        EXPECT_TRUE(behindAt.requests().empty());
        EXPECT_TRUE(log.lines().filter("Connecting to web service").isEmpty());
        EXPECT_TRUE(log.lines().filter("password@").isEmpty());
        EXPECT_TRUE(log.lines().filter("Sekr3t").isEmpty());

        address->setText(
            QString::fromStdString("  http://" + authority + "/vorin30/ws/bim.z9ws?wsdl \t"));
        child<QPushButton>(*dialog, "connectButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([&named] { return !named.requests().empty(); }, 10000));
        EXPECT_EQ(named.requests().front().requestLine, "POST /vorin30/ws/bim.z9ws?wsdl HTTP/1.1");
        EXPECT_EQ(named.requests().front().header("Host"), authority);
    }
    EXPECT_TRUE(behindAt.requests().empty());
    EXPECT_TRUE(settings.value(PluginSettings::WebServiceUrl).isEmpty());
    _set_com_error_handler(nullptr);
}
