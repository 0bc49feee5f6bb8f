#pragma once
// AnalyticsManager: the game's catalogue of analytics reports. A feature calls one method right after the
// change it reports; the method fills the event's parameters (most product-analytics events begin with the
// 15 base parameters) and hands them to the analytics facade. Reports change nothing of the game but their
// own counters and once-marks, the login days, one device preference per once-only property and the
// account's running ad revenue. A report never breaks its caller: a value it cannot name is logged and that
// report skipped.
#include "cfg/Enums.h"
#include "game/platform/SdkAnalyticsManager.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cfg::Hearthold {
class IAPItemInfo;
}

namespace AppLogic {

// A launch milestone of the run ("game_init"), kept in memory for the run.
struct AnalyticsEvent {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Params;
};

// One opened luck-drop box as the luck drops report it: its type, the types of its clicks and its rewards.
struct LuckDropRewardReport {
    enum class Kind { Currency, PetGacha, DynamicCash, Other } kind = Kind::Other;
    cfg::Hearthold::GameCurrencyType currency{};
    std::int64_t amount = 0;   // currency amount, or the cash worth of a dynamic-cash reward
    cfg::Hearthold::PetGachaType gacha{};
};
struct LuckDropProcessReport {
    cfg::Hearthold::LuckDropType type{};
    std::vector<cfg::Hearthold::LuckDropType> clicks;
    std::vector<LuckDropRewardReport> rewards;
};

class AnalyticsManager {
public:
    using Type = cfg::Hearthold::GameCurrencyType;

    // --- Generic senders.
    static void ShuShuUserSetOnce(const std::string& key, const std::string& value);
    static void ShuShuUserSetOnce(const std::string& key, float value);
    static void ShuShuUserSetOnce(const AnalyticsParams& param);
    static void ShuShuUserSet(const std::string& key, const std::string& value);
    static void ShuShuUserSet(const std::string& key, int value);
    static void ShuShuUserSet(const AnalyticsParams& param);
    static void ShuShuUserAdd(const std::string& key, std::int64_t value);
    static void ShuShuUserAdd(const std::string& key, float value);
    static void OnAFCustomEvent(const std::string& eventId);
    static void OnAFCustomEventOnce(const std::string& eventId);
    static void OnAFGuide(const std::string& afEventName);
    static void OnFireBaseGuide(const std::string& fireBaseEventName);
    static bool IsInTimePass(int seconds);
    static void AddEasBaseParams(AnalyticsParams& param);
    // True: skip the property (an empty key, or one already set once on this device).
    static bool CheckSetOnceValid(const std::string& key);

    // --- Start-up and run reports.
    static void Init();
    static void OnGameInit(int initID, const std::string& initStr);
    static void OnGameStart();
    static void ReportGameStartUserSet();
    static void OnGameExit();
    static void OnNoAdChanged(bool isNoAd);
    static void OnThirdBind();

    // --- Ads.
    static void ShuShuVideo(cfg::Hearthold::AdEventId sid, const std::string& adsStatus,
                            const std::string& adsPlatform, double adsRevenue);
    static void OnAFAdsEvent(const std::string& eventId, cfg::Hearthold::AdEventId sid, double revenue);
    static void OnFirebaseAdsEvent(const std::string& eventId, cfg::Hearthold::AdEventId sid, double revenue);
    static void OnRewardVideoBtnShow(cfg::Hearthold::AdEventId sid);
    static void ResetPageAdShowCount(cfg::Hearthold::AdEventId sid);
    static void OnAdButtonClick(cfg::Hearthold::AdEventId sid);
    static void OnAdStartEvent(const std::string& adPlatform, const std::string& placement);
    static void OnAdEndReward(cfg::Hearthold::AdEventId sid, bool isFake, double adsPrice);

    // --- Currencies and items.
    static void OnCashGet(const std::string& source, std::int64_t number);
    static void OnCashConsume(const std::string& source, std::int64_t number);
    static void OnGemGet(const std::string& source, std::int64_t number, const cfg::Hearthold::IAPItemInfo* iapItemInfo);
    static void OnGemConsume(const std::string& source, std::int64_t number);
    static void OnExpCardGet(const std::string& resource, std::int64_t num);
    static void OnExpCardUse(const std::string& resource, std::int64_t num);
    static void OnCardPackget(const std::string& resSource, int obtainedAmount, int cardpackLevel1,
                              int cardpackLevel2, int cardpackLevel3);
    static void OnChatReward(const std::string& rewardType, std::int64_t rewardNum);
    static void OnCashChanged(int, std::int64_t) {}
    static void OnGemChanged(std::int64_t) {}

    // --- Player level.
    static void OnScoreValueUp(int levelDelta, const std::string& levelSourse);
    static void OnScoreAchieve(int playerLevel);

