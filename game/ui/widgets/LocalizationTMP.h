#pragma once
// The localised-label component: puts the localisation logic on a rich-text label, so the label's text,
// font, font material and material preset follow the current language while it is enabled. The component
// is the localisation module's LocalizationTMP (its fields and logic, declared once there) placed on a
// scene object, with the object's label behind it; hence the namespace.
#include "engine/data/Describe.h"
#include "engine/ui/Text.h"
#include "game/framework/localization/LocalizationTMP.h"

#include <string>

namespace Nerith::Framework::Widgets {

class LocalizationTMP : public engine::Behaviour,
                        public ILocalizedLabel,
                        public Nerith::Framework::LocalizationTMP {
public:
    LocalizationTMP() : Nerith::Framework::LocalizationTMP(static_cast<ILocalizedLabel &>(*this)) {}

    // The label, and the font asset last given to it (the device fallback font is not a Font).
    engine::Text *label() const { return text_.get(); }
    engine::Object *fontAsset() const { return fontAsset_.get(); }
    const MaterialPresetRef &materialPreset() const { return preset_; }

    void awake() override;
    void onEnable() override { OnEnable(); }
    void onDisable() override { OnDisable(); }

    static void describe(engine::data::Describe<LocalizationTMP> &d) {
        d.base<engine::Behaviour>()
            .field("IgnoreMaterialPreset", &LocalizationTMP::IgnoreMaterialPreset)
            .field("UseIDT", &LocalizationTMP::UseIDT)
            .field("IDT", &LocalizationTMP::IDT)
            .field("FontTypeName", &LocalizationTMP::FontTypeName)
            .field("FontStyleName", &LocalizationTMP::FontStyleName)
            .field("IsForceUseLanguage", &LocalizationTMP::IsForceUseLanguage)
            .field("ForceUseLanguage", &LocalizationTMP::ForceUseLanguage)
            .field("IsUseSystemLanguage", &LocalizationTMP::IsUseSystemLanguage);
    }

private:
    void SetText(const std::string &text) override;
    void SetFont(engine::Object *fontAsset) override;
    void SetFontMaterial(engine::Object *material) override;
    void SetMaterialPreset(const MaterialPresetRef &preset) override;
    void RefreshFont() override;

    engine::Ref<engine::Text> text_;
    engine::Ref<engine::Object> fontAsset_;
    MaterialPresetRef preset_;
};

} // namespace Nerith::Framework::Widgets
