#pragma once

#include <QIcon>
#include <QString>

// The main window's icons, made once per process and shared by every window. Each new icon
// made from a file brings pixmaps of its own into Qt's process-wide pixmap cache, which the
// host shares: an icon made per window would fill it in a long session and push out the
// host's own pixmaps. GUI thread only.
namespace SharedIcons {

// The window icon, from the embedded file at 32 x 32.
const QIcon &windowIcon();
// The icon of a tool button, from the embedded file at 16 x 16.
const QIcon &buttonIcon(const QString &resourcePath);

} // namespace SharedIcons
