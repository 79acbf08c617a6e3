#pragma once

#include <QSize>
#include <QString>

#include <ostream>

// Readable GoogleTest failure messages for the Qt values the widget tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QSize &size, std::ostream *out)
{
    *out << size.width() << " x " << size.height();
}
