/*
 * Turns the generated SOAP request structures into two forms. The message overloads make JSON
 * objects for recorded calls, where an absent pointer becomes null and a list becomes an array.
 * item and documentRequest make the plain RequestItem and DocumentRequest that DataStore works on,
 * where an absent value becomes an empty string. The json, list and wrap helpers recurse through
 * nested objects, materials and attributes.
 */
#include "RequestDecoder.h"

#include "soapStub.h"

#include <QJsonArray>

namespace VorinService {
namespace {

QJsonValue text(const std::string &value)
{
    return QString::fromStdString(value);
}

// An absent member becomes JSON null, so the record keeps it apart from an empty string.
QJsonValue text(const std::string *value)
{
    return value ? text(*value) : QJsonValue(QJsonValue::Null);
}

// Unlike text, this loses the difference between an absent member and an empty one: both give "".
std::string plain(const std::string *value)
{
    return value ? *value : std::string();
}

QJsonValue json(const ns2__bimRequest *item)
{
    if (!item)
        return QJsonValue::Null;
    // ParamMaterialId appears only in the recorded JSON; item does not carry it into RequestItem.
    return QJsonObject{{"ParamName", text(item->ParamName)},
                       {"ParamValue", text(item->ParamValue)},
                       {"ParamId", text(item->ParamId)},
                       {"ParamMaterialId", text(item->ParamMaterialId)}};
}

QJsonValue json(const ns2__bimAttribute *attribute)
{
    if (!attribute)
        return QJsonValue::Null;
    return QJsonObject{{"Id", text(attribute->Id)},
                       {"Name", text(attribute->Name)},
                       {"Value", text(attribute->Value)},
                       {"Unit", text(attribute->Unit)}};
}

QJsonValue json(const ns2__bimObjectGeometry *geometry)
{
    if (!geometry)
        return QJsonValue::Null;
    return QJsonObject{{"ObjectId", text(geometry->ObjectId)},
                       {"Geometry", text(geometry->Geometry)}};
}

// Declared before list so that the json call inside that template can see the material and object
// overloads, which themselves call list.
QJsonValue json(const ns2__bimMaterial *material);
QJsonValue json(const ns2__bimObject *object);

template<typename Element>
QJsonArray list(const std::vector<Element *> &elements)
{
    QJsonArray array;
    // A null element becomes a null entry, so array positions match the request's list.
    for (const Element *element : elements)
        array.append(json(element));
    return array;
}

QJsonValue json(const ns2__bimMaterial *material)
{
    if (!material)
        return QJsonValue::Null;
    return QJsonObject{{"Id", text(material->Id)},
                       {"Name", text(material->Name)},
                       {"Attributes", list(material->Attributes)}};
}

QJsonValue json(const ns2__bimObject *object)
{
    if (!object)
        return QJsonValue::Null;
    return QJsonObject{{"Id", text(object->Id)},
                       {"Name", text(object->Name)},
                       {"ParentId", text(object->ParentId)},
                       {"Attributes", list(object->Attributes)},
                       {"Materials", list(object->Materials)},
                       {"TypeId", text(object->TypeId)}};
}

// The three document requests share their members; only the set request has an action.
template<typename Request>
QJsonObject documentJson(const Request &data)
{
    return QJsonObject{{"BuildingObject", text(data.BuildingObject)},
                       {"IdDocument", text(data.IdDocument)},
                       {"bimRequestList", list(data.bimRequestList)}};
}

template<typename Request>
QJsonObject wrap(const char *member, const Request *data, QJsonObject (*toJson)(const Request &))
{
    // An absent request still gives its member, set to null, as in {"member": null}.
    return QJsonObject{{QLatin1String(member), data ? QJsonValue(toJson(*data)) : QJsonValue()}};
}

QJsonObject setParamJson(const ns2__bimSetParam &data)
{
    QJsonObject object = documentJson(data);
    // Only the set request has an Action, so it is added on top of the shared members.
    object.insert(QStringLiteral("Action"), text(data.Action));
    return object;
}

QJsonObject modelFileJson(const ns2__bimModelFile &data)
{
    // FileBinary is copied as the text it was received as, without decoding.
    return QJsonObject{{"Id", text(data.Id)},
                       {"Name", text(data.Name)},
                       {"FileBinary", text(data.FileBinary)},
                       {"IdProjectZ9", text(data.IdProjectZ9)},
                       {"Objects", list(data.Objects)}};
}

QJsonObject modelObjJson(const ns2__bimModelObj &data)
{
    return QJsonObject{{"Id", text(data.Id)},
                       {"Name", text(data.Name)},
                       {"IdProjectZ9", text(data.IdProjectZ9)},
                       {"Materials", text(data.Materials)},
                       {"GeometryBase", text(data.GeometryBase)},
                       {"objectGeometry", list(data.objectGeometry)}};
}

template<typename Request>
DocumentRequest toDocumentRequest(const Request *data)
{
    DocumentRequest request;
    // An absent request gives a DocumentRequest with every field empty.
    if (!data)
        return request;
    request.constructionProject = plain(data->BuildingObject);
    request.documentId = plain(data->IdDocument);
    // A null list entry becomes an empty RequestItem and keeps its place in items.
    for (const ns2__bimRequest *item : data->bimRequestList)
        request.items.push_back(RequestDecoder::item(item));
    return request;
}

} // namespace

QJsonObject RequestDecoder::message(const char *member, const ns2__bimRequest *data)
{
    // No wrap is needed here because json already turns an absent item into null.
    return QJsonObject{{QLatin1String(member), json(data)}};
}

QJsonObject RequestDecoder::message(const char *member, const ns2__bimGetRequest *data)
{
    return wrap(member, data, &documentJson<ns2__bimGetRequest>);
}

QJsonObject RequestDecoder::message(const char *member, const ns2__bimSetParam *data)
{
    return wrap(member, data, &setParamJson);
}

QJsonObject RequestDecoder::message(const char *member, const ns2__bimCreateRequest *data)
{
    return wrap(member, data, &documentJson<ns2__bimCreateRequest>);
}

QJsonObject RequestDecoder::message(const char *member, const ns2__bimModelFile *data)
{
    return wrap(member, data, &modelFileJson);
}

QJsonObject RequestDecoder::message(const char *member, const ns2__bimModelObj *data)
{
    return wrap(member, data, &modelObjJson);
}

QJsonObject RequestDecoder::message(const char *member, const std::string &value)
{
    return QJsonObject{{QLatin1String(member), text(value)}};
}

RequestItem RequestDecoder::item(const ns2__bimRequest *data)
{
    if (!data)
        return {};
    // Fills name, value and id in that order; an absent member gives an empty string.
    return {plain(data->ParamName), plain(data->ParamValue), plain(data->ParamId)};
}

DocumentRequest RequestDecoder::documentRequest(const ns2__bimGetRequest *data)
{
    return toDocumentRequest(data);
}

DocumentRequest RequestDecoder::documentRequest(const ns2__bimSetParam *data)
{
    DocumentRequest request = toDocumentRequest(data);
    // The action is read only when the request is present; otherwise it stays empty, and
    // changePosition refuses it as unknown.
    if (data)
        request.action = plain(data->Action);
    return request;
}

DocumentRequest RequestDecoder::documentRequest(const ns2__bimCreateRequest *data)
{
    return toDocumentRequest(data);
}

} // namespace VorinService
