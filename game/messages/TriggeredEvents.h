#pragma once
// The pop-ups that features raise on their own. Each opens its page when it becomes active and ends once
// that page is no longer open; features make them with New and hand them to the pop-up queue.
#include "game/messages/MessageNeighbours.h"
#include "game/messages/TriggeredEvent.h"

#include <functional>
#include <string>

namespace AppLogic {

// An event whose page is its whole life: it ends on the first frame the page is not open, so one whose
// page could not open ends on the next frame.
template <class T, Nerith::LightWeightUI::UIPageId Page> class PageTriggeredEvent : public PooledTriggeredEvent<T> {
public:
    static constexpr Nerith::LightWeightUI::UIPageId PageId = Page;
    bool IsFinished() override {
        auto *ui = MessageNeighbours::UI();
        return !ui || !ui->IsPageOpen(Page);
    }
    bool Close() override {
        auto *ui = MessageNeighbours::UI();
        if (!ui || !ui->IsPageOpen(Page))
            return false;
        ui->ClosePage(Page, false);
        return true;
    }
    static std::unique_ptr<T> New() { return PooledTriggeredEvent<T>::Take(); }
};

class TriggeredEventOfflineEarning final
    : public PageTriggeredEvent<TriggeredEventOfflineEarning, Nerith::LightWeightUI::UIPageId::OfflineEarningsPage> {
public:
    std::string ID() const override { return "OfflineEarning"; }
    void OnActive() override;
    // The sim drops its reference; nothing to do.
    void Complete() {}
};

class TriggeredEventTurntable final
    : public PageTriggeredEvent<TriggeredEventTurntable, Nerith::LightWeightUI::UIPageId::TurntablePage> {
public:
    std::string ID() const override { return "Turntable"; }
    void OnActive() override;
};

class TriggeredEventTurntableIcon final
    : public PageTriggeredEvent<TriggeredEventTurntableIcon,
                                Nerith::LightWeightUI::UIPageId::TutorialMainPage_CommonSystemUnlock> {
public:
    std::string ID() const override { return "TurntableIcon"; }
    void OnActive() override;
};

class TriggeredEventFirstDayChallenge final
    : public PageTriggeredEvent<TriggeredEventFirstDayChallenge,
                                Nerith::LightWeightUI::UIPageId::FirstDayChallengePage> {
public:
    std::string ID() const override { return "FirstDayChallenge"; }
    void OnActive() override;
};

class TriggeredEventFirstDayChallengeIcon final
    : public PageTriggeredEvent<TriggeredEventFirstDayChallengeIcon,
                                Nerith::LightWeightUI::UIPageId::TutorialMainPage_CommonSystemUnlock> {
public:
    std::string ID() const override { return "FirstDayChallengeIcon"; }
    void OnActive() override;
};

class TriggeredEventTowerEvent final
    : public PageTriggeredEvent<TriggeredEventTowerEvent, Nerith::LightWeightUI::UIPageId::TowerEventUnLockPage> {
public:
    std::string ID() const override { return "TriggeredEventTowerEvent"; }
    void OnActive() override;
};

class TriggeredEventPigBank final
    : public PageTriggeredEvent<TriggeredEventPigBank,
                                Nerith::LightWeightUI::UIPageId::TutorialMainPage_CommonSystemUnlock> {
public:
    std::string ID() const override { return "TriggeredEventPigBank"; }
    void OnActive() override;
};

// The three system icons nobody raises yet: page 720 in any UI state, without an icon.
class TriggeredEventMonthSignIcon final
    : public PageTriggeredEvent<TriggeredEventMonthSignIcon,
                                Nerith::LightWeightUI::UIPageId::TutorialMainPage_CommonSystemUnlock> {
public:
    std::string ID() const override { return "MouthSignIcon"; }
    void OnActive() override;
};

class TriggeredEventOnlineRewardIcon final
    : public PageTriggeredEvent<TriggeredEventOnlineRewardIcon,
                                Nerith::LightWeightUI::UIPageId::TutorialMainPage_CommonSystemUnlock> {
public:
    std::string ID() const override { return "OnlineRewardIcon"; }
    void OnActive() override;
};

class TriggeredEventPhoneSystemIcon final
    : public PageTriggeredEvent<TriggeredEventPhoneSystemIcon,
                                Nerith::LightWeightUI::UIPageId::TutorialMainPage_CommonSystemUnlock> {
public:
    std::string ID() const override { return "PhoneSystemIcon"; }
    void OnActive() override;
};

class TriggeredEventRatingPage final
    : public PageTriggeredEvent<TriggeredEventRatingPage, Nerith::LightWeightUI::UIPageId::RatingPage> {
public:
    std::string ID() const override { return "RatingPage"; }
    void OnActive() override;
};

// A pushed gift pack: its push page on the main page; it stays active while any gift page is up.
class TriggeredEventShopPackPush final : public PooledTriggeredEvent<TriggeredEventShopPackPush> {
public:
    static std::unique_ptr<TriggeredEventShopPackPush> New(const IShopPackGoods &goodsItem);

    std::string ID() const override { return id_; }
    bool IsFinished() override;
    void OnCreate(const TriggeredEventTypeInfo &info) override;
    void OnActive() override;
    // Closes the pack's page as its close button does.
    bool Close() override;

    int GoodItemId = 0;

private:
    std::string id_;
    int pushPriority_ = 0;
};

// A guide: started in the event's first active frame; everything below waits until it is completed.
class TriggeredEventTutorial final : public PooledTriggeredEvent<TriggeredEventTutorial> {
public:
    static std::unique_ptr<TriggeredEventTutorial> New(const PopupGuideInfo &guideInfo);

    std::string ID() const override { return id_; }
    bool IsFinished() override;
    void OnUpdate(bool isActive) override;
    // It never interrupts or gives up; being asked to is a fault.
    void OnInterrupt() override;
    void OnGiveUp() override;

    const PopupGuideInfo &Guide() const { return _guideInfo; }

private:
    PopupGuideInfo _guideInfo;
    bool _isShowed = false;
    bool _refused = false;   // the tutorial started nothing: the event is done
    // Whether the guide was completed, as of the answers' completed-guides stamp: asked every frame.
    const void *_completedFrom = nullptr;
    std::uint64_t _completedAt = 0;
    bool _completed = false;
    std::string id_;
};

// A node graph run by hand; it gives up when it cannot run at once.
class TriggeredEventTutorialGM final : public PooledTriggeredEvent<TriggeredEventTutorialGM> {
public:
    std::string ID() const override { return id_; }
    bool NeedGiveUp() const override { return true; }
    bool IsFinished() override { return isFinished_; }
    void OnActive() override;
    void OnInterrupt() override;
    void OnFlowGraphComplete() { isFinished_ = true; }

    void SetID(std::string id) { id_ = std::move(id); }
    void SetFinished(bool finished) { isFinished_ = finished; }
    const TutorialFlowGraphModel *_tutorialFlowGraphModel = nullptr;

private:
    std::string id_;
    bool isFinished_ = false;
};

} // namespace AppLogic
