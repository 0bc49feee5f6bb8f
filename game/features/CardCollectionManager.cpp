/*
 * Runs a card album in which cards belong to sub-themes and sub-themes to themes, and cards come
 * out of packs drawn by star weight. Load restores cards, claimed rewards and the day's ad count
 * from the game record, Init then fills in the rest from the config tables, and Save writes the
 * state back. Opening a pack or claiming a reward changes the saved state inside a
 * RecordTransaction, refreshes the affected models and then publishes an event. Counts, progress
 * and claim states are cached in the models, so a change to the cards shows only after
 * UpdateModel, sub-themes before themes.
 */
#include "game/features/CardCollectionManager.h"

#include "cfg/Enums.h"
#include "cfg/TbCardCollectionCard.h"
#include "cfg/TbCardCollectionConfig.h"
#include "cfg/TbCardCollectionSubTheme.h"
#include "cfg/TbCardCollectionTheme.h"
#include "cfg/rows/CardCollectionCardInfo.h"
#include "cfg/rows/CardCollectionCongigInfo.h"
#include "cfg/rows/CardCollectionSubThemeInfo.h"
#include "cfg/rows/CardCollectionThemeInfo.h"
#include "cfg/rows/CardPackGuaranteeInfo.h"
#include "cfg/rows/CardPackInfo.h"
#include "cfg/rows/CardPackProbabilityInfo.h"
#include "cfg/rows/CardQualityInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/RewardUtility.h"
#include "game/config/TableManager.h"
#include "game/features/FeatureServices.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/utility/GameUtility.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/GameRecord.h"

#include <algorithm>

