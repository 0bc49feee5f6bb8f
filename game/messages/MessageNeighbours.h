#pragma once
// What the pop-up queue and the message service ask of the UI and of the features around them. The scene
// root installs the game's answers; tests install fakes. While nothing is installed no page opens, every
// page reads as closed and no guide runs, so pop-ups end and reward sequences run to their end.
#include "game/ui/framework/UIPageId.h"

#include "engine/async/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Nerith::LightWeightUI {
class UIPage;
}

namespace AppLogic {

class TutorialFlowGraphModel;

// The parts of a guide's settings the pop-ups read.
struct PopupGuideInfo {
    std::string GuideId;
    bool isEnabled = true;
};

// A goods pack as its push reads it; the goods model implements it.
class IShopPackGoods {
public:
    virtual ~IShopPackGoods() = default;
    virtual int GoodsId() const = 0;
    virtual int PushPriority() const = 0;
};

// Pages: the UI state machine (pages that change the UI state) and the page manager (pages that do not).
class IMessageUI {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;
    virtual ~IMessageUI() = default;

    virtual bool IsInMainPage() const = 0;
    // True while no gift or sign-in pop-up, single-reward, tenant-buff or item-tips page is up.
    virtual bool IsInGiftPage() const = 0;
    // Through the UI state machine; null when the page did not open.
    virtual UIPage *OpenPage(UIPageId id, bool needAnim) = 0;
    virtual void ClosePage(UIPageId id, bool needAnim) = 0;
    virtual UIPage *CloseAndOpenPage(UIPageId closePageId, UIPageId openPageId, bool needAnim) = 0;
    // Through the page manager, leaving the UI state alone (not modal).
    virtual UIPage *OpenPlainPage(UIPageId id, bool needAnim) = 0;
    virtual void ClosePlainPage(UIPageId id, bool needAnim) = 0;
    virtual bool IsPageOpen(UIPageId id) const = 0;
    // The page's instance while it is open; null otherwise.
    virtual UIPage *GetOpenPage(UIPageId id) const = 0;
    // False while pages cannot be opened yet (during the launch); the pop-up queue then waits.
    virtual bool CanOpenPages() const { return true; }
};

// The features' hooks the pop-up events and the reward sequence call.
class IPopupFeatures {
public:
    virtual ~IPopupFeatures() = default;
    // Opens the turntable page when the turntable is available.
    virtual void EnterTurntablePage() = 0;
    // Each clears that feature's waiting-to-pop flag.
    virtual void TurntableSetUnlockPageState() = 0;
    virtual void TurntableSetUnlockIconPageState() = 0;
    virtual void FirstDayChallengeSetUnlockPageState() = 0;
    virtual void FirstDayChallengeSetUnlockIconPageState() = 0;
    virtual void TowerEventSetUnlockPageState() = 0;
    virtual void PigBankSetPopUnlockIconPageState() = 0;
    // The page that shows a pushed pack; none when the pack has no push page.
    virtual std::optional<Nerith::LightWeightUI::UIPageId> TryGetPushPageByPack(int goodsId) = 0;

    // False when the tutorial starts nothing (an unknown or completed guide, or one already runs).
    virtual bool StartGuide(const std::string &guideId) = 0;
    virtual bool IsGuideCompleted(const std::string &guideId) const = 0;
    // Moves with every change of the completed guides; 0 when the answers have no such stamp.
    virtual std::uint64_t CompletedGuidesStamp() const { return 0; }
    virtual bool IsGuideRunning() const = 0;
    virtual bool IsGuideRunning(const std::string &guideId) const = 0;
    // True from a guide's start until a little after its end: pack pushes wait.
    virtual bool IsBlockPopPage() const { return false; }
    virtual void StartFlowGraph(const TutorialFlowGraphModel *graph, std::function<void()> onComplete) = 0;
    // The first guide of the tutorial settings with that id.
    virtual std::optional<PopupGuideInfo> FindGuideInfo(const std::string &guideId) const = 0;

    // The held card packs of all three kinds.
    virtual std::int64_t HeldCardPacks() const = 0;
    // Swaps the apartment's art to its star level; the caller waits for it to end.
    virtual engine::Routine ApplyStarLevelArt(int apartmentId) = 0;
};

class MessageNeighbours {
public:
    static IMessageUI *&UI() {
        static IMessageUI *ui = nullptr;
        return ui;
    }
    static IPopupFeatures *&Features() {
        static IPopupFeatures *features = nullptr;
        return features;
    }
};

} // namespace AppLogic
