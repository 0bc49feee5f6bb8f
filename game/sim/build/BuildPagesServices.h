#pragma once
// What the build page, the build queue, the offline earnings page and the player-level help page ask of
// the game around them: the sim's build, queue and offline operations, zone selection and the camera, the
// account and goods, messages, sounds and page opening. The defaults are the game's own answers (the
// running sim, account, goods and UI); tests install a recording fake.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
struct GameCurrencyNum;
enum class GameCurrencyType : std::int32_t;
} // namespace cfg::Hearthold
namespace engine {
class RectTransform;
class Sprite;
class Transform;
} // namespace engine

namespace AppLogic {

class DevZoneModel;
class FacilityModel;
class GoodsItemModel;
enum class AdEventState : std::int32_t;

// A looping sound held by a page between refreshes.
class LoopingSound {
public:
    virtual ~LoopingSound() = default;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetVolume(float volume) = 0;
};

// What the offline page reads of the sim each frame.
struct OfflineEarningsInfo {
    std::int64_t baseCashIncome = 0;
    double offlineTime = 0;     // counted seconds: the time away, capped
    double realOfflineTime = 0; // the time away, uncapped
    double maxOfflineTime = 0;  // the cap in seconds
};

// The global tuning the pages read (TbGlobalSystemConfig).
struct BuildPagesTuning {
    int BuildPageHideIaaBtn = 0;
    int OfflineAD = 1;
    int OfflineDiamond = 1;
    float OfflinePerMinuteDiamond = 0;
    int OfflineMaxDiamondGet = 0;
};

class BuildPagesServices {
public:
    using CostList = std::vector<cfg::Hearthold::GameCurrencyNum>;
    virtual ~BuildPagesServices() = default;

    static BuildPagesServices &Get();
    static void Install(BuildPagesServices *services); // none: the game's own answers

    virtual BuildPagesTuning Tuning() const;

    // --- Building and the queue.
    virtual bool TryStartUpgradeDevZone(DevZoneModel &zone, CostList &failedCosts);
    virtual bool TryAccelerateDevZoneUpgrade(int devZoneId);
    virtual bool CompleteDevZoneUpgradeAtOnce(int devZoneId);
    virtual int EvaluateDevZoneUpgradeCompleteAtOnceCost(float remainSeconds) const;
    virtual float GetDevZoneUpgradeAccelerateTime(float buildSeconds) const;
    virtual int BuildActionCount() const;
    virtual std::vector<DevZoneModel *> GetUpgradingDevZones() const;
    virtual int GetCurrentBuildQueueCount() const;
    virtual int BuildQueueCapacity() const;

    // --- Zone selection and the camera.
    virtual void FocusCameraAtSimObject(DevZoneModel &zone, engine::RectTransform *area);
    virtual void CloseDevZoneFocusPage(bool backToInitCamera);
    virtual void SetCameraState();
    virtual DevZoneModel *TryGetAdjoinDevZoneModel(DevZoneModel &zone, bool isLeft) const;
    virtual void SwitchSelectedDevZone(DevZoneModel &zone);
    virtual FacilityModel *FindFacility(int id) const;
    virtual DevZoneModel *FindDevZone(int id) const;
    virtual DevZoneModel *FirstPowerRoom() const;
    // A requirement jump: that zone's page (with the facility selected unless -1), camera pushed.
    virtual void SelectDevZone(DevZoneModel &zone, int facilityId);
    virtual void OnCurrencyRequirementGoTo(cfg::Hearthold::GameCurrencyType type);

    // --- Account, tenants and goods.
    virtual int GlobalPlayerLevel() const;
    virtual std::optional<int> ApartmentStarLevel(int apartmentId) const;
    virtual bool IsNoAds() const;
    virtual bool HasDiamonds(std::int64_t amount) const;
    virtual void CostDiamonds(std::int64_t amount);
    virtual void OnGemConsume(const std::string &source, std::int64_t amount);
    virtual void TryPopCashLimitMessagePage(std::int64_t cash, std::function<void()> onConfirm);
    virtual GoodsItemModel *FindGoodsItem(int goodsId) const;
    virtual bool IsGoodsItemBuyOnce(int goodsId) const;
    virtual void StartPurchaseGoodsItem(int goodsId, std::function<void()> onSuccess, const std::string &showType);
    virtual void TriggerShopPackPushTiming(int pushTimingTypeId);
    virtual void OnIAPExposure(const std::string &showType, const std::string &purchaseId, const std::string &name);
    virtual std::string BuildQueuePriceText() const; // the store price of the BuildQueue product
    // The employee buffs of OfflineMaxTime: every row's hours summed as seconds, and what the player owns.
    virtual int EmployeeOfflineMaxTimeAll() const;
    virtual float EmployeeOfflineMaxTimeOwned() const;

    // --- Offline earnings.
    virtual OfflineEarningsInfo GetGlobalSimOfflineEarningsInfo() const;
    virtual void SettlementOfflineEarnings(float multiplier, engine::Transform *flyStart);
    virtual void SetDelayTakeOfflineEarnings(bool delay);
    virtual void SetOfflineEarningTriggeredEvtComplete();
    virtual void PublishOfflineEarningsPageOperation(bool hasClaimed);
    virtual void TryCallOfflineRewardAd(std::function<void()> onReward);

    // --- Messages, pages, sounds and guides.
    virtual std::string Text(const std::string &key) const;
    virtual engine::Sprite *FindSprite(const std::string &address) const;
    virtual engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType type) const;
    virtual void ShowHintToast(const std::string &text, int messageId);
    virtual void OpenQuickDiamondPage(std::int64_t amount);
    virtual void OpenPage(int pageId);  // through the UI states
    virtual void ClosePage(int pageId); // through the UI states, animated
    virtual void CloseAndOpenPage(int fromPageId, int toPageId);
    virtual void PlaySound(const std::string &name);
    virtual bool IsSoundEnabled() const;
    virtual std::unique_ptr<LoopingSound> StartLoopingSound(const std::string &name);
    virtual void StartBuildPageBuildBtnWeakGuide();
    // The weak guide's build-button hint (not forced); the composition root installs it.
    static std::function<void()> BuildBtnWeakGuide;
    virtual int BuildBtnTriggerCountLimit() const;
};

} // namespace AppLogic
