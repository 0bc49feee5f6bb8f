#include "game/ui/widgets/LocalizationTMP.h"

#include "engine/scene/GameObject.h"

namespace Nerith::Framework::Widgets {

void LocalizationTMP::awake() {
    text_ = gameObject().getOrAddComponent<engine::Text>();
    logic_ = std::make_unique<Nerith::Framework::LocalizationTMP>(*this);
}

void LocalizationTMP::sync() {
    auto& l = *logic_;
    l.IgnoreMaterialPreset = IgnoreMaterialPreset;
    l.UseIDT = UseIDT;
    l.IDT = IDT;
    l.FontTypeName = FontTypeName;
    l.FontStyleName = FontStyleName;
    l.IsForceUseLanguage = IsForceUseLanguage;
    l.ForceUseLanguage = ForceUseLanguage;
    l.IsUseSystemLanguage = IsUseSystemLanguage;
}

void LocalizationTMP::onEnable() {
    if (!logic_) return;
    sync();
    logic_->OnEnable();
}

void LocalizationTMP::onDisable() {
    if (logic_) logic_->OnDisable();
}

void LocalizationTMP::UpdateLocalization() {
    if (!logic_) return;
    sync();
    logic_->UpdateLocalization();
}

std::string LocalizationTMP::GetText() {
    if (!logic_) return {};
    sync();
    return logic_->GetText();
}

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
