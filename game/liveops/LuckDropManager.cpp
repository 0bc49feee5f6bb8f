/*
 * Runs the luck-drop boxes: opening one rolls for star upgrades click by click, draws rewards from
 * the final box's pool, grants them, reports them and announces the opening. Box, chance and pool
 * tables are read once into settings, and Init groups the pool rows by pool, so Init has to run
 * before a box can yield rewards. Everything outside the manager, such as the account, randomness,
 * ads and analytics, is reached through the neighbour calls defined first. Separately, the manager
 * keeps a stock of ad draws that refills with time and is saved with the open count in the game
 * record.
 */
#include "game/liveops/LuckDropManager.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbLuckDropConfig.h"
#include "cfg/TbLuckDropProbablyConfig.h"
#include "cfg/TbLuckDropRewardPoolConfig.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemPetGacha.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/LuckDropConfig.h"
#include "cfg/rows/LuckDropProbablyConfig.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/ConditionUtility.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GameItemUtility.h"
#include "game/account/RewardNeighbours.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/utility/ListExtensions.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/GameRecord.h"

#include <algorithm>
#include <stdexcept>

namespace AppLogic {

using namespace cfg::Hearthold;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::LuckDropVersion;

namespace {
constexpr const char *kSource = "幸运宝箱获取";

// The types are taken as one unbroken run from one star to five, so two comparisons are enough.
// Callers use this before doing arithmetic on a type that may have been cast from a plain number.
bool knownType(LuckDropType type) {
    const int t = static_cast<int>(type);
    return t >= static_cast<int>(LuckDropType::OneStarBox) && t <= static_cast<int>(LuckDropType::FiveStarBox);
}
} // namespace

// Boxes are keyed by type, so a later row with the same BoxID replaces an earlier one. Pool rows
// are kept as plain pointers into the tables, which therefore have to outlive these settings.
LuckDropSettings LuckDropSettings::FromConfig(const cfg::Tables &tables) {
    LuckDropSettings s;
    for (const auto &row : tables.TbLuckDropConfig().DataList())
        if (row)
            s.Boxes[row->BoxID] = {row->ClickTimes, row->RewardCount, row->PoolID};
    for (const auto &row : tables.TbLuckDropProbablyConfig().DataList())
        if (row)
            s.Chances.push_back({row->FromStar, row->ToStar, row->ClickIndex, row->Prob});
    for (const auto &row : tables.TbLuckDropRewardPoolConfig().DataList())
        if (row)
            s.PoolRows.push_back(row.get());
    const auto &g = tables.TbGlobalSystemConfig().Data();
    s.UnlockPlayerLevel = g.LuckDropUnlockPlayerLevel;
    s.AdGachaTimesMax = g.LuckDropAdGachaTimesMax;
    s.AdGachaTimesRecoverSeconds = g.LuckDropAdGachaTimesRecoverSeconds;
    s.AdBoxType = g.LuckDropRewardLuckDropType;
    return s;
}

// --- The game's own answers.

LuckDropSettings LuckDropNeighbours::Settings() const {
    return LuckDropSettings::FromConfig(cfg::TableManager::Tables());
}
int LuckDropNeighbours::GlobalPlayerLevel() const {
    auto *account = AccountManager::Instance();
    // Without an account the level counts as 0, which keeps any positive unlock level locked.
    return account ? account->GlobalPlayerLevel : 0;
}
bool LuckDropNeighbours::ConditionsHold(const std::vector<std::shared_ptr<ConditionBase>> &conditions) const {
    return ConditionUtility::CheckByLogical(conditions, LogicalOperator::And);
}
double LuckDropNeighbours::DeviceNow() const {
    return static_cast<double>(Nerith::Framework::AppTimeUtil::GetTimeStampNow());
}
float LuckDropNeighbours::RandomValue() {
    return engine::random::value();
}
int LuckDropNeighbours::WeightedIndex(const std::vector<int> &weights) {
    return Nerith::Framework::ListExtensions::WeightedRandom(weights, weights);
}
void LuckDropNeighbours::AddCurrency(const GameCurrencyNum &amount) {
    GameCurrencyUtility::Add(amount, std::nullopt, RoundNumbersType::Round, true, false);
}
std::optional<GachaResult> LuckDropNeighbours::DrawPets(const GameItemPetGacha &item) {
    return GameItemUtility::Add(item);
}
void LuckDropNeighbours::GrantItem(const GameItem &item) {
    GameItemUtility::Add(item, {}, true, false);
}
std::int64_t LuckDropNeighbours::DynamicCash(float minutes) const {
    const auto *owners = IGameItemOwners::Current();
    // With no item owners installed the cash is worth 0, so callers need no check of their own.
    return owners ? owners->EvaluateDynamicCashByRealTime(minutes) : 0;
}
void LuckDropNeighbours::TryCallAdEvent(std::function<void()>) {}
void LuckDropNeighbours::OnLuckyDropOutput(const std::string &output, std::int64_t amount) {
    AnalyticsManager::OnLuckyDropOutput(output, amount);
}
void LuckDropNeighbours::OnCashGet(const std::string &source, std::int64_t amount) {
    AnalyticsManager::OnCashGet(source, amount);
}
void LuckDropNeighbours::OnGemGet(const std::string &source, std::int64_t amount) {
    AnalyticsManager::OnGemGet(source, amount, nullptr);
}
void LuckDropNeighbours::OnExpCardGet(const std::string &source, std::int64_t amount) {
    AnalyticsManager::OnExpCardGet(source, amount);
}
void LuckDropNeighbours::OnPetGet(const std::string &source, int count, int petId) {
    AnalyticsManager::OnPetGet(source, count, petId);
}
void LuckDropNeighbours::OnCardPackget(const std::string &source, int total, int basic, int rare, int legend) {
    AnalyticsManager::OnCardPackget(source, total, basic, rare, legend);
}
void LuckDropNeighbours::OnLuckyDropUpgrade(LuckDropType from, LuckDropType to) {
    AnalyticsManager::OnLuckyDropUpgrade(from, to);
}

// --- The manager.

namespace {
LuckDropManager *g_luckDrop = nullptr;
}

// The newest manager becomes the shared instance.
LuckDropManager::LuckDropManager() { g_luckDrop = this; }
LuckDropManager::~LuckDropManager() {
    // Only the manager that is still the shared one clears the pointer, so destroying an older one
    // leaves its successor in place.
    if (g_luckDrop == this)
        g_luckDrop = nullptr;
}
LuckDropManager *LuckDropManager::Instance() { return g_luckDrop; }

// Read on first use and then cached, so Load can ask for the ad limit even before Init has run.
const LuckDropSettings &LuckDropManager::settings() const {
    if (!settingsRead_) {
        settings_ = n().Settings();
        settingsRead_ = true;
    }
    return settings_;
}

void LuckDropManager::Init() {
    // Dropping the cache first makes the loop below read the tables afresh. The pool index holds
    // pointers from those settings, so it is cleared and rebuilt together with them.
    settingsRead_ = false;
    PoolRewardDict.clear();
    for (const auto *row : settings().PoolRows)
        if (row)
            PoolRewardDict[row->PoolID].push_back(row);
    InAdit();
    Init_Debug();
}

void LuckDropManager::InAdit() {
    CheckUnlock();
    // The level is followed only while the ad draws are still locked. The check just above may
    // already have unlocked them, and then there is nothing to wait for.
    if (!IsLuckDropAdUnlock)
        _levelToken = EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>([this](auto &) { CheckUnlock(); });
}

// Unlocking goes one way: once the flag is set the method returns early, so the unlock event is
// published once however many level changes follow.
void LuckDropManager::CheckUnlock() {
    if (IsLuckDropAdUnlock)
        return;
    IsLuckDropAdUnlock = n().GlobalPlayerLevel() >= settings().UnlockPlayerLevel;
    if (IsLuckDropAdUnlock)
        EventBus::Global().Publish(LuckDropAdSystemUnlockEvent{});
}

void LuckDropManager::RunTimeCheck() {
    CheckAdGachaTime();
    _timeCount = 0;
}

// Adds one draw for each full recovery interval that has passed. With a limit of 3, an interval of
// 600, 1 draw left and a last time of 1000, a check at 2300 adds a draw and moves the time to
// 1600, then adds another and moves it to 2200, where the full stock ends the loop.
void LuckDropManager::CheckAdGachaTime() {
    const auto &s = settings();
    // A zero interval would never move the time forward, and the loop would fill the stock at
    // once.
    if (_adGachaLeft >= s.AdGachaTimesMax || s.AdGachaTimesRecoverSeconds <= 0)
        return;
    const double now = n().DeviceNow();
    bool added = false;
    while (_adGachaLeft < s.AdGachaTimesMax &&
           now - static_cast<double>(_lastGachaTimesAddTime) > s.AdGachaTimesRecoverSeconds) {
        ++_adGachaLeft;
        // Moving on by one interval instead of jumping to the present keeps the part of an
        // interval already waited.
        _lastGachaTimesAddTime += s.AdGachaTimesRecoverSeconds;
        added = true;
    }
    // One event covers however many draws were added.
    if (added)
        EventBus::Global().Publish(LuckDropAdEvent{});
}

// Success means only that an ad was requested. The stock drops in the reward callback, after the
// caller's own callback has run, so that callback still sees the old count.
GachaResultType LuckDropManager::AdGacha(std::function<void()> callback) {
    if (_adGachaLeft < 1)
        return GachaResultType::NoMoreAd;
    n().TryCallAdEvent([this, callback = std::move(callback)] {
        if (callback)
            callback();
        // Kept from before the decrement because the test below asks whether the stock was full.
        // With a limit of 5, going from 5 to 4 restarts the timer, while going from 4 to 3 leaves
        // the current wait running.
        const int before = _adGachaLeft;
        --_adGachaLeft;
        // The refill timer starts with the first draw taken from a full stock.
        if (before >= settings().AdGachaTimesMax)
            _lastGachaTimesAddTime = static_cast<std::int64_t>(n().DeviceNow());
    });
    return GachaResultType::Success;
}

// Turns the zero-based type into its star count, so type 2 gives 3 stars. A type outside the known
// range throws instead of giving a meaningless count.
int LuckDropManager::GetCurrentStarNum(LuckDropType type) {
    if (!knownType(type))
        throw std::out_of_range("type: 未知 LuckDropType=" + std::to_string(static_cast<int>(type)));
    return static_cast<int>(type) + 1;
}

// The first row matching all three values wins. A combination without a row has chance 0, so that
// click cannot upgrade the box.
float LuckDropManager::GetCurrentStarChangeProbability(int currentStar, int toStar, int clickIndex) const {
    for (const auto &c : settings().Chances)
        if (c.FromStar == currentStar && c.ToStar == toStar && c.ClickIndex == clickIndex)
            return c.Prob;
    return 0;
}

std::vector<const LuckDropRewardPoolConfig *> LuckDropManager::DrawFromPool(LuckDropType type) {
    const auto &boxes = settings().Boxes;
    auto it = boxes.find(type);
    if (it == boxes.end())
        return {};
    return DrawFromPool(it->second.PoolID, it->second.RewardCount);
}

// Unlock conditions are tested on every call, so the list follows the player's current state. An
// unknown pool gives an empty list.
std::vector<const LuckDropRewardPoolConfig *> LuckDropManager::Candidates(int poolID) const {
    std::vector<const LuckDropRewardPoolConfig *> out;
    auto it = PoolRewardDict.find(poolID);
    if (it == PoolRewardDict.end())
        return out;
    for (const auto *row : it->second)
        if (n().ConditionsHold(row->UnlockConditions))
            out.push_back(row);
    return out;
}

// Draws by weight without putting rows back, and refills the candidates when they run out. With 5
// rows in the pool, 2 of them unlocked and neither a super reward, a request for 3 takes both and
// then repeats one after the refill.
std::vector<const LuckDropRewardPoolConfig *> LuckDropManager::DrawFromPool(int poolID, int rewardNum) {
    std::vector<const LuckDropRewardPoolConfig *> result;
    auto pool = PoolRewardDict.find(poolID);
    if (pool == PoolRewardDict.end())
        return result;
    _candidates = Candidates(poolID);
    if (_candidates.empty())
        return result;
    // The cap is the size of the whole pool, locked rows included, not the number of candidates.
    const int count = std::min<int>(rewardNum, static_cast<int>(pool->second.size()));
    // A negative reward count would turn into a huge size here, so it is raised to 0; the loop
    // below then does not run at all.
    result.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        if (_candidates.empty()) {
            _candidates = Candidates(poolID);
            if (_candidates.empty())
                break;
        }
        // Weights are rebuilt for each draw because rows have been removed since the last one, and
        // the index drawn has to mean the same row in both lists.
        _weights.clear();
        for (const auto *row : _candidates)
            _weights.push_back(row->Weight);
        const int at = std::clamp(n().WeightedIndex(_weights), 0, static_cast<int>(_candidates.size()) - 1);
        const auto *drawn = _candidates[static_cast<std::size_t>(at)];
        result.push_back(drawn);
        _candidates.erase(_candidates.begin() + at);
        // One super reward per box.
        if (drawn->Superreward)
            std::erase_if(_candidates, [](const LuckDropRewardPoolConfig *row) { return row->Superreward; });
    }
    return result;
}

