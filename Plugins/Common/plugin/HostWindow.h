#pragma once

class QWidget;

// Shows the top-level widget as an owned window of the host's main window, placed near the
// host window's top-left corner.
void attachToHostWindow(QWidget *widget);
