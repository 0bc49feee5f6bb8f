/*
 * Stateless helpers that pass a feature's request to the audio, message or fly-effect service.
 * They return nothing, so a caller cannot tell whether a sound played or a page opened.
 */
#include "game/app/AppFeatureRoads.h"

#include "game/account/CurrencyGainEffectHelper.h"
#include "game/app/App.h"
#include "game/framework/audio/AudioManager.h"
#include "game/messages/GameMessageManager.h"

#include "engine/core/Log.h"

namespace NxGame::GameApp {

void PlayClip(std::string_view clip) {
    namespace Audio = Nerith::Framework::Audio;
    // The text must parse to a known clip first; a misspelt name is dropped here without a log
    // line.
    if (auto name = Audio::ParseAudioClipName(clip))
        Audio::AudioManager::PlaySound(*name);
}

void OpenQuickPurchasePage(cfg::Hearthold::GameCurrencyType type, std::int64_t amount) {
    using T = cfg::Hearthold::GameCurrencyType;
    switch (type) {
    case T::Diamond: AppLogic::GameMessageManager::OpenQuickDiamondPage(amount); break;
    case T::Cash: AppLogic::GameMessageManager::OpenQuickCashPage(amount); break;
    case T::Contract: AppLogic::GameMessageManager::OpenQuickContractPage(amount); break;
    // A currency added to the enum lands here until it gets its own case; the warning names it.
    default: engine::logWarning(std::string("no quick-purchase page for ") + cfg::Hearthold::EnumName(type)); break;
    }
}

void AddHintToast(const std::string &textKey, const std::string &text, std::optional<std::int32_t> messageId) {
    AppLogic::IHintToastView::Info info;
    info.DescriptionIdt = textKey;
    info.Description = text;
    info.MessageId = messageId;
    AppLogic::GameMessageManager::AddHintToast(info);
}

void FlyCurrency(cfg::Hearthold::GameCurrencyType type, engine::Transform *from) {
    auto *app = App::Instance();
    // One test covers both absences: a missing app gives a null helper without being dereferenced.
    if (auto *effects = app ? app->CurrencyEffectHelper.get() : nullptr)
        effects->FlyItem(type, from, nullptr, nullptr, false);
}

} // namespace NxGame::GameApp
