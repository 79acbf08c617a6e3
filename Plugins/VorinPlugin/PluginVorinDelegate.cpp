#include "PluginVorinDelegate.h"

std::string PluginVorinDelegate::name()
{
    return "PluginVorin";
}

std::string PluginVorinDelegate::version()
{
    return "2.13.0-trunk-210";
}

std::string PluginVorinDelegate::translationFile(std::string locale)
{
    // Only the exact host locale name selects Russian; every other locale gets English.
    return locale == "ru_RU" ? "modelexplorerplugin_ru.qm" : "modelexplorerplugin_en.qm";
}

boost::optional<ErrorCode> PluginVorinDelegate::initialize(const wchar_t * /*pluginDir*/)
{
    return boost::none;
}

// The delegate owns no host user interface and no window yet, so stopping, a closing project
// and a selection change leave nothing to do.
void PluginVorinDelegate::shutdown() {}

void PluginVorinDelegate::reset() {}

void PluginVorinDelegate::onSelectionChanged(std::vector<TolvoObjectId> && /*ids*/) {}
