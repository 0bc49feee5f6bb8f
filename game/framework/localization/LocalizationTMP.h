#pragma once
// The logic of a localised label: sets the label's text, font, material and material preset for the current
// language from the font settings, and again on every language switch while enabled. The scene component
// of the UI toolkit is this class on an object: it derives from it, so the fields live here alone, and it
// implements ILocalizedLabel over the object's rich-text label.
#include "engine/object/Object.h"
#include "game/framework/events/Event.h"
#include "game/framework/localization/LocalizationConfig.h"

#include <string>

namespace Nerith::Framework {

class ILocalizedLabel {
public:
    virtual ~ILocalizedLabel() = default;
    virtual void SetText(const std::string &text) = 0;
    virtual void SetFont(engine::Object *fontAsset) = 0;
    virtual void SetFontMaterial(engine::Object *material) = 0;
    virtual void SetMaterialPreset(const MaterialPresetRef &preset) = 0;
    virtual void RefreshFont() = 0;
};

class LocalizationTMP {
public:
    bool IgnoreMaterialPreset = false;
    bool UseIDT = true;
    std::string IDT;
    std::string FontTypeName;
    std::string FontStyleName;
    bool IsForceUseLanguage = false;
    std::string ForceUseLanguage;
    bool IsUseSystemLanguage = false;

    // The label on the same object; it must outlive this.
    explicit LocalizationTMP(ILocalizedLabel &label);

    void OnEnable();
    void OnDisable();

    void UpdateLocalization();
    void UpdateText(const FontStyle &fontStyle);
    std::string GetText() const;

    std::optional<AssetPathRef> GetFontAsset(const FontType &fontType, const FontStyle &fontStyle) const;
    std::optional<AssetPathRef> GetMaterialPath(const FontType &fontType, const FontStyle &fontStyle) const;
    MaterialPresetRef GetMaterialSettingPreset(const FontStyle &fontStyle) const;

private:
    ILocalizedLabel *_textMeshProUGUI;
    LocalizationStringConfig *_localizationStringConfig;
    LocalizationTmpConfig *_localizationTmpConfig;
    bool _enabled = false;
    bool _needUpdateText = false;
    engine::Ref<engine::Object> _fontAsset, _fontMaterial;
    bool _waitTmpFont = false, _waitTmpFontMaterial = false, _updateLocalization = false;
    ScopedSubscription _currentLanguageChangedEventToken;
};

} // namespace Nerith::Framework
