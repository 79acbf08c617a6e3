#pragma once

#include <QString>

// Whether a text typed as the service address is one the plug-in can call: an http:// address
// with a host, an optional port from 1 to 65535 and a path, and nothing else. The runtime
// reads any other address its own way: an empty one or a file:// one from the process's
// standard input, without a time-out; an https:// one not at all (it is built without TLS);
// and one with a user name and password would replace the credentials typed in the form and
// carry the password into the log and the host model.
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
    };

    static Verdict check(const QString &address);
    // Why an address is refused, for the user; empty for an accepted one.
    static QString refusalText(Verdict verdict);
};
