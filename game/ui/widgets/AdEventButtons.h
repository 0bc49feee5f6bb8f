#pragma once
// Rewarded-ad buttons. Each belongs to one ad point and shows what the ad service reports for it: the video
// icon when a video is ready, a loading look while one loads, a plain look for a player without ads. While
// shown, a button is registered with the ad service, which refreshes it about once a second. A press only
// raises OnBtnClick; the feature's handler asks the ad service to show the video.
#include "cfg/Enums.h"
#include "engine/data/Describe.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

#include "game/framework/settings/GuideIds.h"
#include <cstdint>
#include <functional>
#include <string>

namespace AppLogic {

enum class AdEventState : std::int32_t { Ready = 0, SDKLoading = 1, AdTicket = 2, NoAds = 3 };

class AdEventBtnCtrl;

// What the buttons need of the ad service.
class IAdEventService {
public:
    virtual ~IAdEventService() = default;
    virtual AdEventState GetAdEventState(cfg::Hearthold::AdEventId id) = 0;
    virtual void RegisterAdEventBtnInDisplay(AdEventBtnCtrl* adEventBtn) = 0;
    virtual void UnRegisterAdEventBtnInDisplay(AdEventBtnCtrl* adEventBtn) = 0;
};

class AdEventBtnCtrl : public engine::Behaviour {
public:
    cfg::Hearthold::AdEventId ID{};
    AdEventState CurrentAdEventState = AdEventState::Ready;

    cfg::Hearthold::AdEventId AdEventId() const { return ID; }
    // Asks the state and always redraws, even when it did not change.
    void Init(cfg::Hearthold::AdEventId id);
    // Redraws when the state changed, or always when forced.
    void UpdateState(bool isForceUpdate);
    virtual void OnStateChange(AdEventState state) { (void)state; }

    void onEnable() override;
    void onDisable() override;

    // The ad service the buttons talk to; set by the service. Without one every point reads as ready.
    static IAdEventService*& Service();

    static void describe(engine::data::Describe<AdEventBtnCtrl>& d) {
        d.base<engine::Behaviour>().field("ID", &AdEventBtnCtrl::ID);
    }

private:
    AdEventState QueryState() const;
};

// The looks and the press shared by the standard and the top-right button.
class AdEventBtnLooks : public AdEventBtnCtrl {
public:
    engine::Ref<engine::GameObject> goLoadingAd;
    engine::Ref<engine::GameObject> goAd;
    engine::Ref<engine::GameObject> adIcon;
    engine::Ref<engine::RectTransform> Label_Watch;
    engine::Ref<engine::Button> btn;
    engine::Event<void()> OnBtnClick;

    void OnStateChange(AdEventState state) override;
    void OnClick();
    void awake() override;

    static void describe(engine::data::Describe<AdEventBtnLooks>& d) {
        d.base<AdEventBtnCtrl>().field("goLoadingAd", &AdEventBtnLooks::goLoadingAd).field("goAd", &AdEventBtnLooks::goAd)
            .field("adIcon", &AdEventBtnLooks::adIcon).field("Label_Watch", &AdEventBtnLooks::Label_Watch)
            .field("btn", &AdEventBtnLooks::btn);
    }

protected:
    // A running guide that owns this button: plain look, and presses always go through.
    virtual bool InTutorial() const { return false; }
};

class AdEventBtnCtrlBasic : public AdEventBtnLooks {
public:
    static constexpr const char *kExtraCashGuide = Nerith::Framework::GuideIds::ExtraCash;
    static constexpr const char *kExtraExpGuide = Nerith::Framework::GuideIds::ExtraExp;
    // Whether the guide of that id is the running one; set by the tutorial. Unset: no guide runs.
    static std::function<bool(const std::string& guideId)>& IsGuideRunning();

    // Authoring action: the label's rectangle is the ad icon's.
    void InitComponents();

    static void describe(engine::data::Describe<AdEventBtnCtrlBasic>& d) { d.base<AdEventBtnLooks>(); }

protected:
    bool InTutorial() const override;
};

class AdeventRightTopBtnCtrl : public AdEventBtnLooks {
public:
    static void describe(engine::data::Describe<AdeventRightTopBtnCtrl>& d) { d.base<AdEventBtnLooks>(); }
};

} // namespace AppLogic
