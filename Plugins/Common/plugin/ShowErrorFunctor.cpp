/*
 * Builds a functor that keeps the title and, on each call, shows the converted text in the host's
 * error message box.
 */
#include "ShowErrorFunctor.h"

#include "HostApplication.h"
#include "HostStrings.h"

ShowErrorFunctor makeShowErrorFunctor(_bstr_t title)
{
    return [title = std::move(title)](QString text) {
        const _bstr_t message = toBstr(text);
        hostApplication()->GetUI()->ShowMessageBox(Tolvo::MessageBoxType_Error, title, message);
    };
}
