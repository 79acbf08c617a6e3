/*
 * Declares the builder of SOAP answers. Every object it returns, down to the strings from text, is
 * allocated in the context given to the constructor, so no result may be used after that context
 * releases it, and callers do not delete results themselves.
 */
#pragma once

#include "ServiceData.h"

#include <optional>
#include <string>
#include <vector>

struct soap;
// Forward declarations keep the soap type headers out of files that include this one.
class ns2__bimStandardList;
class ns2__bimAnswerDocumentList;
class ns2__UOMList;
class ns2__GRList;
class ns2__RESList;
class ns2__WGPList;
class ns2__WPList;
class ns2__WPRList;

namespace VorinService {

// Builds answer objects in a connection's context, which owns and frees them after the reply.
class ResponseBuilder final
{
public:
    explicit ResponseBuilder(struct soap *context);

    std::string *text(const std::optional<std::string> &value) const;
    ns2__bimStandardList *standardList(const std::vector<StandardRow> &rows) const;
    ns2__bimAnswerDocumentList *documents(const std::vector<EstimateDocument> &documents) const;
    ns2__bimAnswerDocumentList *error(const std::optional<std::string> &description) const;

    ns2__UOMList *uomList(const std::vector<ReferenceRow> &rows) const;
    ns2__GRList *grList(const std::vector<ReferenceRow> &rows) const;
    ns2__RESList *resList(const std::vector<ReferenceRow> &rows) const;
    ns2__WGPList *wgpList(const std::vector<ReferenceRow> &rows) const;
    ns2__WPList *wpList(const std::vector<ReferenceRow> &rows) const;
    ns2__WPRList *wprList(const std::vector<ReferenceRow> &rows) const;

private:
    // Held without ownership; the context must outlive the builder.
    struct soap *m_context;
};

} // namespace VorinService
