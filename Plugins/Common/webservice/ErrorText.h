#pragma once

#include "ErrorCode.h"

#include <QString>

#include <boost/optional.hpp>

#include <cstdint>

// The name of an error source as shown in error texts.
QString errorSourceName(std::int32_t source);

// The user-facing text of one of the plug-in's own error codes.
QString errorCodeText(std::int32_t code);

// Maps the status of a SOAP call onto the plug-in's own error, when it is one the plug-in knows.
boost::optional<ErrorCode> webServiceErrorCode(std::uint32_t status);

// The user-facing text of an error.
QString errorMessage(const ErrorCode &error);

// One line "prefix: message (source, code)".
QString formatErrorCode(const char *prefix, ErrorCode error);
