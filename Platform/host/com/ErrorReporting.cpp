/*
 * Sets COM error info on the calling thread for a failing call and returns the given HRESULT
 * unchanged.
 */
#include "ErrorReporting.h"

#include <comdef.h>

namespace Host {
namespace {

const char16_t errorSource[] = u"Tolvo";

} // namespace

HostError::HostError(HRESULT result, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_result(result)
    , m_description(description)
{}

HRESULT reportError(HRESULT result, const QString &description, REFIID iid)
{
    ICreateErrorInfo *creator = nullptr;
    // If no error info can be created, the HRESULT is still returned, only without a description.
    if (FAILED(CreateErrorInfo(&creator)))
        return result;
    // The text is copied with its length into a terminated string, since SetDescription takes a
    // null-terminated wide string.
    std::u16string text(reinterpret_cast<const char16_t *>(description.utf16()),
                        static_cast<std::size_t>(description.size()));
    std::u16string source(errorSource);
    creator->SetGUID(iid);
    creator->SetSource(source.data());
    creator->SetDescription(text.data());
    IErrorInfo *info = nullptr;
    if (SUCCEEDED(
            creator->QueryInterface(__uuidof(IErrorInfo), reinterpret_cast<void **>(&info)))) {
        SetErrorInfo(0, info);
        info->Release();
    }
    creator->Release();
    return result;
}

} // namespace Host
