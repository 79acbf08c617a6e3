#include "ServiceAddressCheck.h"

#include "PluginFunctors.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const char *const textContext = "ServiceAddressCheck";

// The port text of an authority ("host:port", "[v6]:port", "host"), null when it has none.
QString portOf(const QString &authority)
{
    const int hostEnd =
        authority.startsWith(QLatin1Char('[')) ? authority.indexOf(QLatin1Char(']')) : 0;
    const int colon = authority.indexOf(QLatin1Char(':'), hostEnd < 0 ? 0 : hostEnd);
    return colon < 0 ? QString() : authority.mid(colon + 1);
}

bool isValidPort(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    return digits.match(text).hasMatch() && text.toInt() >= 1 && text.toInt() <= 65535;
}

} // namespace

ServiceAddressCheck::Verdict ServiceAddressCheck::check(const QString &address)
{
    if (address.isEmpty())
        return Empty;
    static const QRegularExpression schemeName(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    const int schemeEnd = address.indexOf(QStringLiteral("://"));
    const QString scheme = schemeEnd > 0 ? address.left(schemeEnd).toLower() : QString();
    if (!schemeName.match(scheme).hasMatch())
        return NotAnAddress;
    if (scheme == QLatin1String("https"))
        return HttpsNotSupported;
    if (scheme != QLatin1String("http"))
        return NotHttp;

    const QString afterScheme = address.mid(schemeEnd + 3);
    static const QRegularExpression authorityEnd(QStringLiteral("[/?#]"));
    const QString authority = afterScheme.left(afterScheme.indexOf(authorityEnd));
    if (authority.contains(QLatin1Char('@')))
        return UserInformation;
    const QString port = portOf(authority);
    if (!port.isNull() && !isValidPort(port))
        return InvalidPort;

    static const QRegularExpression space(QStringLiteral("\\s"));
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.path().startsWith(QLatin1Char('/')) ||
        url.hasQuery() || url.hasFragment() || address.contains(space))
        return NotAnAddress;
    return Accepted;
}

QString ServiceAddressCheck::refusalText(Verdict verdict)
{
    switch (verdict) {
    case Accepted:
        return {};
    case Empty:
        return translate(textContext, "Enter the address of the service");
    case NotAnAddress:
        return translate(textContext,
                         "The address of the service must have the form http://host[:port]/path");
    case HttpsNotSupported:
        return translate(textContext, "HTTPS addresses are not supported: enter the service's "
                                      "address that begins with http://");
    case NotHttp:
        return translate(textContext, "Only addresses that begin with http:// are supported");
    case UserInformation:
        return translate(textContext, "The address must not contain a user name or password: "
                                      "enter them in their own fields");
    case InvalidPort:
        return translate(textContext, "The port of the address must be a number from 1 to 65535");
    }
    return {};
}
