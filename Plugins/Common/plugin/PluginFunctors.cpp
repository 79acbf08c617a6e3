/*
 * Defines the process-wide translate and showError functors and builds the translating one around
 * a shared translator. Both functors start empty until PluginBase::start assigns them.
 */
#include "PluginFunctors.h"

#include <QTranslator>

TranslateFunctor translate;
ShowErrorFunctor showError;

TranslateFunctor makeTranslateFunctor(std::shared_ptr<QTranslator> translator)
{
    return [translator = std::move(translator)](const char *context, const char *sourceText) {
        const QString translation =
            translator ? translator->translate(context, sourceText) : QString();
        return translation.isEmpty() ? QString::fromUtf8(sourceText) : translation;
    };
}
