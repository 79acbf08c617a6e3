#include "TranslatorLoader.h"

#include "HostStrings.h"
#include "PluginFunctors.h"

#include <QString>
#include <QTranslator>

std::shared_ptr<QTranslator> loadTranslator(const std::string &fileName,
                                            const std::wstring &directory)
{
    auto translator = std::make_shared<QTranslator>();
    if (translator->load(QString::fromStdString(fileName), wideToQString(directory.c_str())))
        return translator;
    // Before the plug-in has initialised there is nowhere to show the error yet.
    if (showError)
        showError(QStringLiteral("Cannot open localization file."));
    return nullptr;
}
