#include "HostStrings.h"

QString toQString(BSTR text)
{
    if (!text)
        return QString();
    return QString::fromUtf16(text, static_cast<int>(SysStringLen(text)));
}

_bstr_t toBstr(const QString &text)
{
    const BSTR copy = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()),
                                        static_cast<UINT>(text.size()));
    return _bstr_t(copy, false);
}

QDebug operator<<(QDebug debug, const std::string &text)
{
    debug << text.c_str();
    return debug;
}
