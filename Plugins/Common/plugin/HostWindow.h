#pragma once

class QWidget;

// Makes the host's main window the owner of the top-level widget, so that the widget stays above
// it, whether the widget is shown yet or not.
void ownByHostWindow(QWidget *widget);

// Shows the top-level widget as an owned window of the host's main window, placed near the
// host window's top-left corner.
void attachToHostWindow(QWidget *widget);
