/*
 * Turns an ErrorCode into text for the user. errorMessage picks the text by source: plug-in codes
 * get their fixed phrases, and transport statuses that webServiceErrorCode knows are first mapped
 * to a plug-in code. Anything else shows the service's description from the details, or else a
 * generic "source error code" line. formatErrorCode wraps that message with a prefix, the source
 * name and the number.
 */
#include "ErrorText.h"

namespace {

// HTTP and SOAP runtime statuses that have a meaning of their own for the plug-in.
constexpr std::uint32_t soapTcpError = 28;
constexpr std::uint32_t httpUnauthorized = 401;
constexpr std::uint32_t httpInternalServerError = 500;

ErrorCode pluginError(std::int32_t code)
{
    return ErrorCode{code, ErrorCode::Plugin, {}};
}

} // namespace

QString errorSourceName(std::int32_t source)
{
    switch (source) {
    case ErrorCode::Plugin:
        return QStringLiteral("VorinPlugin");
    case ErrorCode::WebServiceTransport:
        return QStringLiteral("WebService");
    case ErrorCode::Host:
        return QStringLiteral("Tolvo");
    default:
        return QStringLiteral("Unknown");
    }
}

QString errorCodeText(std::int32_t code)
{
    switch (code) {
    case ErrorCode::Success:
        return QStringLiteral("успешное выполнение");
    case ErrorCode::UnsupportedServiceVersion:
        return QStringLiteral("не поддерживаемая версия веб сервиса, обновите плагин");
    case ErrorCode::AuthorizationFailed:
        return QStringLiteral("невозможна авторизация с данным именем пользователя и паролем");
    case ErrorCode::ServiceVersionFormat:
        return QStringLiteral("неправильный формат версии веб сервиса");
    case ErrorCode::ServiceUnavailable:
        return QStringLiteral("веб сервис не доступен");
    default:
        return QStringLiteral("неизвестная ошибка");
    }
}

// Status 0 maps to Success; 28 and HTTP 500 both mean the service is unavailable, and HTTP 401
// means a failed authorization. Any other status gives none, and errorMessage then moves on to the
// description or the generic text.
boost::optional<ErrorCode> webServiceErrorCode(std::uint32_t status)
{
    switch (status) {
    case 0:
        return pluginError(ErrorCode::Success);
    case soapTcpError:
    case httpInternalServerError:
        return pluginError(ErrorCode::ServiceUnavailable);
    case httpUnauthorized:
        return pluginError(ErrorCode::AuthorizationFailed);
    default:
        return boost::none;
    }
}

QString errorMessage(const ErrorCode &error)
{
    if (error.source == ErrorCode::Plugin)
        return errorCodeText(error.code);
    // For example, a transport error with code 401 reads as the authorization text, while code 404
    // is not mapped and carries on below.
    if (error.source == ErrorCode::WebServiceTransport) {
        if (const auto mapped = webServiceErrorCode(static_cast<std::uint32_t>(error.code)))
            return errorCodeText(mapped->code);
    }
    // Reached by every source other than Plugin once no mapping applied; a description stored
    // under descriptionKey wins over the generic text.
    const auto description = error.details.find(ErrorCode::descriptionKey);
    if (description != error.details.end())
        return description->second;
    // For example, source Host with code 7 and no description gives "Tolvo error 7".
    return QStringLiteral("%1 error %2")
        .arg(errorSourceName(error.source), QString::number(error.code));
}

QString formatErrorCode(const char *prefix, ErrorCode error)
{
    // One multi-argument substitution, so that a "%1".."%4" inside an inserted text (a service's
    // description, say) stays as it is.
    return QStringLiteral("%1: %2 (%3, %4)")
        .arg(QString::fromUtf8(prefix), errorMessage(error), errorSourceName(error.source),
             QString::number(error.code));
}