    // --- Building and home (only the type rows of the models are read).
    static void OnAreaItemLeUp(bool isArea, cfg::Hearthold::DevZoneType zone,
                               std::optional<cfg::Hearthold::FacilityType> facility, int levelId);
    static void OnHomeLevelUp(bool isArea, cfg::Hearthold::HomeDevZoneType zone,
                              std::optional<cfg::Hearthold::HomeFacilityType> facility, int levelId);
    static void OnCarGet(int carId);
    static void OnCarSell(int carId);

    // --- Levels and the world map.
    static void OnMapSwitch(const std::string& actionName, int targetLevelId);
    static void maxmap(int playerMaxMap);
    static void OnMapSwitchEvent(const std::string& switchSource, int fromLevelId, int toLevelId);
    static void OnFirstBackMap1();
    static void OnFirstEnterNewMap(int toLevelId);
    static void OnKeyLevelSwitch_Click(int targetLevelId);
    static void OnKeyLevelSwitch_Buy(int targetLevelId);
    static void OnKeyLevelSwitch_Entry(int targetLevelId);

    // --- Shop and purchases.
    static void OnShopEnter(const std::string& enterPath);
    static void OnBuyButtonClick(const std::string& purchaseId, const std::string& purchaseName);
    static void OnAFBuyButtonClickEvent(const std::string& afContentId, const std::string& afItemName);
    static void OnIAPExposure(const std::string& showType, const std::string& purchaseId, const std::string& purchaseName);
    static void OnIAPButtonClick(const std::string& showType, const std::string& purchaseId,
                                 const std::string& purchaseName);
    static void OnMainpageGift(const std::string& purchaseId, const std::string& purchaseName);
    static void OnShowPass(int passId);
    static void OnShopPurchase(const std::string& showType, const std::string& purchaseId,
                               const std::string& purchasePrice, const std::string& purchaseOrderId, float dollar,
                               const std::string& purchaseName);
    static void OnPurchaseError(const std::string& showType, const std::string& purchaseId, const std::string& errCode,
                                const std::string& errMsg, const std::string& purchaseName);
    static void OnAFPurchaseErrorEvent(const std::string& afContentId, const std::string& afItemName,
                                       const std::string& errCode, const std::string& errMsg);
    static void OnPurchaseVerifyFinish(const std::string&) {}

    // --- Tenants.
    static void OnSignTenant(int tenantId);
    static void OnUpgradeTenant(int tenantId, int tenantLevel);
    static void OnReNewContract(const std::string& extendWays, int tenantId);
    static void OnTerminate(const std::string& terminateWays, int tenantId);
    static void OnTenantMax(const std::string& maxWays);
    static void OnIntimacyBuy();
    static void Onviptenantunlock(int tenantId);
    static void ReportMaxTenantNumUserProfile();

    // --- Pets.
    static void OnPetGet(const std::string& resSource, int obtainedAmount, int petId);
    static void OnPetUse(int devZoneId, int mapid, int petId);
    static void OnPetPieceGet(const std::string& resSource, int obtainedAmount, int petId);
    static void OnPetPieceUse(const std::string& resSource, int obtainedAmount, int petId);
    static void OnIaaPetBoxGet(const std::string& resSource);

    // --- Luck drops.
    static void OnLuckyDropGet(const std::string& resSource, cfg::Hearthold::LuckDropType luckydropLevel);
    static void OnLuckyDropOutput(const std::string& luckydropOutput, std::int64_t rewardNum);
    static void OnLuckyDropUpgrade(cfg::Hearthold::LuckDropType last, cfg::Hearthold::LuckDropType next);
    static void OnLuckyDropEvent(const std::vector<LuckDropProcessReport>& data, const std::string& resFrom);

    // --- Tutorial, tasks and timed features.
    static void OnShuShuGuide(const std::string& step);
    static void OnKeyTutorial(const std::string& dataInfo);
    static void OnTask(int taskId, const std::string& taskState);
    static void OnIAAChallengeEnter();
    static void Oniaachallengefinish(int completeId);
    static void Onstartwheelsystem();
    static void Onwheelstagerewardget(int wheelReward);

    // --- Login and account (no base parameters).
    static void OnSdkInitFailure(const std::string& errCode, const std::string& errMsg);
    static void OnGuestLoginFailure(const std::string& errCode, const std::string& errMsg);
    static void OnSign(const std::string& signType, int signResult, const std::string& guestUid,
                       const std::string& newid);

    // --- Names.
    static const std::map<cfg::Hearthold::GameCurrencyType, std::string>& CurrencyNameMap();
    static const std::map<cfg::Hearthold::PetGachaType, std::string>& GachaNameMap();
    // Throws std::out_of_range naming "luckDropType" for a type outside the five boxes.
    static std::string GetLuckDropTypeString(cfg::Hearthold::LuckDropType luckDropType);

    // "yyyy-MM-ddHH:mm:ss" and "yyyy-MM-dd" of the game clock's UTC now.
    static std::string NowTimeText();
    static std::string TodayText();

    // The launch milestones of this run.
    static const std::vector<AnalyticsEvent>& Events();
    // How many times the ad point's button was reported shown since its last reset.
    static int PageAdShowCount(cfg::Hearthold::AdEventId sid);
};

} // namespace AppLogic
