/*
 * Turns the service's plain rows into SOAP answer objects, each allocated in the connection's soap
 * context through soap_new_* functions. text turns an optional string into a string owned by the
 * context, with nullptr standing for nil; every string field goes through it or through cell. The
 * six reference tables share one template that copies row cells by position into the named string
 * members of each row type. WPR adds a numeric third column, filled after the template has created
 * the rows. Document answers set IsError and Description themselves, and successful ones always
 * carry a document list.
 */
#include "ResponseBuilder.h"

#include "soapH.h"

#include <QString>

namespace VorinService {
namespace {

// Reference rows may be shorter than their type: missing columns are sent empty.
std::string cell(const ReferenceRow &row, std::size_t column)
{
    // For example, a row {"a"} read at column 1 gives "".
    return column < row.size() ? row[column] : std::string();
}

// Read independently of the process locale, and whole: a cell that is not a number is 0.
double number(const ReferenceRow &row, std::size_t column)
{
    bool ok = false;
    // The conversion does not follow the process locale, so "1.5" gives 1.5 while "1,5" fails and
    // gives 0.
    const double value = QString::fromStdString(cell(row, column)).toDouble(&ok);
    return ok ? value : 0.0;
}

// Fills a reference list: one row object per row, its string columns in order.
template<typename Row, typename List>
List *referenceList(struct soap *context, List *list, std::vector<Row *> &entries,
                    Row *(*create)(struct soap *, int), const std::vector<ReferenceRow> &rows,
                    std::initializer_list<std::string Row::*> columns)
{
    for (const ReferenceRow &source : rows) {
        // A count of -1 asks the gSOAP allocator for a single object rather than an array.
        Row *row = create(context, -1);
        std::size_t column = 0;
        // Cells map to members in the order of the list, and cells beyond it are dropped; a GR row
        // of two cells leaves GR03 empty.
        for (std::string Row::*member : columns)
            row->*member = cell(source, column++);
        // entries is the list's own vector, passed separately because its member name differs per
        // row type; the list pointer is returned unchanged.
        entries.push_back(row);
    }
    return list;
}

} // namespace

ResponseBuilder::ResponseBuilder(struct soap *context)
    : m_context(context)
{}

std::string *ResponseBuilder::text(const std::optional<std::string> &value) const
{
    // nullopt is sent as a nil element.
    if (!value)
        return nullptr;
    // The copy lives in the context and is freed with it, not by the caller.
    std::string *copy = soap_new_std__string(m_context);
    *copy = *value;
    return copy;
}

ns2__bimStandardList *ResponseBuilder::standardList(const std::vector<StandardRow> &rows) const
{
    ns2__bimStandardList *list = soap_new_ns2__bimStandardList(m_context);
    for (const StandardRow &row : rows) {
        // Each StandardRow field goes to the element of the same name, and absent fields go out as
        // nil.
        ns2__bimStandard *standard = soap_new_ns2__bimStandard(m_context);
        standard->Code = text(row.code);
        standard->Name = text(row.name);
        standard->Key = text(row.key);
        standard->Metric = text(row.metric);
        standard->StGroup = text(row.stGroup);
        standard->Book = text(row.book);
        standard->TypeLink = text(row.typeLink);
        standard->ParamId = text(row.paramId);
        standard->KeyParent = text(row.keyParent);
        standard->BookParent = text(row.bookParent);
        list->bimStandard.push_back(standard);
    }
    return list;
}

ns2__bimAnswerDocumentList *
ResponseBuilder::documents(const std::vector<EstimateDocument> &documents) const
{
    ns2__bimAnswerDocumentList *answer = soap_new_ns2__bimAnswerDocumentList(m_context);
    answer->IsError = false;
    // A success answer carries an empty description rather than nil.
    answer->Description = text(std::string());
    // The list is created even when there are no documents, so an empty result is an empty list,
    // not a missing one.
    answer->Value = soap_new_ns2__bimDocumentList(m_context);
    for (const EstimateDocument &source : documents) {
        ns2__bimDocument *document = soap_new_ns2__bimDocument(m_context);
        document->Id = text(source.id);
        document->Name = text(source.name);
        document->Number = text(source.number);
        document->Code = text(source.code);
        answer->Value->bimDocument.push_back(document);
    }
    return answer;
}

ns2__bimAnswerDocumentList *
ResponseBuilder::error(const std::optional<std::string> &description) const
{
    ns2__bimAnswerDocumentList *answer = soap_new_ns2__bimAnswerDocumentList(m_context);
    answer->IsError = true;
    // No document list is assigned here, and a nullopt description goes out as nil.
    answer->Description = text(description);
    return answer;
}

ns2__UOMList *ResponseBuilder::uomList(const std::vector<ReferenceRow> &rows) const
{
    ns2__UOMList *list = soap_new_ns2__UOMList(m_context);
    return referenceList(m_context, list, list->UOM, &soap_new_ns2__UOM, rows,
                         {&ns2__UOM::UOM01, &ns2__UOM::UOM02});
}

ns2__GRList *ResponseBuilder::grList(const std::vector<ReferenceRow> &rows) const
{
    ns2__GRList *list = soap_new_ns2__GRList(m_context);
    return referenceList(m_context, list, list->GR, &soap_new_ns2__GR, rows,
                         {&ns2__GR::GR01, &ns2__GR::GR02, &ns2__GR::GR03});
}

ns2__RESList *ResponseBuilder::resList(const std::vector<ReferenceRow> &rows) const
{
    ns2__RESList *list = soap_new_ns2__RESList(m_context);
    return referenceList(m_context, list, list->RES, &soap_new_ns2__RES, rows,
                         {&ns2__RES::RES01, &ns2__RES::RES02, &ns2__RES::RES03, &ns2__RES::RES04,
                          &ns2__RES::RES05, &ns2__RES::RES06, &ns2__RES::RES07});
}

ns2__WGPList *ResponseBuilder::wgpList(const std::vector<ReferenceRow> &rows) const
{
    ns2__WGPList *list = soap_new_ns2__WGPList(m_context);
    return referenceList(m_context, list, list->WGP, &soap_new_ns2__WGP, rows,
                         {&ns2__WGP::WGP01, &ns2__WGP::WGP02, &ns2__WGP::WGP03});
}

ns2__WPList *ResponseBuilder::wpList(const std::vector<ReferenceRow> &rows) const
{
    ns2__WPList *list = soap_new_ns2__WPList(m_context);
    return referenceList(m_context, list, list->WP, &soap_new_ns2__WP, rows,
                         {&ns2__WP::WP01, &ns2__WP::WP02, &ns2__WP::WP03, &ns2__WP::WP04,
                          &ns2__WP::WP05, &ns2__WP::WP06, &ns2__WP::WP07});
}

ns2__WPRList *ResponseBuilder::wprList(const std::vector<ReferenceRow> &rows) const
{
    ns2__WPRList *list = soap_new_ns2__WPRList(m_context);
    // The return value is not needed, because the same list pointer is used below.
    referenceList(m_context, list, list->WPR, &soap_new_ns2__WPR, rows,
                  {&ns2__WPR::WPR01, &ns2__WPR::WPR02});
    // WPR03 is numeric, so the string-only template cannot fill it. Indexes line up because the
    // template pushed one entry per row, in order; a row {"a","b","2.5"} gives 2.5, and a missing
    // third cell gives 0.
    for (std::size_t i = 0; i < rows.size(); ++i)
        list->WPR[i]->WPR03 = number(rows[i], 2);
    return list;
}

} // namespace VorinService
