/*
 * Looks up reinforcement unit styles and rebar styles by id in the model's reinforcement style
 * data. All four methods go through styleName, which reads the model on each call. The Has methods
 * turn its result into a VARIANT_BOOL. The Get methods wrap the found name in a NamedItem of the
 * matching interface, along with the method name its name getter reports under.
 */
#include "ReinforcementStyleManager.h"

#include "NamedItem.h"

namespace Host {

ReinforcementStyleManager::ReinforcementStyleManager(std::shared_ptr<HostSession> session,
                                                     std::shared_ptr<BuildingModel> model)
    : ModelBoundObject(std::move(session), std::move(model))
{}

HRESULT ReinforcementStyleManager::raw_HasUnitStyle(LONG styleId, VARIANT_BOOL *result)
{
    return getValue<Tolvo::IReinforcementUnitStyleManager>(
        "IReinforcementUnitStyleManager::HasUnitStyle", result,
        [&] { return styleName(styleId, false) ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT ReinforcementStyleManager::raw_HasRebarStyle(LONG styleId, VARIANT_BOOL *result)
{
    return getValue<Tolvo::IReinforcementUnitStyleManager>(
        "IReinforcementUnitStyleManager::HasRebarStyle", result,
        [&] { return styleName(styleId, true) ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT ReinforcementStyleManager::raw_GetUnitStyle(LONG styleId,
                                                    Tolvo::IReinforcementUnitStyle **result)
{
    return getObject<Tolvo::IReinforcementUnitStyleManager>(
        "IReinforcementUnitStyleManager::GetUnitStyle", result,
        [&]() -> Tolvo::IReinforcementUnitStyle * {
            const std::optional<QString> name = styleName(styleId, false);
            // An unknown unit style id gives a null result, not an error.
            if (!name)
                return nullptr;
            // The NamedItem keeps this name by value, so a later change to the style in the model
            // does not reach an item already handed out.
            return NamedItem<Tolvo::IReinforcementUnitStyle>::create(
                       sharedSession(), *name, "IReinforcementUnitStyle::GetName")
                ->newReferenceAs<Tolvo::IReinforcementUnitStyle>();
        });
}

HRESULT ReinforcementStyleManager::raw_GetRebarStyle(LONG styleId, Tolvo::IRebarStyle **result)
{
    return getObject<Tolvo::IReinforcementUnitStyleManager>(
        "IReinforcementUnitStyleManager::GetRebarStyle", result, [&]() -> Tolvo::IRebarStyle * {
            const std::optional<QString> name = styleName(styleId, true);
            // An unknown rebar style id gives a null result, not an error.
            if (!name)
                return nullptr;
            return NamedItem<Tolvo::IRebarStyle>::create(sharedSession(), *name,
                                                         "IRebarStyle::GetName")
                ->newReferenceAs<Tolvo::IRebarStyle>();
        });
}

std::optional<QString> ReinforcementStyleManager::styleName(LONG styleId, bool rebar) const
{
    return model()->read([&](const ModelData &data) -> std::optional<QString> {
        // A model without reinforcement style data has no styles of either kind, so every id is
        // unknown.
        if (!data.reinforcementStyles)
            return std::nullopt;
        // rebar picks the rebar map and otherwise the unit map. The same id can therefore name
        // different styles in the two maps.
        const auto &styles =
            rebar ? data.reinforcementStyles->rebars : data.reinforcementStyles->units;
        const auto found = styles.find(styleId);
        if (found == styles.end())
            return std::nullopt;
        return found->second.name;
    });
}

} // namespace Host