// Returns nothing, with an error logged, when the type is unknown or a needed box has no
// configuration; in those cases nothing is granted or counted.
std::optional<LuckDropProcessData> LuckDropManager::OpenOneLuckDropBox(LuckDropType type) {
    const auto &boxes = settings().Boxes;
    auto first = knownType(type) ? boxes.find(type) : boxes.end();
    if (first == boxes.end()) {
        engine::logError("幸运宝箱: 没有宝箱配置 LuckDropType=" + std::to_string(static_cast<int>(type)));
        return std::nullopt;
    }
    LuckDropProcessData data;
    data.LuckDropType = type;
    data.LuckDropTotalClickNums = first->second.ClickTimes;
    LuckDropType current = type;
    // A five-star box has nothing to upgrade to, so its click list stays empty. For the others the
    // number of clicks comes from the box first opened, even after an upgrade.
    if (type != LuckDropType::FiveStarBox) {
        for (int clickIndex = 1; clickIndex <= first->second.ClickTimes; ++clickIndex) {
            const int stars = GetCurrentStarNum(current);
            const int toStar = std::min(stars + 1, 5);
            // The chance depends on the star reached so far. A one-star box looks up 1 to 2 for
            // click 1; if that succeeds, click 2 looks up 2 to 3. The clamp keeps table values
            // outside 0 to 1 usable as a chance.
            const float p = std::clamp(GetCurrentStarChangeProbability(stars, toStar, clickIndex), 0.f, 1.f);
            const float r = n().RandomValue();
            LuckDropClickData click{current, clickIndex, p};
            // With a chance of 0.4 a roll of 0.39 upgrades and a roll of 0.4 does not.
            if (r < p) {
                current = static_cast<LuckDropType>(static_cast<int>(current) + 1);
                click.LuckDropType = current;
                if (current == LuckDropType::FiveStarBox) {
                    // Reaching five stars ends the clicking early, so this last entry takes the
                    // full click count in place of its own index.
                    click.LuckDropClickTimes = first->second.ClickTimes;
                    data.LuckDropClickList.push_back(click);
                    break;
                }
            }
            data.LuckDropClickList.push_back(click);
        }
    }
    // An upgrade may have reached a type other than the one checked at the top, so it is checked
    // again before anything is granted.
    if (boxes.find(current) == boxes.end()) {
        engine::logError("幸运宝箱: 没有宝箱配置 LuckDropType=" + std::to_string(static_cast<int>(current)));
        return std::nullopt;
    }
    data.LuckDropRewardData = DrawFromPool(current);
    // The order matters: Grant fills in the pet results that Report reads, and the open count is
    // raised before the event so that subscribers see the new total.
    Grant(data);
    ++_openTime;
    Report(data);
    LuckDropOpenEvent opened;
    // The event carries the type the box had when opened, not the one it was upgraded to.
    opened.LuckDropType = type;
    EventBus::Global().Publish(opened);
    return data;
}

