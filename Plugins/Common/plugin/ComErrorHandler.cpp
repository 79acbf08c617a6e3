#include "ComErrorHandler.h"

#include "HostStrings.h"
#include "PluginLog.h"

#include <LogText.h>

#include <comdef.h>

#include <stdexcept>

namespace {

QString describe(HRESULT result, IErrorInfo *errorInfo)
{
    BSTR description = nullptr;
    if (errorInfo && SUCCEEDED(errorInfo->GetDescription(&description))) {
        const QString text = toQString(description);
        SysFreeString(description);
        return text;
    }
    return QString::fromUtf8(_com_error(result).ErrorMessage());
}

} // namespace

void comErrorHandler(HRESULT result, IErrorInfo *errorInfo)
{
    // The host's description goes to the user as it is, to the log on one line; its head is
    // enough for both.
    const QString text = LogText::bounded(describe(result, errorInfo));
    qCCritical(pluginVorinLog).noquote()
        << "COM API error:" << Qt::hex << Qt::showbase << static_cast<quint32>(result)
        << "what:" << LogText::oneLine(text);
    throw std::runtime_error(text.toStdString());
}
