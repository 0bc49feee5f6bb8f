#pragma once
// The card album: themes made of sub-themes made of cards, all from the tables. Held card packs (currencies
// 10-12) open into cards drawn by star from the theme's pool; a sub-theme or theme with every card collected
// pays its reward once. The album unlocks when the player first holds a pack or a card.
#include "game/features/CardCollectionEvents.h"
#include "game/messages/MessageTypes.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class CardCollectionCardInfo;
class CardCollectionSubThemeInfo;
class CardCollectionThemeInfo;
class CardCollectionCongigInfo;
class CardPackInfo;
class CardQualityInfo;
enum class CardPackType : std::int32_t;
} // namespace cfg::Hearthold

namespace AppLogic {

enum class CardCollectionRewardClaimState : std::int32_t { Locked = 0, UnClaimed = 1, Claimed = 2 };
const char *CardCollectionRewardClaimStateName(CardCollectionRewardClaimState state);

class CardCollectionManager;

class CardCollectionCardModel {
public:
    CardCollectionCardModel(const cfg::Hearthold::CardCollectionCardInfo &info, int amount = 0, bool isNew = false);
    int ID;
    const cfg::Hearthold::CardCollectionCardInfo &Info;
    int CurrentCollectionAmount;
    bool IsNew;
    std::string CardIconPath(const CardCollectionManager &album) const;
    void GetCard();
    Nerith::Framework::RecordHelper::CardCollectionCardRecord ToRecord() const;
    void UpdateModel() {}
};

class CardCollectionSubThemeModel {
public:
    CardCollectionSubThemeModel(CardCollectionManager &album, const cfg::Hearthold::CardCollectionSubThemeInfo &info);
    int ID;
    const cfg::Hearthold::CardCollectionSubThemeInfo &Info;
    CardCollectionRewardClaimState RewardClaimState = CardCollectionRewardClaimState::Locked;
    int TotalCardsAmount;
    int CurrentCollectionCardsAmount = 0;
    float CollectionProgress = 0;
    int LineIndex = 0;
    bool HasNew = false;
    std::string SubThemeIconPath() const;
    void UpdateModel();

private:
    CardCollectionManager &_album;
};

class CardCollectionThemeModel {
public:
    CardCollectionThemeModel(CardCollectionManager &album, const cfg::Hearthold::CardCollectionThemeInfo &info);
    int ID;
    const cfg::Hearthold::CardCollectionThemeInfo &Info;
    CardCollectionRewardClaimState RewardClaimState = CardCollectionRewardClaimState::Locked;
    int TotalCardsAmount = 0;
    int CurrentCollectionCardsAmount = 0;
    float CollectionProgress = 0;
    void UpdateModel();

private:
    CardCollectionManager &_album;
};

class CardCollectionManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr const char *kPackRedDotPath = "Root.Main.PhoneEntry.CardCollection.CardPack";

    CardCollectionManager();
    // The album the running game made (its pages read it); null outside a game.
    static CardCollectionManager *Instance();
    ~CardCollectionManager() override;
    CardCollectionManager(const CardCollectionManager &) = delete;
    CardCollectionManager &operator=(const CardCollectionManager &) = delete;

    bool IsUnlock = false;
    const cfg::Hearthold::CardCollectionCongigInfo *Config = nullptr;
    int CurrentThemeId = 0;
    int LastOpenCardPackId = 0;
    int TodayGetAdCardPackTime() const { return _todayGetAdCardPackTime; }

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

    void Init();
    void ResetOnDayPass() { _todayGetAdCardPackTime = 0; }
    void BuildNewModel();
    void UpdateAllModel();
    void OnCurrencyChanged(const CurrencyChangedEvent &evt);
    void ViewCard(int cardId);
    void UpdateRedPoint();

