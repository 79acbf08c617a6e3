#pragma once

#include "ServiceData.h"

#include <QJsonObject>

#include <string>

class ns2__bimRequest;
class ns2__bimGetRequest;
class ns2__bimSetParam;
class ns2__bimCreateRequest;
class ns2__bimModelFile;
class ns2__bimModelObj;

namespace VorinService {

// Turns the decoded request payloads into the record form (JSON mirroring the elements: a nil
// element is null, a list an array) and into the plain requests the data store understands.
class RequestDecoder final
{
public:
    static QJsonObject message(const char *member, const ns2__bimRequest *data);
    static QJsonObject message(const char *member, const ns2__bimGetRequest *data);
    static QJsonObject message(const char *member, const ns2__bimSetParam *data);
    static QJsonObject message(const char *member, const ns2__bimCreateRequest *data);
    static QJsonObject message(const char *member, const ns2__bimModelFile *data);
    static QJsonObject message(const char *member, const ns2__bimModelObj *data);
    static QJsonObject message(const char *member, const std::string &text);

    static RequestItem item(const ns2__bimRequest *data);
    static DocumentRequest documentRequest(const ns2__bimGetRequest *data);
    static DocumentRequest documentRequest(const ns2__bimSetParam *data);
    static DocumentRequest documentRequest(const ns2__bimCreateRequest *data);
};

} // namespace VorinService
