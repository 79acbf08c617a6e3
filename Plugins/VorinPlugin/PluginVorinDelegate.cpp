#include "PluginVorinDelegate.h"

#include <HostApplication.h>
#include <HostStrings.h>
#include <PluginFunctors.h>
#include <TolvoUIExtentionButton.h>
#include <TolvoUIExtentionContextMenuItem.h>

#include <objbase.h>

namespace {

// The icons lie beside the plug-in; the host's directory is joined as it is given.
_bstr_t iconPath(const QString &pluginDir, const char *fileName)
{
    return toBstr(pluginDir + QLatin1Char('/') + QLatin1String(fileName));
}

_bstr_t translated(const char *sourceText)
{
    return toBstr(translate("global", sourceText));
}

} // namespace

PluginVorinDelegate::PluginVorinDelegate() = default;

PluginVorinDelegate::~PluginVorinDelegate() = default;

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

boost::optional<ErrorCode> PluginVorinDelegate::initialize(const wchar_t *pluginDir)
{
    const Tolvo::IUIPtr ui = hostApplication()->GetUI();
    const QString directory = QString::fromWCharArray(pluginDir);

    m_modelExplorerButton = std::make_unique<TolvoUIExtentionButton>(
        ui, translated("Show Z9 Vorin Plugin"), translated("Show Z9 Vorin Plugin Main Dialog"),
        iconPath(directory, "VorinOpenPlugin.png"), false);
    m_connectButton = std::make_unique<TolvoUIExtentionButton>(
        ui, translated("Connect to Z9 Vorin"), translated("Connect to Z9 Vorin Web Service"),
        iconPath(directory, "VorinConnectWebService.png"), true);

    // A fresh id at every start; the host keys the context menus of extensions by it.
    GUID menuId{};
    CoCreateGuid(&menuId);
    m_hideEstimatedItem = std::make_unique<TolvoUIExtentionContextMenuItem>(
        ui, menuId, translated("Hide estimated objects"), _bstr_t(""));

    m_loadPolicy = readLoadAssignedStandardsPolicy(m_loadPolicy);
    return boost::none;
}

void PluginVorinDelegate::shutdown()
{
    writeLoadAssignedStandardsPolicy(m_loadPolicy);
    m_connectButton.reset();
    m_modelExplorerButton.reset();
    m_hideEstimatedItem.reset();
}

// The delegate owns no window yet, so a closing project and a selection change leave nothing
// to do.
void PluginVorinDelegate::reset() {}

void PluginVorinDelegate::onSelectionChanged(std::vector<TolvoObjectId> && /*ids*/) {}
