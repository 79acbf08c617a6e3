/*
 * Classifies a typed service address into one Verdict and maps each verdict to a translated
 * message. check runs cheap textual tests in a fixed order (empty, scheme, "@", blanks, UTF-8
 * length), then splits the part after "://" by hand into authority and the rest, and only at the
 * end asks QUrl in strict mode. The first failing test decides the verdict. The helpers parse
 * authority text themselves, so each kind of fault gets its own verdict instead of one general
 * refusal.
 */
#include "ServiceAddressCheck.h"

#include "PluginFunctors.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

const char *const textContext = "ServiceAddressCheck";

// The runtime keeps an address in a buffer of 1024 bytes, its terminating zero included.
constexpr int longestAddress = 1023;

// The port text of an authority ("host:port", "[v6]:port", "host"), null when it has none.
QString portOf(const QString &authority)
{
    // For a bracketed IPv6 host, the colon search starts at the closing bracket, so colons inside
    // the address are skipped: for "[::1]:80", hostEnd is 4, the colon is found at 5, and the port
    // is "80". A missing "]" gives -1, and the search starts at 0.
    const int hostEnd =
        authority.startsWith(QLatin1Char('[')) ? authority.indexOf(QLatin1Char(']')) : 0;
    const int colon = authority.indexOf(QLatin1Char(':'), hostEnd < 0 ? 0 : hostEnd);
    return colon < 0 ? QString() : authority.mid(colon + 1);
}

QString hostOf(const QString &authority)
{
    const QString port = portOf(authority);
    // Strips the port and its colon from the end: "host:8080" has size 9 and a port of length 4,
    // so left(9 - 4 - 1) gives "host".
    return port.isNull() ? authority : authority.left(authority.size() - port.size() - 1);
}

bool isValidPort(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // The pattern limits the text to at most five digits before toInt; "0" and "99999" pass it,
    // and the range test then refuses them.
    return digits.match(text).hasMatch() && text.toInt() >= 1 && text.toInt() <= 65535;
}

bool containsBlank(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar character) { return character.isSpace(); });
}

// What an http:// address holds after its scheme: a host with an optional port up to the first
// "/", "?" or "#", then a path; a query may follow, a fragment may not.
ServiceAddressCheck::Verdict checkAfterScheme(const QString &afterScheme)
{
    static const QRegularExpression authorityEnd(QStringLiteral("[/?#]"));
    // For "h:80/p?q", the first delimiter is the "/" at index 4, so the authority is "h:80".
    const int authorityLength = afterScheme.indexOf(authorityEnd);
    const QString authority = authorityLength < 0 ? afterScheme : afterScheme.left(authorityLength);
    // An empty authority or one that is only a port, such as ":80", leaves no host.
    if (hostOf(authority).isEmpty())
        return ServiceAddressCheck::NoHost;
    const QString port = portOf(authority);
    if (!port.isNull() && !isValidPort(port))
        return ServiceAddressCheck::InvalidPort;
    // No delimiter at all, or a "?" or "#" straight after the authority, means there is no path:
    // "h" and "h?q" both give NoPath. The port has already been checked by this point.
    if (authorityLength < 0 || afterScheme.at(authorityLength) != QLatin1Char('/'))
        return ServiceAddressCheck::NoPath;
    // The whole text after the scheme is searched, so a "#" anywhere in the path or query is
    // refused.
    if (afterScheme.contains(QLatin1Char('#')))
        return ServiceAddressCheck::Fragment;
    return ServiceAddressCheck::Accepted;
}

} // namespace

ServiceAddressCheck::Verdict ServiceAddressCheck::check(const QString &address)
{
    if (address.isEmpty())
        return Empty;
    const int schemeEnd = address.indexOf(QStringLiteral("://"));
    const QString scheme = schemeEnd > 0 ? address.left(schemeEnd).toLower() : QString();
    if (scheme == QLatin1String("https"))
        return HttpsNotSupported;
    if (scheme != QLatin1String("http"))
        return NotHttp;
    // An "@" is refused anywhere in the address, path and query included, not only in the
    // authority.
    if (address.contains(QLatin1Char('@')))
        return UserInformation;
    if (containsBlank(address))
        return Blank;
    // The limit counts UTF-8 bytes, not characters, so an address with non-ASCII characters
    // reaches it with fewer than 1023 characters.
    if (address.toUtf8().size() > longestAddress)
        return TooLong;
    // The +3 skips "://"; the scheme is known to be http here.
    const Verdict verdict = checkAfterScheme(address.mid(schemeEnd + 3));
    if (verdict != Accepted)
        return verdict;
    // Strict parsing by QUrl catches the remaining syntax faults that the textual tests above do
    // not look for.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return NotAnAddress;
    return Accepted;
}

QString ServiceAddressCheck::refusalText(Verdict verdict)
{
    // Each enumerator has its own case; the return after the switch covers a value outside the
    // enum.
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
    case Blank:
        return translate(textContext, "The address must not contain blanks");
    case TooLong:
        return translate(textContext, "The address is too long");
    case NoHost:
        return translate(textContext, "The address must name the host of the service after "
                                      "http://");
    case NoPath:
        return translate(textContext, "The address must have a path after the host, such as "
                                      "/vorin30/ws/bim.z9ws");
    case Fragment:
        return translate(textContext, "The address must not contain a part that begins with #");
    }
    return {};
}
