/*
 * Keeps each icon in a function-local static, so repeated calls for the same path return a
 * reference to the same QIcon.
 */
#include "SharedIcons.h"

#include <QHash>
#include <QSize>

namespace SharedIcons {

const QIcon &windowIcon()
{
    static const QIcon icon(QIcon(QStringLiteral(":/icons/VorinOpenPlugin.png")).pixmap(32, 32));
    return icon;
}

const QIcon &buttonIcon(const QString &resourcePath)
{
    static QHash<QString, QIcon> icons;
    QIcon &icon = icons[resourcePath];
    if (icon.isNull())
        icon.addFile(resourcePath, QSize(16, 16));
    return icon;
}

} // namespace SharedIcons
