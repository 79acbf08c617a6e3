#pragma once

#include <QString>

// Whether a text typed as the service address is one the plug-in can call as it stands: an
// http:// address with a host, an optional port from 1 to 65535, a path and an optional query,
// and nothing else. The runtime reads any other address its own way: an empty one or a file://
// one from the process's standard input, without a time-out; an https:// one not at all (it is
// built without TLS); one longer than it keeps, cut short; and one with an "@" anywhere as a user
// name and password followed by another host, which would replace the credentials typed in the
// form, carry the password into the log and the host model, and send it to that host. Each
// refusal says what is wrong with the address.
class ServiceAddressCheck final
{
public:
    enum Verdict {
        Accepted,
        Empty,
        NotAnAddress,
        HttpsNotSupported,
        NotHttp,
        UserInformation,
        InvalidPort,
        Blank,
        TooLong,
        NoHost,
        NoPath,
        Fragment,
    };

    static Verdict check(const QString &address);
    // Why an address is refused, for the user; empty for an accepted one.
    static QString refusalText(Verdict verdict);
};
