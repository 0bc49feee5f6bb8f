#pragma once
// What the phone's pages ask of the game around them: the chat, page roads, the other apps' entries on the
// home screen, sprites and the worth of minutes of cash. Until the game installs its own the answers are the
// cautious ones (no chat, nothing opens, every other app hidden); tests install a recording fake.
#include "cfg/Enums.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Sprite;
}
namespace Nerith::LightWeightUI {
class UIPage;
}
namespace AppLogic::PhoneChat {
class PhoneChatManager;
}

namespace AppLogic {

// The home screen's app entries, in the order of its app buttons.
enum class PhoneAppEntry { Income, PhoneChat, TenantHoodbook, ToDoList, Rank, CardCollection };

class PhonePageServices {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;

    virtual ~PhonePageServices() = default;
    static PhonePageServices &Get();
    static void Install(PhonePageServices *services); // none: the cautious answers

    virtual PhoneChat::PhoneChatManager *Chat() const { return nullptr; }
    virtual int SimTimeHour() const { return 0; }
    virtual int SimTimeMinute() const { return 0; }

    // --- Pages: the UI state machine's roads.
    virtual UIPage *OpenPage(UIPageId, bool /*anim*/) { return nullptr; }
    virtual void ClosePage(UIPageId, bool /*anim*/) {}
    virtual UIPage *GetOpenPage(UIPageId) const { return nullptr; }

    // --- The other apps on the home screen: whether an entry shows, whether it has a red dot, and opening
    // it. The chat's own entry reads the chat; the income entry always shows.
    virtual bool EntryShown(PhoneAppEntry) const { return false; }
    virtual bool EntryRedPoint(PhoneAppEntry) const { return false; }
    virtual void OpenEntry(PhoneAppEntry) {}
    // Tells the home screen, while it is shown, when an entry's dot (or, for the album, its unlock) may have
    // changed; the returned function stops telling.
    virtual std::function<void()> WatchEntries(std::function<void(PhoneAppEntry, bool unlocked)> /*changed*/) {
        return {};
    }
    virtual void HintToast(const std::string & /*textKey*/) {}

    // --- Looks.
    virtual engine::Sprite *Sprite(const std::string & /*address*/) const { return nullptr; }
    virtual engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType) const { return nullptr; }
    // The player's head in the conversation.
    virtual engine::Sprite *PlayerHead() const { return nullptr; }
    // The cash the given minutes of income are worth now.
    virtual std::int64_t EvaluateDynamicCashByRealTime(float /*minutes*/) const { return 0; }
};

} // namespace AppLogic
