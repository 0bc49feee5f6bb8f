#pragma once
// What the world map's pages ask of the game around them: the page roads of the UI state machine, the main
// page and top bar, the guides, the home and garage, the star levels, the sim's level, toasts, texts,
// sprites, reports, the fly effects and the ads. Until a neighbour is wired its answer is the cautious one
// (nothing opens, every guide completed, home and garage locked); tests install a fake.
#include "cfg/Enums.h"
#include "engine/math/Math.h"
#include "game/framework/audio/AudioBgmLayerId.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Sprite;
class Transform;
} // namespace engine
namespace Nerith::LightWeightUI {
class UIPage;
}

namespace AppLogic {

class LevelSystem;

class WorldMapServices {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;

    virtual ~WorldMapServices() = default;

    static WorldMapServices &Get();
    static void Install(WorldMapServices *services); // none: the cautious answers

    virtual LevelSystem *Levels() const { return nullptr; }

    // --- Pages: what is open (the page manager's), and the UI state machine's roads.
    virtual bool IsPageOpen(UIPageId id) const;
    virtual UIPage *GetPage(UIPageId id) const;
    virtual UIPage *OpenPage(UIPageId /*id*/, bool /*animated*/) { return nullptr; }
    virtual void ClosePage(UIPageId /*id*/, bool /*animated*/) {}
    virtual void ClosePage(UIPage * /*page*/, bool /*animated*/) {}
    virtual UIPage *CloseAndOpenPage(UIPageId /*from*/, UIPageId /*to*/, bool /*animated*/) { return nullptr; }
    virtual UIPage *CloseAndOpenPage(UIPageId /*grandParent*/, UIPageId /*parent*/, UIPageId /*to*/,
                                     bool /*animated*/) {
        return nullptr;
    }
    virtual void ClosePageWithParentPage(UIPageId /*parent*/, UIPageId /*owner*/, bool /*animated*/) {}
    // The main page came back: its function areas show again.
    virtual void MainPageReturned(UIPage & /*mainPage*/) {}
    virtual void PlayMainBGM() {}
    // The top bar over the map, with or without its settings button.
    virtual void OpenTopInfoPage(bool /*settingButton*/) {}

    // --- The guides.
    virtual bool IsGuideCompleted(const std::string & /*guide*/) const { return true; }
    virtual bool IsGuideRunning() const { return false; }
    // Any guide ended; the garage was left. The default token follows nothing.
    virtual Nerith::Framework::SubscriptionToken OnGuideEnd(std::function<void()> /*handler*/) { return {}; }
    virtual Nerith::Framework::SubscriptionToken OnHomeExitCarShop(std::function<void()> /*handler*/) { return {}; }

    // --- Home and garage.
    virtual bool CheckHomeSysUnlock() const { return false; }
    virtual bool CheckCarSysUnlock() const { return false; }
    virtual bool CheckAnyDevZoneCanUpgrade() const { return false; }
    virtual void ViewMap() {}
    virtual void EnterHomePageState() {}
    virtual void GoGarageState() {}
    virtual std::int32_t HomeEntryUnlockLevel() const { return 0; }
    virtual std::int32_t CarEntryUnlockLevel() const { return 0; }

    // --- Star levels: the level's current star count when it has a model.
    virtual std::optional<std::int32_t> StarLevelOf(std::int32_t /*levelId*/) const { return std::nullopt; }
    virtual bool IsStarLevelUnlocked() const { return false; }

    // --- The sim and the account.
    virtual std::int32_t TargetLevelId() const { return 0; }
    virtual bool HasLevelRecord(std::int32_t /*levelId*/) const { return false; }
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual bool CheckCurrencyCost(cfg::Hearthold::GameCurrencyType, std::int64_t) const { return false; }
    virtual void OpenQuickCashPage(std::int64_t /*requireCashAmount*/) {}

    // --- Messages, texts, art, reports.
    // A hint toast of a text key (messageId 0: none) or of a ready text (empty key).
    virtual void AddHintToast(const std::string & /*textKey*/, const std::string & /*text*/,
                              std::int32_t /*messageId*/) {}
    virtual std::string Text(const std::string &key) const { return key; }
    virtual std::string Text(const std::string &key, const std::string & /*arg0*/) const { return key; }
    virtual std::string Text(const std::string &key, const std::string & /*arg0*/, const std::string & /*arg1*/) const {
        return key;
    }
    virtual engine::Sprite *Sprite(const std::string & /*address*/) const { return nullptr; }
    virtual engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType) const { return nullptr; }
    // One analytics report by the name of its call, with its text and numbers.
    virtual void Report(const std::string & /*call*/, const std::string & /*text*/, std::int32_t /*a*/,
                        std::int32_t /*b*/ = 0) {}

    // --- Sound: a clip once; a music layer on (the others at otherVolume) or muted.
    virtual void PlaySound(Nerith::Framework::Audio::AudioClipName clip);
    virtual void SetBgmLayer(Nerith::Framework::Audio::AudioBgmLayerId layer,
                             Nerith::Framework::Audio::AudioClipName clip, float fadeTime, float otherVolume);
    virtual void MuteBGM(Nerith::Framework::Audio::AudioBgmLayerId layer, float fadeTime);

    // --- Effects and ads.
    // The currency flies from the point to its counter; onDone when it lands (also at once without a fly).
    virtual void FlyCurrency(cfg::Hearthold::GameCurrencyType /*type*/, engine::Transform * /*from*/,
                             std::function<void()> onDone) {
        if (onDone)
            onDone();
    }
    virtual void TryCallAdEvent(std::int32_t /*adEventId*/, std::function<void()> /*onReward*/) {}

    // --- The screen: the root canvas's size in canvas units, the screen's height in pixels.
    virtual engine::vec2 UiRootCanvasSize() const { return {1080, 1920}; }
    virtual float ScreenHeight() const { return 1920; }
};

} // namespace AppLogic
