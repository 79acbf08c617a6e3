#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <string>

// The error value of the whole plug-in: every failure that crosses a thread or a module
// boundary travels as one of these.
struct ErrorCode
{
    // Who reported the error; the meaning of `code` depends on it.
    enum Source : std::int32_t {
        Plugin = 0,
        WebServiceTransport = 1,
        Host = 2,
        WebServiceAnswer = 3,
    };

    // Codes of the plug-in's own errors, and of errors found in a service answer.
    enum Code : std::int32_t {
        Success = 0,
        UnsupportedServiceVersion = 10,
        AuthorizationFailed = 11,
        ServiceVersionFormat = 100,
        ServiceUnavailable = 101,
        ServiceAnswerError = 103,
        GeneralFailure = 500,
    };

    // The key under which the service's own error description is kept in `details`.
    static inline const std::string descriptionKey{};

    std::int32_t code = 0;
    std::int32_t source = Plugin;
    std::map<std::string, QString> details;
};
