#pragma once

#include <QString>

#include <functional>
#include <memory>

class QTranslator;

// Turns a text of the plug-in into the user's language; the context names the group of texts.
using TranslateFunctor = std::function<QString(const char *context, const char *sourceText)>;

// Shows an error text to the user.
using ShowErrorFunctor = std::function<void(QString)>;

// Process-wide, set while the plug-in initialises and empty before; calling an empty one throws
// std::bad_function_call.
extern TranslateFunctor translate;
extern ShowErrorFunctor showError;

// A translate functor that keeps the translator alive; a text without a translation, or any text
// when there is no translator, comes back as it is.
TranslateFunctor makeTranslateFunctor(std::shared_ptr<QTranslator> translator);