void LuckDropManager::Grant(LuckDropProcessData &data) {
    // Results share their index with the reward rows. Rows that draw no pets keep an empty entry,
    // which lets Report look up a result by the row's position.
    data.GachaResults.assign(data.LuckDropRewardData.size(), std::nullopt);
    for (std::size_t i = 0; i < data.LuckDropRewardData.size(); ++i) {
        const auto *row = data.LuckDropRewardData[i];
        if (row->Superreward) {
            data.HaveBigReward = true;
            // If several super rewards are present, the last one stays as the big reward.
            data.BigReward = row;
        }
        const auto &reward = row->RewardInfo;
        if (!reward)
            continue;
        if (reward->GameCurrencyReward) {
            n().AddCurrency(*reward->GameCurrencyReward);
        } else if (const auto *gacha = dynamic_cast<const GameItemPetGacha *>(reward->GameItemReward.get())) {
            // Pet draws are tested before the general item branch, which would otherwise take them
            // and lose the result needed later.
            data.GachaResults[i] = n().DrawPets(*gacha);
        } else if (reward->GameItemReward) {
            n().GrantItem(*reward->GameItemReward);
        }
    }
}

// Follows the same order of cases as Grant, currency first and then items, so a row is reported as
// the kind that was granted.
void LuckDropManager::Report(const LuckDropProcessData &data) {
    int basic = 0, rare = 0, legend = 0;
    for (std::size_t i = 0; i < data.LuckDropRewardData.size(); ++i) {
        const auto &reward = data.LuckDropRewardData[i]->RewardInfo;
        if (!reward)
            continue;
        if (reward->GameCurrencyReward) {
            const auto &c = *reward->GameCurrencyReward;
            switch (c.Type) {
            case GameCurrencyType::Cash:
                n().OnLuckyDropOutput("现金", c.Num);
                n().OnCashGet(kSource, c.Num);
                break;
            case GameCurrencyType::Diamond:
                n().OnLuckyDropOutput("钻石", c.Num);
                n().OnGemGet(kSource, c.Num);
                break;
            case GameCurrencyType::MedicalKit:
                n().OnLuckyDropOutput("宠物医疗包", c.Num);
                break;
            case GameCurrencyType::CardPackBase:
                n().OnLuckyDropOutput("基础卡牌包", c.Num);
                ++basic;
                break;
            case GameCurrencyType::CardPackRare:
                n().OnLuckyDropOutput("稀有卡牌包", c.Num);
                ++rare;
                break;
            case GameCurrencyType::CardPackLegend:
                n().OnLuckyDropOutput("传奇卡牌包", c.Num);
                ++legend;
                break;
            case GameCurrencyType::TenantExpCard:
                n().OnLuckyDropOutput("经验卡", c.Num);
                n().OnExpCardGet("幸运宝箱", c.Num);
                break;
            default:
                break;
            }
        } else if (const auto *cash = dynamic_cast<const GameItemDynamicCash *>(reward->GameItemReward.get())) {
            // The row holds minutes of income, not an amount, so it is converted to cash for the
            // report.
            n().OnCashGet(kSource, n().DynamicCash(cash->RewardMinutes));
        } else if (const auto *gacha = dynamic_cast<const GameItemPetGacha *>(reward->GameItemReward.get())) {
            const char *label = gacha->PetGachaType == PetGachaType::AdUnboxing       ? "普通宠物"
                                : gacha->PetGachaType == PetGachaType::NormalUnboxing ? "稀有宠物"
                                                                                      : "史诗宠物";
            n().OnLuckyDropOutput(label, 1);
            const auto &result = data.GachaResults[i];
            // A draw may have given no result or an empty list, so both are ruled out before the
            // first pet is read.
            if (result && !result->PetIds.empty())
                n().OnPetGet("幸运宝箱", 1, result->PetIds.front());
        }
    }
    // Card packs are gathered over all rows and sent as one report, which is left out when the box
    // held none.
    if (basic + rare + legend > 0)
        n().OnCardPackget("幸运宝箱", basic + rare + legend, basic, rare, legend);
    n().OnLuckyDropUpgrade(data.LuckDropType, data.LastClickType());
}