    bool NeedShowRedPoint() const { return CheckHasRewardUnClaim(); }
    bool HasRewardUnClaim() const { return CheckHasRewardUnClaim(); }
    int GetAllCardPackCount() const;
    CardCollectionThemeModel *TryGetTargetThemeModel(int themeId) const;
    CardCollectionSubThemeModel *TryGetTargetSubThemeModel(int subThemeId) const;
    CardCollectionCardModel *TryGetTargetCardModel(int cardId) const;
    const cfg::Hearthold::CardPackInfo *TryGetTargetCardPackInfo(int cardPackId) const;
    std::vector<CardCollectionSubThemeModel *> GetSubThemeFormTheme(int themeId) const;
    std::vector<CardCollectionCardModel *> GetCardFormSubTheme(int subThemeId) const;
    std::vector<const cfg::Hearthold::CardPackInfo *> GetCurrentThemeCardPack() const;
    const cfg::Hearthold::CardPackInfo *GetCurrThemeCardPackInfo(cfg::Hearthold::CardPackType type) const;
    // Above every band: the last band, with a warning.
    const cfg::Hearthold::CardQualityInfo *GetCardQualityInfo(int cardStarRating) const;
    CardCollectionRewardClaimState CheckThemeRewardClaimState(int themeId) const;
    CardCollectionRewardClaimState CheckSubThemeRewardClaimState(int subThemeId) const;

    // --- Packs. A pack can be opened when its row, its theme and the theme's pool exist; every payment road
    // asks first, so nothing is charged for a pack that cannot give cards.
    bool CanOpenCardPack(int packId) const;
    // Neither checks nor pays: paying is the caller's step. Null when the pack cannot be opened.
    std::shared_ptr<CardPackOpenResult> OpenCardPack(int packId, bool isAdOpen);
    // One star by weight: entry i wins for r in [sum before i, sum through i) of [0, total); 0 when none can.
    static int SelectRandomCardByWeight(const std::vector<int> &stars, const std::vector<int> &weights);
    static int SelectCardByWeightAt(const std::vector<int> &stars, const std::vector<int> &weights, int r);
    bool TryBuyTargetCardPack(int cardPackId);
    // Opens one held pack of the pack's type; false without one.
    std::shared_ptr<CardPackOpenResult> TryOpenHeldCardPack(int cardPackId);
    // The ad's answer; false without asking when today's ad packs are used up.
    bool TryWatchAdToGetCardPack(std::function<void(std::shared_ptr<CardPackOpenResult>)> callback);
    bool IsAdTimeUseUp() const;
    bool TryClaimThemeReward(int themeId);
    bool TryClaimSubThemeReward(int subThemeId);
    // "unlocked, 0 of 6 cards, packs 0/0/0, ad packs left 2/2, red point no" (or locked).
    std::string StatusLine() const;

    // The debug page's cheats.
    void DebugCollectAll();
    void DebugReset();

private:
    friend class CardCollectionSubThemeModel;
    friend class CardCollectionThemeModel;
    bool CheckHasRewardUnClaim() const;
    const cfg::Hearthold::CardPackInfo *BaseAdPack() const;
    void ClaimAndPlayClaimEffect(const cfg::Hearthold::CardCollectionSubThemeInfo *sub, const cfg::Hearthold::CardCollectionThemeInfo *theme);
    void RegisterDebugPage();
    void OnGUI();

    // Insertion order matters for the save: restored cards first, then the table's.
    std::vector<int> _cardOrder;
    std::map<int, std::unique_ptr<CardCollectionThemeModel>> _themeModelMap;
    std::map<int, std::unique_ptr<CardCollectionSubThemeModel>> _subThemeModelMap;
    std::map<int, std::unique_ptr<CardCollectionCardModel>> _cardModelMap;
    std::map<int, std::map<int, std::vector<const cfg::Hearthold::CardCollectionCardInfo *>>> _cardCollectionCardInfoMap;
    std::set<int> _claimedRewardThemeIdList, _claimedRewardSubThemeIdList;
    int _todayGetAdCardPackTime = 0;
    Nerith::Framework::ScopedSubscription _currencyChangedToken;
};

} // namespace AppLogic
