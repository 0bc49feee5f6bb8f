#pragma once
// The world-space bubbles over a zone: the upgrade countdown, the player-level frame of a locked zone, a
// special shop's buff, the floating income of a settlement, the apartment's star level, and the four state
// marks (no tenant, can upgrade, lease expired, new story). Each is placed once at its zone's anchor.
#include "game/framework/events/Event.h"
#include "game/sim/DevZoneUIConfig.h"
#include "game/ui/framework/WorldUIElement.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
} // namespace engine

namespace AppLogic {

class DevZoneModel;

class DevZoneWorldElement : public Nerith::LightWeightUI::WorldUIElement {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    DevZoneModel *Model = nullptr;
    bool Visible = true;
    virtual void SetData(DevZoneModel &zone) { Model = &zone; }
    // The canvas group's alpha: hidden elements stay open and keep their place.
    void SetVisible(bool visible);
    static void describe(engine::data::Describe<DevZoneWorldElement> &d);
};

class DevZoneUpgradeTime : public DevZoneWorldElement {
public:
    using Offset = DevZoneUpgradeTimeOffset;
    engine::Ref<engine::Image> imgUpgradeProgress;
    engine::Ref<engine::Text> UpgradeTimeText;

    void OnCreate() override;
    void SetData(DevZoneModel &zone) override;
    void UpdateOffset();
    void UpdateTime();
    void UpdatePosition() override;
    void update() override;
    void OnOpenBefore() override;
    bool IsClose() const { return _close; }
    const std::optional<Offset> &CurrentOffset() const { return _offset; }
    static void describe(engine::data::Describe<DevZoneUpgradeTime> &d);

private:
    std::optional<Offset> _offset;
    engine::vec3 _offsetInitPosition{0}, _offsetInitScale{1};
    bool _close = false, _hasBase = false;
};

class DevZoneFrameCondition : public DevZoneWorldElement {
public:
    engine::Ref<engine::Image> imgUpgradeProgress;
    engine::Ref<engine::Text> UpgradeTimeText, frame;

    void SetData(DevZoneModel &zone) override;
    void Refresh();
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<DevZoneFrameCondition> &d);

private:
    Nerith::Framework::SubscriptionToken _globalPlayerFameChangeEventToken;
};

class DevZoneSpecialTypeBuff : public DevZoneWorldElement {
public:
    static constexpr const char *TenantExpPath = "偏移和大小/Root/bg/@_imgTenantExp";
    static constexpr const char *CashPath = "偏移和大小/Root/bg/@_imgCash";
    static constexpr const char *CanLevelUpPath = "偏移和大小/Root/bg/@_rectCanLevelUp";
    static constexpr const char *BuffValuePath = "偏移和大小/Root/bg/@_txtBuffValue";

    void SetData(DevZoneModel &zone) override;
    void Refresh();
    // What the badge shows: "<cash|exp> <value text>" and " up" with the level-up mark.
    std::string Shown();
    static void describe(engine::data::Describe<DevZoneSpecialTypeBuff> &d);

private:
    void FindChildren();
    bool _found = false;
    engine::Ref<engine::GameObject> m_imgTenantExp, m_imgCash, m_rectCanLevelUp;
    engine::Ref<engine::Text> m_txtBuffValue;
};

class DevZoneApartmentStarLevelBubble : public DevZoneWorldElement {
public:
    engine::Ref<engine::RectTransform> _rectBubble;
    engine::Ref<engine::Button> _btnBubble;

    void OnCreate() override;
    void OnOpenAfter() override;
    void onEnable() override;
    void onDisable() override;
    void Refresh();
    void OnBubbleClick();
    static void describe(engine::data::Describe<DevZoneApartmentStarLevelBubble> &d);

private:
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
    bool _clickWired = false;
};

// One per zone, reused for every income: each value restarts the 2.2 s show.
class DevZoneInComeFloating : public Nerith::LightWeightUI::WorldUIElement {
public:
    static constexpr float ShowLength = 2.2f;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> InComeText;
    engine::Ref<engine::RectTransform> animationRoot;
    engine::Ref<engine::Object> Particles; // a template

    std::uint64_t Value = 0;
    bool Visible = true;
    int ShowCount = 0;
    void OnCreate() override;
    void SetData(std::uint64_t income);
    void SetVisible(bool visible);
    void update() override;
    bool IsShowing() const { return _showing; }
    float ShowElapsed() const { return _elapsed; }
    engine::GameObject *ParticleInstance() const;
    static void describe(engine::data::Describe<DevZoneInComeFloating> &d);

private:
    void StopShow();
    void Step(float dt);
    engine::Ref<engine::CanvasGroup> canvasG;
    engine::Ref<engine::GameObject> particleIns;
    bool _showing = false;
    float _elapsed = 0;
};

// The four state marks: they keep or ignore the zone and never move once placed.
class DevZoneStateMark : public DevZoneWorldElement {
public:
    void UpdatePosition() override {}
    static void describe(engine::data::Describe<DevZoneStateMark> &d);
};

class DevZoneNoTenant final : public DevZoneStateMark {
public:
    void SetData(DevZoneModel &) override {}
    static void describe(engine::data::Describe<DevZoneNoTenant> &d);
};

class DevZoneLeaseExpired final : public DevZoneStateMark {
public:
    void SetData(DevZoneModel &) override {}
    static void describe(engine::data::Describe<DevZoneLeaseExpired> &d);
};

class DevZoneTenantCanUpgrade final : public DevZoneStateMark {
public:
    engine::Ref<engine::Button> BtnLevelUp;
    void OnCreate() override;
    void SetData(DevZoneModel &zone) override { _refdevZone = Model = &zone; }
    // Tests the tenant and stops there.
    bool OnBtnLevelUp();
    static void describe(engine::data::Describe<DevZoneTenantCanUpgrade> &d);

private:
    DevZoneModel *_refdevZone = nullptr;
    bool _clickWired = false;
};

class DevZoneNewStory final : public DevZoneStateMark {
public:
    engine::Ref<engine::Button> BtnStory;
    void OnCreate() override;
    void SetData(DevZoneModel &zone) override { _refdevZone = Model = &zone; }
    void OnBtnStory();
    static void describe(engine::data::Describe<DevZoneNewStory> &d);

private:
    DevZoneModel *_refdevZone = nullptr;
    bool _clickWired = false;
};

void RegisterSimWorldElementTypes();

} // namespace AppLogic