// Gives one line such as "luck drop: opened 4, ad draws 2/5, ad unlocked yes".
std::string LuckDropManager::StatusLine() const {
    return "luck drop: opened " + std::to_string(_openTime) + ", ad draws " + std::to_string(_adGachaLeft) + "/" +
           std::to_string(settings().AdGachaTimesMax) + ", ad unlocked " + (IsLuckDropAdUnlock ? "yes" : "no");
}

void LuckDropManager::Load(const GameRecord &record) {
    const auto &r = record.LuckDropRecord;
    // A record that has never been saved by this manager carries no version; the player then
    // starts with a full stock, a timer set to now and no boxes opened.
    if (r.LuckDropVersion != LuckDropVersion::NoVersion) {
        _adGachaLeft = r.AdGachaLeft;
        _lastGachaTimesAddTime = r.LastGachaTimesAddTime;
        _openTime = r.OpenTime;
    } else {
        _adGachaLeft = settings().AdGachaTimesMax;
        _lastGachaTimesAddTime = static_cast<std::int64_t>(n().DeviceNow());
        _openTime = 0;
    }
}

void LuckDropManager::Save(GameRecord &record) {
    auto &r = record.LuckDropRecord;
    // Stamping the version is what makes the next Load take these values instead of the starting
    // ones.
    r.LuckDropVersion = LuckDropVersion::Init;
    r.AdGachaLeft = _adGachaLeft;
    r.LastGachaTimesAddTime = _lastGachaTimesAddTime;
    r.OpenTime = _openTime;
}

} // namespace AppLogic
