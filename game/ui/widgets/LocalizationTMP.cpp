#include "game/ui/widgets/LocalizationTMP.h"

#include "engine/scene/GameObject.h"

namespace Nerith::Framework::Widgets {

void LocalizationTMP::awake() { text_ = gameObject().getOrAddComponent<engine::Text>(); }

void LocalizationTMP::SetText(const std::string& text) {
    if (auto* t = text_.get()) t->setText(text);
}

void LocalizationTMP::SetFont(engine::Object* fontAsset) {
    fontAsset_ = fontAsset;
    if (auto* t = text_.get()) t->font = dynamic_cast<engine::Font*>(fontAsset);
}

void LocalizationTMP::SetFontMaterial(engine::Object* material) {
    if (auto* t = text_.get()) t->material = dynamic_cast<engine::Material*>(material);
}

void LocalizationTMP::SetMaterialPreset(const MaterialPresetRef& preset) {
    preset_ = preset;
    if (auto* t = text_.get()) t->materialPreset = preset ? preset->name : std::string{};
}

void LocalizationTMP::RefreshFont() {
    if (auto* t = text_.get()) t->forceMeshUpdate();
}

} // namespace Nerith::Framework::Widgets
