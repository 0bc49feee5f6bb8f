/*
 * Keeps one label's text, font and material in line with the current language or a forced one.
 * Enabling it refreshes the label and subscribes to language changes; each refresh finds the font
 * type and style by name, loads the assets and hands them to the label. With a forced language the
 * settings are read by that code, otherwise the style's Current* caches are used, which the
 * language switch has refreshed before its event arrives.
 */
#include "game/framework/localization/LocalizationTMP.h"

#include "game/framework/events/EventBus.h"
#include "game/framework/localization/LocalizationHelper.h"

namespace Nerith::Framework {

// The label is kept by address, not owned, so it has to stay alive while this object uses it.
LocalizationTMP::LocalizationTMP(ILocalizedLabel &label)
    : _textMeshProUGUI(&label), _localizationStringConfig(LocalizationStringConfig::Instance()),
      _localizationTmpConfig(LocalizationTmpConfig::Instance()) {}

void LocalizationTMP::OnEnable() {
    // Set before the refresh, which returns at once while disabled. Refreshing here also catches
    // up with a language switch made while the component was off.
    _enabled = true;
    UpdateLocalization();
    _currentLanguageChangedEventToken =
        EventBus::Global().Subscribe<CurrentLanguageChangedEvent>(EventHandler<CurrentLanguageChangedEvent>(
            engine::DelegateKey{this, "LocalizationTMP.UpdateLocalization"},
            [this](const CurrentLanguageChangedEvent &) { UpdateLocalization(); }));
}

void LocalizationTMP::OnDisable() {
    _enabled = false;
    _currentLanguageChangedEventToken.Dispose();
}

void LocalizationTMP::UpdateLocalization() {
    if (!_enabled)
        return;
    _needUpdateText = true;
    auto &types = _localizationTmpConfig->FontTypes;
    if (FontTypeName.empty() || FontStyleName.empty())
        return;
    auto typeIt = types.find(FontTypeName);
    if (typeIt == types.end())
        return;
    auto styleIt = typeIt->second.FontStyles.find(FontStyleName);
    if (styleIt == typeIt->second.FontStyles.end())
        return; // keeps its authored text, font and material
    const FontType &type = typeIt->second;
    const FontStyle &style = styleIt->second;
    _updateLocalization = true;
    // No reference means _fontAsset keeps what an earlier refresh loaded. The wait flag is down
    // again before UpdateText runs; while it is up, UpdateText does nothing.
    if (auto font = GetFontAsset(type, style)) {
        _waitTmpFont = true;
        _fontAsset = LocalizationAssets::Load(*font);
        _waitTmpFont = false;
    }
    if (auto material = GetMaterialPath(type, style)) {
        _waitTmpFontMaterial = true;
        _fontMaterial = LocalizationAssets::Load(*material);
        _waitTmpFontMaterial = false;
    }
    // RefreshFont follows so that the label refreshes with the new font, material and text already
    // in place.
    UpdateText(style);
    _textMeshProUGUI->RefreshFont();
    _updateLocalization = false;
}

void LocalizationTMP::UpdateText(const FontStyle &fontStyle) {
    // Leaves _needUpdateText set when an asset is still awaited, so the update remains due.
    if (!_needUpdateText || _waitTmpFont || _waitTmpFontMaterial)
        return;
    if (!IgnoreMaterialPreset)
        _textMeshProUGUI->SetMaterialPreset(GetMaterialSettingPreset(fontStyle));
    // The device font is set without a font material, since _fontMaterial belongs to _fontAsset.
    if (IsUseSystemLanguage && LocalizationHelper::HasSystemFont()) {
        _textMeshProUGUI->SetFont(LocalizationHelper::SystemFont().get());
    } else {
        _textMeshProUGUI->SetFont(_fontAsset.get());
        _textMeshProUGUI->SetFontMaterial(_fontMaterial.get());
    }
    // Without UseIDT the label keeps its own text and just its look changes.
    if (UseIDT)
        _textMeshProUGUI->SetText(GetText());
    _needUpdateText = false;
}

// The empty default makes a missing text show the IDT itself.
std::string LocalizationTMP::GetText() const {
    if (IsForceUseLanguage)
        return _localizationStringConfig->GetText(IDT, ForceUseLanguage, {});
    return _localizationStringConfig->GetCurrentText(IDT, {});
}

// The Current* caches hold just the current language, so a forced one has to be looked up in the
// type's settings.
std::optional<AssetPathRef> LocalizationTMP::GetFontAsset(const FontType &type, const FontStyle &style) const {
    if (IsForceUseLanguage)
        return type.GetTmpFontAsset(ForceUseLanguage);
    return style.CurrentTmpFontAsset;
}

std::optional<AssetPathRef> LocalizationTMP::GetMaterialPath(const FontType &type, const FontStyle &style) const {
    if (IsForceUseLanguage)
        return type.GetMaterial(ForceUseLanguage, style.GetMaterialType(ForceUseLanguage));
    return style.CurrentMaterial;
}

// A result of none is passed on to the label, where it means keeping the present preset.
MaterialPresetRef LocalizationTMP::GetMaterialSettingPreset(const FontStyle &style) const {
    if (IsForceUseLanguage)
        return style.GetMaterialSettingPreset(ForceUseLanguage);
    return style.CurrentMaterialSettingPreset;
}

} // namespace Nerith::Framework