namespace AppLogic {

using cfg::Hearthold::CardPackType;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {
AccountManager *albumAccount() { return AccountManager::Instance(); }
// With no account manager the balance reads as 0, so checks made through this helper see an empty
// purse instead of failing.
std::int64_t albumHeld(GameCurrencyType type) { return albumAccount() ? albumAccount()->GetCurrencyLong(type) : 0; }
constexpr GameCurrencyType kPackCurrencies[] = {GameCurrencyType::CardPackBase, GameCurrencyType::CardPackRare, GameCurrencyType::CardPackLegend};
bool isPackCurrency(GameCurrencyType t) { return std::find(std::begin(kPackCurrencies), std::end(kPackCurrencies), t) != std::end(kPackCurrencies); }
// The currency's number is the pack type's number plus 10, so the two enums have to keep their
// numbering aligned.
GameCurrencyType packCurrencyOf(CardPackType type) { return static_cast<GameCurrencyType>(10 + static_cast<int>(type)); }

// Locked while short of every card; a set with no cards never completes.
CardCollectionRewardClaimState claimState(bool exists, int collected, int total, bool claimed) {
    // The count is tested before the claimed mark, so a claimed set that is short of cards reads
    // Locked, not Claimed.
    if (!exists || total <= 0 || collected < total)
        return CardCollectionRewardClaimState::Locked;
    // With 9 cards in the set, 8 collected gives Locked above, 9 gives UnClaimed here, and 9 with
    // the reward taken gives Claimed.
    return claimed ? CardCollectionRewardClaimState::Claimed : CardCollectionRewardClaimState::UnClaimed;
}
} // namespace

const char *CardCollectionRewardClaimStateName(CardCollectionRewardClaimState state) {
    switch (state) {
    case CardCollectionRewardClaimState::Locked: return "Locked";
    case CardCollectionRewardClaimState::UnClaimed: return "UnClaimed";
    case CardCollectionRewardClaimState::Claimed: return "Claimed";
    }
    // Reached only by a value outside the three enumerators, for example one cast from a stray
    // integer.
    return "?";
}

// --- Models.

CardCollectionCardModel::CardCollectionCardModel(const cfg::Hearthold::CardCollectionCardInfo &info, int amount, bool isNew)
    : ID(info.ID), Info(info), CurrentCollectionAmount(amount), IsNew(isNew) {}

std::string CardCollectionCardModel::CardIconPath(const CardCollectionManager &album) const {
    // Config is set in Init; while it is null the bare table path comes back without its prefix.
    return (album.Config ? album.Config->MoveCardIconPathPrefix.str() : std::string()) + Info.IconPath.str();
}

void CardCollectionCardModel::GetCard() {
    // Tested before the amount goes up, so only the first copy marks the card new: 0 becomes 1
    // with IsNew set, while 1 becomes 2 and leaves IsNew as it was.
    if (CurrentCollectionAmount == 0)
        IsNew = true;
    CurrentCollectionAmount += 1;
}

Nerith::Framework::RecordHelper::CardCollectionCardRecord CardCollectionCardModel::ToRecord() const {
    return {std::nullopt, ID, CurrentCollectionAmount, IsNew};
}

CardCollectionSubThemeModel::CardCollectionSubThemeModel(CardCollectionManager &album, const cfg::Hearthold::CardCollectionSubThemeInfo &info)
    : ID(info.ID), Info(info), TotalCardsAmount(static_cast<int>(info.CardIDList.size())), _album(album) {}

std::string CardCollectionSubThemeModel::SubThemeIconPath() const {
    return (_album.Config ? _album.Config->CommonPathPrefix.str() : std::string()) + Info.IconPath.str();
}

// Recounts from zero on each call, so it can be repeated freely. A card counts once however many
// copies are held.
void CardCollectionSubThemeModel::UpdateModel() {
    CurrentCollectionCardsAmount = 0;
    HasNew = false;
    for (int id : Info.CardIDList)
        if (auto *card = _album.TryGetTargetCardModel(id)) {
            if (card->CurrentCollectionAmount > 0)
                ++CurrentCollectionCardsAmount;
            HasNew = HasNew || card->IsNew;
        }
    // A fraction from 0 to 1, such as 6 of 9 cards giving about 0.67; an empty set gives 0 instead
    // of dividing by zero.
    CollectionProgress = TotalCardsAmount > 0 ? static_cast<float>(CurrentCollectionCardsAmount) / static_cast<float>(TotalCardsAmount) : 0.f;
    // Has to come after the count, because the manager reads CurrentCollectionCardsAmount back
    // from this same model to decide the state.
    RewardClaimState = _album.CheckSubThemeRewardClaimState(ID);
}

CardCollectionThemeModel::CardCollectionThemeModel(CardCollectionManager &album, const cfg::Hearthold::CardCollectionThemeInfo &info)
    : ID(info.ID), Info(info), _album(album) {
    // The total is taken once, from sub-theme models that must already exist; an id without a
    // model adds nothing.
    for (int id : info.SubThemeDList)
        if (auto *sub = album.TryGetTargetSubThemeModel(id))
            TotalCardsAmount += sub->TotalCardsAmount;
}

// Adds up the counts cached in the sub-themes and does not look at cards, so the sub-themes have
// to be updated first or the theme shows old numbers.
void CardCollectionThemeModel::UpdateModel() {
    CurrentCollectionCardsAmount = 0;
    for (int id : Info.SubThemeDList)
        if (auto *sub = _album.TryGetTargetSubThemeModel(id))
            CurrentCollectionCardsAmount += sub->CurrentCollectionCardsAmount;
    CollectionProgress = TotalCardsAmount > 0 ? static_cast<float>(CurrentCollectionCardsAmount) / static_cast<float>(TotalCardsAmount) : 0.f;
    RewardClaimState = _album.CheckThemeRewardClaimState(ID);
}

// --- Records.

namespace {
CardCollectionManager *s_album = nullptr;
}

CardCollectionManager *CardCollectionManager::Instance() { return s_album; }
// The most recently constructed manager becomes the one Instance returns; before any is
// constructed Instance returns null.
CardCollectionManager::CardCollectionManager() { s_album = this; }
CardCollectionManager::~CardCollectionManager() {
    // Clears the pointer only if it still names this object, so destroying an older manager does
    // not unregister a newer one.
    if (s_album == this)
        s_album = nullptr;
}

void CardCollectionManager::Load(const Nerith::Framework::RecordHelper::GameRecord &record) {
    // Card models are owned by the map, so pointers handed out earlier, including those in a
    // CardPackOpenResult, are dead after this. The theme and sub-theme models stay absent until
    // Init builds them again.
    _themeModelMap.clear();
    _subThemeModelMap.clear();
    _cardModelMap.clear();
    _cardOrder.clear();
    _claimedRewardThemeIdList.clear();
    _claimedRewardSubThemeIdList.clear();
    const auto &r = record.CardCollectionRecord;
    // A record with no album version holds nothing to restore, so the album starts locked with no
    // ad packs used; BuildNewModel later creates each card with its default amount.
    if (r.Version == Nerith::Framework::RecordHelper::CardCollectionRecordVersion::NoVersion) {
        IsUnlock = false;
        _todayGetAdCardPackTime = 0;
        return;
    }
    const auto &cards = cfg::TableManager::Tables().TbCardCollectionCard();
    if (r.AllCardsInfo)
        for (const auto &saved : *r.AllCardsInfo) {
            const auto *row = cards.GetOrDefault(saved.CardId);
            // Saved cards whose id is not in the table are dropped, and the next Save no longer
            // writes them. If an id is saved twice, the first entry wins.
            if (!row || _cardModelMap.count(row->ID))
                continue;
            _cardModelMap[row->ID] = std::make_unique<CardCollectionCardModel>(*row, saved.CurrentCollectionAmount, saved.IsNew);
            _cardOrder.push_back(row->ID);
            // Owning a single copy is enough to unlock the album, even when the saved flag says
            // otherwise.
            if (saved.CurrentCollectionAmount > 0)
                IsUnlock = true;
        }
    if (r.ClaimedRewardThemeIdList)
        _claimedRewardThemeIdList.insert(r.ClaimedRewardThemeIdList->begin(), r.ClaimedRewardThemeIdList->end());
    if (r.ClaimedRewardSubThemeIdList)
        _claimedRewardSubThemeIdList.insert(r.ClaimedRewardSubThemeIdList->begin(), r.ClaimedRewardSubThemeIdList->end());
    _todayGetAdCardPackTime = r.TodayGetAdCardPackTime;
    if (!IsUnlock)
        IsUnlock = r.IsUnlock;
}

void CardCollectionManager::Save(Nerith::Framework::RecordHelper::GameRecord &record) {
    auto &r = record.CardCollectionRecord;
    r.VersionStr.reset();
    r.Version = Nerith::Framework::RecordHelper::CardCollectionRecordVersion::Init;
    std::vector<Nerith::Framework::RecordHelper::CardCollectionCardRecord> cards;
    // _cardOrder gives the saved list a steady order: loaded cards first, in their saved order,
    // then the ones added from the table. Each id in it must have a model, since at() throws for a
    // missing one.
    for (int id : _cardOrder)
        cards.push_back(_cardModelMap.at(id)->ToRecord());
    r.AllCardsInfo = std::move(cards);
    Nerith::Framework::RecordHelper::OrderedSet<int> themes, subs;
    for (int id : _claimedRewardThemeIdList) themes.insert(id);
    for (int id : _claimedRewardSubThemeIdList) subs.insert(id);
    r.ClaimedRewardThemeIdList = std::move(themes);
    r.ClaimedRewardSubThemeIdList = std::move(subs);
    r.TodayGetAdCardPackTime = _todayGetAdCardPackTime;
    r.IsUnlock = IsUnlock;
}

// --- Set-up.

void CardCollectionManager::Init() {
    // Packs already held at start-up unlock the album here, because the currency handler below
    // reacts only to changes that come after it subscribes.
    if (!IsUnlock && std::any_of(std::begin(kPackCurrencies), std::end(kPackCurrencies), [](auto t) { return albumHeld(t) > 0; })) {
        IsUnlock = true;
        EventBus::Global().Publish(CardCollectionSystemUnlockEvent{});
    }
    // The handler captures this, so the subscription must not outlive the manager.
    _currencyChangedToken = EventBus::Global().Subscribe<CurrencyChangedEvent>([this](const CurrencyChangedEvent &e) { OnCurrencyChanged(e); });
    CurrentThemeId = 1;
    Config = &cfg::TableManager::Tables().TbCardCollectionConfig().Data();
    // Load has to run before this step: it clears all the models, and the cards it restores must
    // be in place so that they are not created afresh here. UpdateAllModel then fills in the
    // counts and claim states.
    BuildNewModel();
    UpdateAllModel();
    RegisterDebugPage();
    UpdateRedPoint(); // the held packs show from the start
}

void CardCollectionManager::BuildNewModel() {
    const auto &tables = cfg::TableManager::Tables();
    // Adds only the cards Load did not restore, so saved amounts and new marks are kept.
    for (const auto &row : tables.TbCardCollectionCard().DataList())
        if (!_cardModelMap.count(row->ID)) {
            _cardModelMap[row->ID] = std::make_unique<CardCollectionCardModel>(*row);
            _cardOrder.push_back(row->ID);
        }
    // Sub-themes are built before themes, because the theme constructor looks them up to add its
    // total.
    for (const auto &row : tables.TbCardCollectionSubTheme().DataList())
        _subThemeModelMap[row->ID] = std::make_unique<CardCollectionSubThemeModel>(*this, *row);
    for (const auto &row : tables.TbCardCollectionTheme().DataList())
        _themeModelMap[row->ID] = std::make_unique<CardCollectionThemeModel>(*this, *row);
    // Builds the draw pool as theme, then star rating, then cards. A theme gets an entry only once
    // a known card is found in it, which CanOpenCardPack relies on. A card listed under two
    // sub-themes of one theme goes in twice and is drawn twice as often among its stars.
    _cardCollectionCardInfoMap.clear();
    for (const auto &[themeId, theme] : _themeModelMap)
        for (int subId : theme->Info.SubThemeDList)
            if (auto *sub = TryGetTargetSubThemeModel(subId))
                for (int cardId : sub->Info.CardIDList)
                    if (auto *card = TryGetTargetCardModel(cardId))
                        _cardCollectionCardInfoMap[themeId][card->Info.StarRating].push_back(&card->Info);
}

void CardCollectionManager::UpdateAllModel() {
    // All sub-themes are refreshed before any theme, since themes add up the sub-theme counts.
    for (auto &[id, sub] : _subThemeModelMap)
        sub->UpdateModel();
    for (auto &[id, theme] : _themeModelMap) {
        theme->UpdateModel();
        int counter = 0;
        for (int subId : theme->Info.SubThemeDList)
            if (auto *sub = TryGetTargetSubThemeModel(subId))
                sub->LineIndex = counter++ % 3;
    }
}

void CardCollectionManager::OnCurrencyChanged(const CurrencyChangedEvent &evt) {
    // Only the currency type is looked at, not the amount, so any change to a pack currency
    // unlocks the album. The event goes out once, as IsUnlock is already set the next time.
    if (isPackCurrency(evt.Type) && !IsUnlock) {
        IsUnlock = true;
        EventBus::Global().Publish(CardCollectionSystemUnlockEvent{});
    }
    UpdateRedPoint();
}

void CardCollectionManager::ViewCard(int cardId) {
    auto *card = TryGetTargetCardModel(cardId);
    // A card that is not new ends here, so viewing it again opens no transaction and sends no
    // event.
    if (!card || !card->IsNew)
        return;
    {
        RecordTransaction transaction(ETransactionName::CardCollectionViewCard);
        card->IsNew = false;
    }
    // Only the sub-themes of the current theme have HasNew worked out again, so the viewed card is
    // expected to belong to that theme.
    auto *theme = TryGetTargetThemeModel(CurrentThemeId);
    if (!theme)
        return;
    for (int subId : theme->Info.SubThemeDList) {
        auto *sub = TryGetTargetSubThemeModel(subId);
        if (!sub)
            return;
        sub->UpdateModel();
    }
    EventBus::Global().Publish(ViewNewCardEvent{});
}

void CardCollectionManager::UpdateRedPoint() { FeatureServices::Current().SetRedDot(kPackRedDotPath, GetAllCardPackCount()); }

// --- Queries.

bool CardCollectionManager::CheckHasRewardUnClaim() const {
    // Reads the cached claim states, so the answer is as fresh as the last UpdateModel.
    for (const auto &[id, sub] : _subThemeModelMap)
        if (sub->RewardClaimState == CardCollectionRewardClaimState::UnClaimed)
            return true;
    for (const auto &[id, theme] : _themeModelMap)
        if (theme->RewardClaimState == CardCollectionRewardClaimState::UnClaimed)
            return true;
    return false;
}

int CardCollectionManager::GetAllCardPackCount() const {
    std::int64_t sum = 0;
    for (auto t : kPackCurrencies)
        sum += albumHeld(t);
    return static_cast<int>(sum);
}

// Returns null for an unknown id, as do the two lookups below. The map keeps ownership, so callers
// must not delete the model or hold it across a Load.
CardCollectionThemeModel *CardCollectionManager::TryGetTargetThemeModel(int themeId) const {
    auto it = _themeModelMap.find(themeId);
    return it == _themeModelMap.end() ? nullptr : it->second.get();
}
CardCollectionSubThemeModel *CardCollectionManager::TryGetTargetSubThemeModel(int subThemeId) const {
    auto it = _subThemeModelMap.find(subThemeId);
    return it == _subThemeModelMap.end() ? nullptr : it->second.get();
}
CardCollectionCardModel *CardCollectionManager::TryGetTargetCardModel(int cardId) const {
    auto it = _cardModelMap.find(cardId);
    return it == _cardModelMap.end() ? nullptr : it->second.get();
}

const cfg::Hearthold::CardPackInfo *CardCollectionManager::TryGetTargetCardPackInfo(int cardPackId) const {
    if (!Config)
        return nullptr;
    for (const auto &[id, pack] : Config->CardPackInfo)
        if (id == cardPackId)
            return pack.get();
    return nullptr;
}

std::vector<CardCollectionSubThemeModel *> CardCollectionManager::GetSubThemeFormTheme(int themeId) const {
    std::vector<CardCollectionSubThemeModel *> out;
    // An unknown theme gives an empty list, but an unknown sub-theme id inside a known theme puts
    // a null in its place, so callers have to check each element. GetCardFormSubTheme behaves the
    // same way.
    if (auto *theme = TryGetTargetThemeModel(themeId))
        for (int id : theme->Info.SubThemeDList)
            out.push_back(TryGetTargetSubThemeModel(id));
    return out;
}

std::vector<CardCollectionCardModel *> CardCollectionManager::GetCardFormSubTheme(int subThemeId) const {
    std::vector<CardCollectionCardModel *> out;
    if (auto *sub = TryGetTargetSubThemeModel(subThemeId))
        for (int id : sub->Info.CardIDList)
            out.push_back(TryGetTargetCardModel(id));
    return out;
}

std::vector<const cfg::Hearthold::CardPackInfo *> CardCollectionManager::GetCurrentThemeCardPack() const {
    std::vector<const cfg::Hearthold::CardPackInfo *> out;
    if (Config)
        for (const auto &[id, pack] : Config->CardPackInfo)
            if (pack->CardPackThemeID == CurrentThemeId)
                out.push_back(pack.get());
    return out;
}

const cfg::Hearthold::CardPackInfo *CardCollectionManager::GetCurrThemeCardPackInfo(CardPackType type) const {
    // If the current theme has several packs of one type, the first in config order is used.
    for (const auto *pack : GetCurrentThemeCardPack())
        if (pack->CardPackType == type)
            return pack;
    return nullptr;
}

const cfg::Hearthold::CardQualityInfo *CardCollectionManager::GetCardQualityInfo(int cardStarRating) const {
    if (!Config || Config->CardQualityInfo.empty())
        return nullptr;
    // The first band that reaches the rating wins, so the bands must be listed by rising
    // MaxStarRating. With maximums 2, 4 and 5, a rating of 3 gets the second band and a rating of
    // 6 falls through to the last one with a warning.
    for (const auto &band : Config->CardQualityInfo)
        if (band->MaxStarRating >= cardStarRating)
            return band.get();
    engine::logWarning("card album: no quality band reaches " + std::to_string(cardStarRating) + " stars; the last band is used");
    return Config->CardQualityInfo.back().get();
}

CardCollectionRewardClaimState CardCollectionManager::CheckThemeRewardClaimState(int themeId) const {
    const auto *theme = TryGetTargetThemeModel(themeId);
    return theme ? claimState(true, theme->CurrentCollectionCardsAmount, theme->TotalCardsAmount, _claimedRewardThemeIdList.count(themeId) > 0)
                 : CardCollectionRewardClaimState::Locked;
}

CardCollectionRewardClaimState CardCollectionManager::CheckSubThemeRewardClaimState(int subThemeId) const {
    const auto *sub = TryGetTargetSubThemeModel(subThemeId);
    return sub ? claimState(true, sub->CurrentCollectionCardsAmount, sub->TotalCardsAmount, _claimedRewardSubThemeIdList.count(subThemeId) > 0)
               : CardCollectionRewardClaimState::Locked;
}

// --- Packs.

bool CardCollectionManager::CanOpenCardPack(int packId) const {
    // Needs the pack, its theme and at least one card in that theme's pool. Callers test this
    // before taking payment, so a pack that could give nothing is not charged for.
    const auto *pack = TryGetTargetCardPackInfo(packId);
    return pack && TryGetTargetThemeModel(pack->CardPackThemeID) && _cardCollectionCardInfoMap.count(pack->CardPackThemeID) > 0;
}

// Maps r to a star by running totals. With stars 1, 2, 3 and weights 70, 0, 30, r from 0 to 69
// gives 1, r from 70 to 99 gives 3, and 100 or more gives 0, meaning no card.
int CardCollectionManager::SelectCardByWeightAt(const std::vector<int> &stars, const std::vector<int> &weights, int r) {
    int running = 0;
    for (std::size_t i = 0; i < stars.size() && i < weights.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        running += weights[i];
        if (r < running)
            return stars[i];
    }
    return 0;
}

int CardCollectionManager::SelectRandomCardByWeight(const std::vector<int> &stars, const std::vector<int> &weights) {
    int total = 0;
    // Counts the same entries as SelectCardByWeightAt, stopping at the shorter list and treating
    // negative weights as 0. If the two differed, some values of r would land on no star.
    for (std::size_t i = 0; i < stars.size() && i < weights.size(); ++i)
        total += std::max(0, weights[i]);
    if (total <= 0) {
        engine::logWarning("card album: a star draw with no positive weight draws nothing");
        return 0;
    }
    return SelectCardByWeightAt(stars, weights, engine::random::range(0, total));
}

// Takes no payment and checks no balance or ad limit; the caller has to settle that first. Returns
// null, with no card given, when the pack, its theme or its pool is missing.
std::shared_ptr<CardPackOpenResult> CardCollectionManager::OpenCardPack(int packId, bool isAdOpen) {
    const auto *pack = TryGetTargetCardPackInfo(packId);
    if (!pack) {
        engine::logInfo("卡牌包ID " + std::to_string(packId) + " 不存在");
        return nullptr;
    }
    // Set before the pool check, so it also names a known pack that then fails to open.
    LastOpenCardPackId = packId;
    auto pool = _cardCollectionCardInfoMap.find(pack->CardPackThemeID);
    if (pool == _cardCollectionCardInfoMap.end() || !TryGetTargetThemeModel(pack->CardPackThemeID))
        return nullptr;

    std::vector<int> drawn;
    int guaranteed = 0;
    // Guaranteed cards are drawn first, using only entries at or above the guaranteed star. A pack
    // of 5 with one card guaranteed at 4 stars makes one draw among stars 4 and up, then four
    // draws over the full table.
    for (const auto &g : pack->CardPackGuaranteeInfo) {
        std::vector<int> stars, weights;
        for (const auto &[key, p] : pack->GuaranteeProbabilityMap)
            if (key >= g->CardStar) {
                stars.push_back(p->CardStar);
                weights.push_back(p->CardWeight);
            }
        for (int i = 0; i < g->CardCount; ++i)
            drawn.push_back(SelectRandomCardByWeight(stars, weights));
        guaranteed += g->CardCount;
    }
    {
        std::vector<int> stars, weights;
        for (const auto &[key, p] : pack->ProbabilityMap) {
            stars.push_back(key);
            weights.push_back(p->CardWeight);
        }
        // If the guarantees already fill or exceed CardCount, this loop does not run and the pack
        // yields the guaranteed number.
        for (int i = 0; i < pack->CardCount - guaranteed; ++i)
            drawn.push_back(SelectRandomCardByWeight(stars, weights));
    }

    std::vector<int> ids;
    for (int star : drawn) {
        auto list = pool->second.find(star);
        // A 0 comes from a draw with no positive weight and gives no card. Such a slot is not
        // drawn again, so a pack can hold fewer cards than CardCount.
        if (star == 0)
            continue;
        if (list == pool->second.end() || list->second.empty()) {
            engine::logInfo("主题池" + std::to_string(pack->CardPackThemeID) + "的卡牌池中不存在星级为" + std::to_string(star) + "的卡牌");
            continue;
        }
        const int index = Nerith::Framework::GameUtility::RandomInt(0, static_cast<int>(list->second.size()) - 1);
        ids.push_back(list->second[static_cast<std::size_t>(index)]->ID);
    }

    auto result = std::make_shared<CardPackOpenResult>();
    result->CardPackInfo = pack;
    result->CardPackId = packId;
    {
        // The draws are finished by now, so the transaction covers just the ad count and the card
        // amounts, and it closes before listeners hear of the opening.
        RecordTransaction transaction(ETransactionName::CardCollectionGetCard);
        if (isAdOpen)
            _todayGetAdCardPackTime += 1;
        for (int id : ids)
            if (auto *card = TryGetTargetCardModel(id)) {
                card->GetCard();
                // Points at the live model, not a snapshot. A card drawn twice appears twice in
                // the result, and both entries show the final amount.
                result->Cards.push_back(card);
            }
    }
    auto *theme = TryGetTargetThemeModel(pack->CardPackThemeID);
    for (int subId : theme->Info.SubThemeDList)
        if (auto *sub = TryGetTargetSubThemeModel(subId))
            sub->UpdateModel();
    theme->UpdateModel();
    OpenCardPackEvent e;
    e.IsAdOpen = isAdOpen;
    // Sent after the sub-themes and then the theme are refreshed, so listeners read the new counts
    // and claim states.
    EventBus::Global().Publish(e);
    return result;
}

// Only takes the price; it neither opens the pack nor adds one to the held packs, so on true the
// caller has to go on to OpenCardPack.
bool CardCollectionManager::TryBuyTargetCardPack(int cardPackId) {
    const auto *pack = TryGetTargetCardPackInfo(cardPackId);
    if (!pack || !CanOpenCardPack(cardPackId) || !albumAccount())
        return false;
    const auto &price = pack->RequireCurrency;
    const std::int64_t held = albumHeld(price.Type);
    // When short, the quick page is asked for just the gap: a price of 300 with 180 held requests
    // 120. Other currencies simply return false.
    if (held < price.Num) {
        if (price.Type == GameCurrencyType::Diamond)
            FeatureServices::Current().OpenQuickDiamondPage(price.Num - held);
        else if (price.Type == GameCurrencyType::Cash)
            FeatureServices::Current().OpenQuickCashPage(price.Num - held);
        return false;
    }
    GameCurrencyUtility::Cost(price);
    if (price.Type == GameCurrencyType::Diamond) {
        static const char *labels[] = {"开启基础卡包", "开启稀有卡包", "开启传奇卡包"};
        // The labels are indexed by pack id minus 1, so the range check keeps other ids out of the
        // array; those purchases go unreported here.
        if (cardPackId >= 1 && cardPackId <= 3)
            AnalyticsManager::OnGemConsume(labels[cardPackId - 1], price.Num);
    }
    return true;
}

std::shared_ptr<CardPackOpenResult> CardCollectionManager::TryOpenHeldCardPack(int cardPackId) {
    const auto *pack = TryGetTargetCardPackInfo(cardPackId);
    if (!pack || !CanOpenCardPack(cardPackId) || !albumAccount())
        return nullptr;
    const GameCurrencyType held = packCurrencyOf(pack->CardPackType);
    // One held pack is spent per opening, and only after every check has passed.
    if (albumHeld(held) < 1)
        return nullptr;
    GameCurrencyUtility::Cost(cfg::Hearthold::GameCurrencyNum(held, 1));
    return OpenCardPack(cardPackId, false);
}

const cfg::Hearthold::CardPackInfo *CardCollectionManager::BaseAdPack() const { return GetCurrThemeCardPackInfo(CardPackType::Base); }

// Without a config the allowance counts as used up. With a daily limit of 3, counts 0 to 2 leave
// an ad pack and 3 does not.
bool CardCollectionManager::IsAdTimeUseUp() const { return !Config || _todayGetAdCardPackTime >= Config->DailyFreeAdCardPackCount; }

bool CardCollectionManager::TryWatchAdToGetCardPack(std::function<void(std::shared_ptr<CardPackOpenResult>)> callback) {
    if (IsAdTimeUseUp())
        return false;
    const auto *pack = BaseAdPack();
    if (!pack || !CanOpenCardPack(pack->ID))
        return false;
    const int packId = pack->ID;
    // The id and the callback are captured by value because the ad may finish after this method
    // has returned. The bool is the ad service's own answer, not a sign that a pack was opened;
    // the callback receives the opening's result, which can be null.
    return FeatureServices::Current().TryCallAdEvent(cfg::Hearthold::AdEventId::CardCollectionBookPack, [this, packId, callback] {
        auto result = OpenCardPack(packId, true);
        if (callback)
            callback(result);
        AnalyticsManager::OnCardPackget("广告获取", 1, 1, 0, 0);
    });
}

void CardCollectionManager::ClaimAndPlayClaimEffect(const cfg::Hearthold::CardCollectionSubThemeInfo *sub,
                                                    const cfg::Hearthold::CardCollectionThemeInfo *theme) {
    // One of the two pointers must be set: sub is used when present, otherwise theme is
    // dereferenced.
    const auto &list = sub ? sub->CardCollectionReward : theme->CardCollectionReward;
    RewardUtility::ApplyReward(
        RewardUtility::Rewards(list.begin(), list.end()), true,
        [](const cfg::Hearthold::GameCurrencyNum &c) {
            if (c.Type == GameCurrencyType::Cash)
                AnalyticsManager::OnCashGet("纪念册奖励", c.Num);
            else if (c.Type == GameCurrencyType::Diamond)
                AnalyticsManager::OnGemGet("纪念册奖励", c.Num, nullptr);
        },
        {}, {}, std::nullopt, true, {}, false);
}

bool CardCollectionManager::TryClaimThemeReward(int themeId) {
    auto *theme = TryGetTargetThemeModel(themeId);
    // Both the cached state and the claimed set are checked, so a state that has not been
    // refreshed yet cannot pay the reward twice.
    if (!theme || theme->RewardClaimState != CardCollectionRewardClaimState::UnClaimed || _claimedRewardThemeIdList.count(themeId))
        return false;
    {
        // The reward and its claimed mark share one transaction scope, so neither is recorded
        // outside it.
        RecordTransaction transaction(ETransactionName::CardCollectionClaimThemeReward);
        ClaimAndPlayClaimEffect(nullptr, &theme->Info);
        _claimedRewardThemeIdList.insert(themeId);
    }
    // Turns the cached state from UnClaimed to Claimed before listeners read it.
    theme->UpdateModel();
    ClaimThemeCollectionRewardEvent e;
    e.ThemeID = themeId;
    EventBus::Global().Publish(e);
    return true;
}

bool CardCollectionManager::TryClaimSubThemeReward(int subThemeId) {
    auto *sub = TryGetTargetSubThemeModel(subThemeId);
    if (!sub || sub->RewardClaimState != CardCollectionRewardClaimState::UnClaimed || _claimedRewardSubThemeIdList.count(subThemeId))
        return false;
    {
        RecordTransaction transaction(ETransactionName::CardCollectionClaimSubThemeReward);
        ClaimAndPlayClaimEffect(&sub->Info, nullptr);
        _claimedRewardSubThemeIdList.insert(subThemeId);
    }
    // The theme needs no refresh here, since its own state depends on card counts and its own
    // claimed mark, not on sub-theme claims.
    sub->UpdateModel();
    ClaimSubThemeCollectionRewardEvent e;
    e.SubThemeID = subThemeId;
    EventBus::Global().Publish(e);
    return true;
}

std::string CardCollectionManager::StatusLine() const {
    if (!IsUnlock)
        return "locked";
    // Counts different cards owned, not copies, so three copies of one card add 1.
    int collected = 0;
    for (const auto &[id, card] : _cardModelMap)
        collected += card->CurrentCollectionAmount > 0 ? 1 : 0;
    const int daily = Config ? Config->DailyFreeAdCardPackCount : 0;
    return "unlocked, " + std::to_string(collected) + " of " + std::to_string(_cardModelMap.size()) + " cards, packs " +
           std::to_string(albumHeld(GameCurrencyType::CardPackBase)) + "/" + std::to_string(albumHeld(GameCurrencyType::CardPackRare)) + "/" +
           std::to_string(albumHeld(GameCurrencyType::CardPackLegend)) + ", ad packs left " +
           std::to_string(std::max(0, daily - _todayGetAdCardPackTime)) + "/" + std::to_string(daily) + ", red point " +
           (HasRewardUnClaim() ? "yes" : "no");
}

void CardCollectionManager::DebugCollectAll() {
    {
        RecordTransaction transaction(ETransactionName::Debug);
        for (auto &[id, card] : _cardModelMap)
            if (card->CurrentCollectionAmount == 0) {
                card->CurrentCollectionAmount = 1;
                card->IsNew = true;
            }
    }
    UpdateAllModel();
    // Sent as if a pack had been opened, with IsAdOpen false, so listeners to that event hear of
    // the change.
    EventBus::Global().Publish(OpenCardPackEvent{});
}

void CardCollectionManager::DebugReset() {
    {
        RecordTransaction transaction(ETransactionName::Debug);
        for (auto &[id, card] : _cardModelMap) {
            card->CurrentCollectionAmount = 0;
            card->IsNew = false;
        }
        // Claims are cleared with the cards so that rewards can be earned again. IsUnlock and the
        // held pack currencies are left alone.
        _claimedRewardThemeIdList.clear();
        _claimedRewardSubThemeIdList.clear();
        _todayGetAdCardPackTime = 0;
    }
    UpdateAllModel();
    EventBus::Global().Publish(OpenCardPackEvent{});
}

} // namespace AppLogic
