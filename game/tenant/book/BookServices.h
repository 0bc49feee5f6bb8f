#pragma once
// What the handbook, detail and story pages ask of the world around them: the roster, page roads, texts and
// sprites, the top bar, the camera, the reward pages and the item tips. Until the game installs its own the
// answers are the cautious ones (nothing known, nothing opens); tests install a recording fake.
#include "cfg/Enums.h"
#include "cfg/Fwd.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Sprite;
} // namespace engine
namespace Nerith::LightWeightUI {
class UIPage;
}

namespace AppLogic {

class ITenantZone;
class TenantManager;
class TenantModel;

class BookServices {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;
    using Rewards = std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>>;

    virtual ~BookServices() = default;
    static BookServices &Get();
    static void Install(BookServices *services); // none: the cautious answers

    virtual TenantManager *Manager() const { return nullptr; }
    virtual int SimTimeHour() const { return 0; }
    virtual int SimTimeMinute() const { return 0; }
    virtual std::string DefaultPlayerIcon() const { return {}; }
    virtual std::string DefaultPlayerName() const { return {}; }

    // --- Looks.
    virtual std::string Text(const std::string &key) const { return key; }
    virtual engine::Sprite *Sprite(const std::string & /*address*/) const { return nullptr; }
    virtual engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType) const { return nullptr; }
    virtual std::string FormatValue(const cfg::Hearthold::GameCurrencyNum &n) const { return std::to_string(n.Num); }
    virtual void PlaySound(const std::string & /*clip*/) {}
    // A uniform integer in [min, max).
    virtual int RandomRange(int min, int /*max*/) { return min; }

    // --- Pages: the UI state machine's roads, and the page manager's plain ones.
    virtual UIPage *OpenPage(UIPageId, bool /*anim*/) { return nullptr; }
    virtual void ClosePage(UIPageId, bool /*anim*/) {}
    virtual UIPage *GetOpenPage(UIPageId) const { return nullptr; }
    virtual UIPage *OpenPlainPage(UIPageId, bool /*anim*/) { return nullptr; }
    virtual void HintToast(const std::string & /*text*/, int /*messageId*/) {}
    // The experience-card page of a room's tenant; not ours to fill.
    virtual void OpenTenantExpOperatePage(ITenantZone & /*zone*/, TenantModel & /*tenant*/) {}
    // The item tips pop-up of a tenant given as an item, anchored at the tapped widget.
    virtual void OnClickItemDetail(engine::RectTransform * /*anchor*/, int /*tenantId*/) {}
    // A grant that would pass the cash cap asks first; onConfirm runs when the player goes on (or at once).
    virtual void TryPopCashLimitMessagePage(std::int64_t /*cash*/, std::function<void()> onConfirm) {
        if (onConfirm) onConfirm();
    }
    virtual std::int64_t RewardCashValue(const cfg::Hearthold::CommonRewardInfo &) const { return 0; }

    // --- The story page's stage.
    virtual void ShowTopBarPanel(bool /*show*/) {}
    virtual void FocusCameraAtZone(ITenantZone & /*zone*/, engine::RectTransform * /*area*/) {}
    // Grants the dialog reward with the reward pages (which close closePage); onGet runs when the player takes it.
    virtual void ApplyDialogReward(const Rewards & /*rewards*/,
                                   std::function<void(const cfg::Hearthold::GameCurrencyNum &)> /*onCurrency*/,
                                   std::function<void()> /*onGet*/, UIPageId /*closePage*/) {}
    virtual void FlyCurrency(cfg::Hearthold::GameCurrencyType) {}
    virtual void Report(const std::string & /*event*/, const std::string & /*source*/, std::int64_t /*amount*/) {}
    virtual void ReportCardPack(const std::string & /*source*/, cfg::Hearthold::GameCurrencyType /*kind*/,
                                std::int64_t /*amount*/) {}
};

// Pays a story's watch reward once the cash cap allows it (the cap's page may ask first), refreshes the red
// points, then runs done.
void TakeWatchReward(TenantModel &tenant, std::int32_t storyId, const cfg::Hearthold::TenantStoryData &row,
                     std::function<void()> done);

} // namespace AppLogic
