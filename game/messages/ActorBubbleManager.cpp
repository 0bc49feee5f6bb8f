/*
 * Moves each actor's bubble model through showing, closing, waiting between repeats and the end.
 * Requests by id, due follow-ups and tenant demands meet in the longer TryShowActorBubble, where
 * the actor's validity, a running guide and the trigger ranks decide. Tick shows due follow-ups
 * first, then ages the bubbles, then counts the demand timers, so a follow-up queued in one frame
 * is looked at in the next at the earliest. _models owns the models while _bySlot points into them
 * by handle index, so the two must change together. Init has to run before the ranks reflect the
 * configured order.
 */
#include "game/messages/ActorBubbleManager.h"
#include "game/messages/ActorTextBubble.h"

#include "cfg/TbActorTextBubble.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbTextBubbleFacilityIdtInfo.h"
#include "cfg/rows/ActorTextBubbleInfo.h"
#include "cfg/rows/ActorTextRandomWeight.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/TextBubbleFacilityIdtInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPreloadManager.h"

#include <algorithm>
#include <climits>

namespace AppLogic {

using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::WorldUIId;

namespace {

engine::Rng &rng() {
    static engine::Rng r;
    return r;
}

std::string fill(std::string pattern, const char *slot, const std::string &value) {
    // The 3 passed to replace is the length of a slot such as {0}, so a slot must have exactly
    // three characters. The search goes on behind the inserted value: a value that itself contains
    // the slot is not filled again, which would otherwise loop without end.
    for (auto at = pattern.find(slot); at != std::string::npos; at = pattern.find(slot, at + value.size()))
        pattern.replace(at, 3, value);
    return pattern;
}

std::string highlight(const std::string &s) {
    return "<color=#F5571F>" + s + "</color>";
}

// Room statuses during which a tenant voices no demand: power outage and its repair, a sick pet, a protest
// for a missing pet, a smelly room.
bool silencesDemands(int status) {
    return status == 6 || status == 7 || status == 12 || status == 13 || status == 14;
}

} // namespace

// --- The neighbours' defaults.

const cfg::Hearthold::ActorTextBubbleInfo *ActorBubbleNeighbours::FindBubble(const std::string &id) const {
    return cfg::TableManager::Tables().TbActorTextBubble().GetOrDefault(id);
}

DemandTexts ActorBubbleNeighbours::FacilityDemandTexts(cfg::Hearthold::FacilityCategory category) const {
    const auto *row = cfg::TableManager::Tables().TbTextBubbleFacilityIdtInfo().GetOrDefault(category);
    // The result is a view into the row's own list, not a copy, so it is good only while that row
    // lives. An unknown category gives an empty view.
    return row ? DemandTexts(row->Idt.data(), row->Idt.size()) : DemandTexts();
}

TenantDemandCandidate ActorBubbleNeighbours::DemandWeights(TenantDemandType type) const {
    const auto &g = cfg::TableManager::Tables().TbGlobalSystemConfig().Data();
    switch (type) {
    case TenantDemandType::Room:
        return {type, g.TenantDemandRoomReq};
    case TenantDemandType::Service:
        return {type, g.TenantDemandServiceReq};
    case TenantDemandType::Pet:
        return {type, g.TenantDemandPetReq};
    }
    return {type, 0};
}

std::string ActorBubbleNeighbours::Text(const std::string &idt) const {
    return Nerith::Framework::UiUtility::GetText(idt);
}
int ActorBubbleNeighbours::RandomInt(int min, int maxExclusive) {
    return rng().range(min, maxExclusive);
}
float ActorBubbleNeighbours::RandomFloat(float min, float max) {
    return rng().range(min, max);
}

// --- Set-up and models.

void ActorBubbleManager::Init() {
    // The bubble's template is read here, as the game starts with its core package open, rather than in the
    // frame of the first bubble, which it lengthened by a whole frame's work.
    if (Nerith::Framework::GameAssetHelper::IsInit())
        Nerith::Framework::GameAssetHelper::FindAsset<engine::Object>(
            Nerith::LightWeightUI::GameAssetsLoader::GetWorldUIResAddress(WorldUIId::ActorTextBubble));
    // Clearing lets Init run again after the settings change; emplace would otherwise keep the old
    // ranks.
    _order.clear();
    const auto &list = ActorBubbleConfig::Current().BubbleTriggerTypeOrderList;
    // A rank is the place in the list, and emplace leaves an existing entry alone. A list of
    // Demand, Tutorial, Demand gives Demand 0 and Tutorial 1, and the third entry is logged.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!_order.emplace(list[i], static_cast<int>(i)).second)
            engine::logError(std::string("ActorBubbleConfig: the trigger type ") + EnumName(list[i]) +
                             " is listed twice; its first place counts");
    for (auto type : {ActorBubbleTriggerType::TutorialTrigger, ActorBubbleTriggerType::KeyStatusTrigger,
                      ActorBubbleTriggerType::DemandTrigger, ActorBubbleTriggerType::AnimationTrigger})
        if (!_order.count(type))
            engine::logError(std::string("ActorBubbleConfig: the trigger type ") + EnumName(type) +
                             " is missing from the order list; it ranks below all");
}

ActorBubbleModel *ActorBubbleManager::ModelOf(ActorHandle handle) const {
    auto it = _bySlot.find(handle.Index());
    return it == _bySlot.end() ? nullptr : it->second;
}

ActorBubbleModel &ActorBubbleManager::NewModel(ActorHandle handle) {
    const auto &config = ActorBubbleConfig::Current();
    auto model = std::make_unique<ActorBubbleModel>();
    // The first wait is a roll within the interval plus up to 2 seconds either way: with 10 and 20
    // it falls between 8 and 22. Later waits, set in TryTriggerDemandBubble, have no such extra.
    model->Handle = handle;
    // Spread the demand checks of tenants that appear together.
    model->TenantDemandTimeCount =
        _neighbours->RandomFloat(config.DemandBubbleIntervalMin, config.DemandBubbleIntervalMax) +
        _neighbours->RandomFloat(-2, 2);
    ActorBubbleModel &m = *model;
    // The model lives on the heap under its unique_ptr, so this pointer stays good when _models
    // grows or shifts. It ends with the model, which is why RemoveModel clears the slot too.
    _bySlot[handle.Index()] = &m;
    _models.push_back(std::move(model));
    return m;
}

void ActorBubbleManager::AddBubbleModel(ActorHandle handle) {
    if (!ModelOf(handle))
        NewModel(handle);
}

void ActorBubbleManager::RemoveModel(std::size_t index) {
    ActorBubbleModel *m = _models[index].get();
    // The entry goes only if it points to this very model, so another model registered under the
    // same index would keep its entry.
    if (auto it = _bySlot.find(m->Handle.Index()); it != _bySlot.end() && it->second == m)
        _bySlot.erase(it);
    _models.erase(_models.begin() + static_cast<std::ptrdiff_t>(index));
}

void ActorBubbleManager::RemoveBubbleModel(ActorHandle handle) {
    ActorBubbleModel *m = ModelOf(handle);
    // For an invalid handle nothing happens here; UpdateBubbles drops such a model on its next
    // pass.
    if (!m || !_neighbours->IsValid(handle))
        return;
    // Close first: RemoveModel touches neither the view nor the covered emoji, and after it the
    // model is gone.
    if (m->IsBubbling)
        TryCloseActorBubble(handle);
    for (std::size_t i = 0; i < _models.size(); ++i)
        if (_models[i].get() == m) {
            RemoveModel(i);
            break;
        }
}

// --- Showing and closing.

bool ActorBubbleManager::IsTriggerTyperPriorityHigher(ActorBubbleTriggerType newType,
                                                      ActorBubbleTriggerType oldType) const {
    if (newType == oldType)
        return true;
    // A smaller rank is stronger, and an unlisted type gets INT_MAX. With Tutorial 0 and Demand 2,
    // Tutorial replaces Demand but not the reverse. Between two different unlisted types neither
    // is higher, so the bubble already showing stays.
    auto rank = [this](ActorBubbleTriggerType t) {
        auto it = _order.find(t);
        return it == _order.end() ? INT_MAX : it->second;
    };
    return rank(newType) < rank(oldType);
}

void ActorBubbleManager::TryShowActorBubble(ActorHandle handle, const std::string &textBubbleId, float showTime,
                                            ActorBubbleTriggerType type, float scale) {
    const ActorTextBubbleInfo *info = _neighbours->FindBubble(textBubbleId);
    if (!info) {
        engine::logError("文字气泡ID不存在: " + textBubbleId);
        return;
    }
    TryShowActorBubble(handle, info, showTime, type, scale, {}, {});
}

void ActorBubbleManager::TryShowActorBubble(ActorHandle handle, const ActorTextBubbleInfo *textBubbleInfo,
                                            float showTime, ActorBubbleTriggerType type, float scale,
                                            const std::string &text, const std::string &emojiPath) {
    if (!_neighbours->IsValid(handle))
        return;
    // While a guide runs, new requests pass only for the tutorial; bubbles already showing are
    // left to run out.
    if (type != ActorBubbleTriggerType::TutorialTrigger && _neighbours->IsGuideRunning())
        return;
    ActorBubbleModel *m = ModelOf(handle);
    if (!m)
        m = &NewModel(handle);
    if (m->IsBubbling && !IsTriggerTyperPriorityHigher(type, m->CurrentTriggerType))
        return;
    // The old view has to be closed before the fields below are overwritten, since BubbleUi is the
    // model's only hold on it.
    if (m->IsBubbling)
        TryCloseActorBubble(handle);
    // The state is filled in before OpenBubbleUI, which reads the scale, the row and the texts
    // from the model. If no view can be opened the model still counts as bubbling and runs through
    // its times as usual.
    m->IsBubbling = true;
    m->Scale = scale;
    m->IsUsingInfo = textBubbleInfo != nullptr;
    m->Info = textBubbleInfo;
    m->CurrentTriggerType = type;
    m->ShowTime = showTime;
    m->BubblingIndex = 0;
    m->IsWaitingForNextBubble = false;
    m->CloseTime = CloseDuration;
    m->IsClosing = false;
    m->Text = text;
    m->EmojiPath = emojiPath;
    _neighbours->SetCoveredEmoji(handle, true);
    m->BubbleUi = engine::Ref<ActorTextBubble>(OpenBubbleUI(*m));
}

// Ends the bubble at once, skipping the closing phase that UpdateBubbles times. Neither repeats
// nor a follow-up come after it, because only UpdateBubbles starts those.
void ActorBubbleManager::TryCloseActorBubble(ActorHandle handle) {
    ActorBubbleModel *m = ModelOf(handle);
    if (!m || !_neighbours->IsValid(handle) || !m->IsBubbling)
        return;
    _neighbours->SetCoveredEmoji(handle, false);
    CloseBubbleUI(*m);
    m->Info = nullptr;
    m->IsBubbling = false;
}

// Lets a source withdraw its own bubble without ending one from another source that has replaced
// it in the meantime.
void ActorBubbleManager::TryCloseActorBubble(ActorHandle handle, ActorBubbleTriggerType type) {
    ActorBubbleModel *m = ModelOf(handle);
    if (m && m->IsBubbling && m->CurrentTriggerType == type)
        TryCloseActorBubble(handle);
}

// Ends the bubbles but keeps the models with their demand timers, and leaves queued follow-ups
// waiting.
void ActorBubbleManager::CloseAllBubbles() {
    for (std::size_t i = _models.size(); i-- > 0;) {
        ActorBubbleModel &m = *_models[i];
        if (m.IsBubbling && _neighbours->IsValid(m.Handle))
            TryCloseActorBubble(m.Handle);
    }
}

ActorTextBubble *ActorBubbleManager::OpenBubbleUI(ActorBubbleModel &model) {
    auto *ui = UIManager::Instance();
    if (!ui)
        return nullptr;
    auto *view = dynamic_cast<ActorTextBubble *>(
        ui->OpenWorldUI(WorldUIId::ActorTextBubble, _neighbours->SceneTransform(model.Handle), true, true, {0, 0, 0}));
    if (!view)
        return nullptr;
    // If the canvas is not found, the view stays where OpenWorldUI put it.
    if (auto *canvas = engine::world().find(TextBubbleCanvasPath))
        view->transform().setParent(&canvas->transform(), false);
    if (model.IsUsingInfo && model.Info)
        view->Init(model.Handle, *model.Info, model.Scale);
    else
        view->Init(model.Handle, model.Text, model.EmojiPath, model.Scale);
    return view;
}

// Closes the view alone and leaves IsBubbling and the covered emoji as they are, which the pause
// between two repeats relies on. The reference is cleared first, so a second call finds nothing to
// close.
void ActorBubbleManager::CloseBubbleUI(ActorBubbleModel &model) {
    ActorTextBubble *view = model.BubbleUi.get();
    model.BubbleUi = {};
    if (!view)
        return;
    if (auto *ui = UIManager::Instance())
        ui->CloseWorldUI(view, true);
}

// --- Each frame.

void ActorBubbleManager::Update() {
    const auto &t = engine::time();
    Tick(t.deltaTime, t.unscaledTime);
}

void ActorBubbleManager::Tick(float deltaTime, double realTime) {
    if (!_followUps.empty())
        ShowDueFollowUps(realTime);
    UpdateBubbles(deltaTime, realTime);
    TryTriggerDemandBubble(deltaTime);
}

void ActorBubbleManager::ShowDueFollowUps(double realTime) {
    // Follow-ups whose real-time delay is over; each goes through every rule of a new request.
    for (std::size_t i = 0; i < _followUps.size();) {
        if (_followUps[i].At > realTime) {
            ++i;
            continue;
        }
        // Copied because the erase destroys the entry. The next one then slides into place i, so i
        // must not advance. The entry is gone before the request is judged: a follow-up turned
        // down by a stronger bubble is lost, not retried.
        const FollowUp f = _followUps[i];
        _followUps.erase(_followUps.begin() + static_cast<std::ptrdiff_t>(i));
        if (const ActorTextBubbleInfo *next = _neighbours->FindBubble(f.BubbleId))
            TryShowActorBubble(f.Handle, next, next->ShowTime, f.Type, 1, {}, {});
        else
            engine::logError("文字气泡ID不存在: " + f.BubbleId);
    }
}

[[gnu::always_inline]] inline void ActorBubbleManager::UpdateBubbles(float deltaTime, double realTime) {
    // Runs from the back because RemoveModel shifts the later models down by one, and those have
    // been visited already.
    for (std::size_t i = _models.size(); i-- > 0;) {
        ActorBubbleModel &m = *_models[i];
        if (!_neighbours->IsValid(m.Handle)) {
            // TryCloseActorBubble would return early on the invalid handle and leave the view
            // open, so the view is closed directly.
            CloseBubbleUI(m); // its actor is gone
            RemoveModel(i);
            continue;
        }
        if (!m.IsBubbling)
            continue;
        // During the pause the view is closed but IsBubbling stays true, so a weaker request is
        // still refused.
        if (m.IsWaitingForNextBubble) {
            m.WaitingTimeCount -= deltaTime;
            if (m.WaitingTimeCount <= 0) {
                m.IsWaitingForNextBubble = false;
                // Repeats take their time from the row, while the first showing used the showTime
                // of the request.
                m.ShowTime = m.Info ? m.Info->ShowTime : 0;
                m.CloseTime = CloseDuration;
                m.IsClosing = false;
                m.BubbleUi = engine::Ref<ActorTextBubble>(OpenBubbleUI(m));
            }
            continue;
        }
        m.ShowTime -= deltaTime;
        if (m.ShowTime > 0)
            continue;
        // Closing time starts to count in the same frame in which the show time runs out. With
        // frames of 0.1 seconds and a CloseDuration of 0.2, the animation starts in that frame and
        // the bubble ends in the next; a frame of 0.2 or more does both at once.
        m.CloseTime -= deltaTime;
        if (!m.IsClosing) {
            m.IsClosing = true;
            if (auto *view = m.BubbleUi.get())
                view->StartCloseAnimation();
        }
        if (m.CloseTime > 0)
            continue;
        // BubblingIndex counts finished repeats from 0. With PlayTimes 3 the test holds for 0 and
        // 1 and fails for 2, so the bubble shows three times; with 1 or less it shows once.
        if (m.IsUsingInfo && m.Info && m.BubblingIndex + 1 < m.Info->PlayTimes) {
            ++m.BubblingIndex;
            m.IsWaitingForNextBubble = true;
            m.WaitingTimeCount = static_cast<float>(m.Info->PlayTimesInterval);
            CloseBubbleUI(m);
            continue;
        }
        // Must come before the close, which sets Info to null. The follow-up keeps the trigger
        // type of this bubble, and so its rank.
        if (m.IsUsingInfo && m.Info && m.Info->NextBubbleId && !m.Info->NextBubbleId->empty())
            _followUps.push_back({m.Handle, *m.Info->NextBubbleId, m.CurrentTriggerType, realTime + FollowUpDelay});
        TryCloseActorBubble(m.Handle);
    }
}

const cfg::Hearthold::ActorTextRandomWeight *ActorBubbleManager::GetRandomTextInfo(DemandTexts list) {
    return GetTextInfo(list, [this](int total) { return _neighbours->RandomInt(0, total); });
}

[[gnu::always_inline]] inline void ActorBubbleManager::TryTriggerDemandBubble(float deltaTime) {
    // Asked every frame: the id is made a string once.
    static const std::string demandGuide = TenantDemandGuide;
    // Until this guide is completed the demand timers do not run at all, so no checks pile up for
    // later.
    if (!_neighbours->IsGuideCompleted(demandGuide))
        return;
    for (std::size_t i = 0; i < _models.size(); ++i) {
        ActorBubbleModel &m = *_models[i];
        const auto tenant = _neighbours->TenantOf(m.Handle);
        if (!tenant || !tenant->IsSigned)
            continue;
        m.TenantDemandTimeCount -= deltaTime;
        if (m.TenantDemandTimeCount > 0)
            continue;
        // Looked up only when a check is due: most frames none is.
        const auto &config = ActorBubbleConfig::Current();
        // Set again before the conditions below are tested, so a tenant held back by one of them
        // waits a whole new interval instead of being tested every frame.
        m.TenantDemandTimeCount =
            _neighbours->RandomFloat(config.DemandBubbleIntervalMin, config.DemandBubbleIntervalMax);
        using Node = ActorBubbleNeighbours::RunningNode;
        const Node node = _neighbours->CurrentNode(m.Handle);
        if (_neighbours->IsTenantSpawning(m.Handle) || node == Node::None || node == Node::MovePoint ||
            silencesDemands(tenant->RoomStatus) || !tenant->HasDevZone || !tenant->InRoomFocusBox)
            continue;
        TryDemand(m, *tenant); // a tenant with nothing to ask is passed over; the others still count
    }
}

// Picks a kind of demand by weight, then an unmet requirement of that kind, and asks for a bubble
// with its text. True means that the request was made; TryShowActorBubble may still have refused
// it.
bool ActorBubbleManager::TryDemand(ActorBubbleModel &m, const ActorBubbleNeighbours::Tenant &tenant) {
    std::vector<TenantDemandCandidate> candidates;
    if (!tenant.AllRoomMet)
        candidates.push_back(_neighbours->DemandWeights(TenantDemandType::Room));
    if (!tenant.AllServiceMet)
        candidates.push_back(_neighbours->DemandWeights(TenantDemandType::Service));
    if (_neighbours->IsPetUnlock() && !tenant.HasPet)
        candidates.push_back(_neighbours->DemandWeights(TenantDemandType::Pet));
    if (candidates.empty())
        return false;
    // The roll falls into one of the stretches formed by the weights, with negative ones counted
    // as 0. For weights 50, 30 and 20 the total is 100; a roll of 60 is not below 50 but is below
    // 80, so the second is chosen. A weight of 0 adds no stretch.
    int total = 0;
    for (const auto &c : candidates)
        total += std::max(0, c.Weight);
    const int r = _neighbours->RandomInt(0, total);
    // The first candidate stands if no running sum exceeds the roll, as with a total of 0 and a
    // roll of 0.
    TenantDemandCandidate chosen = candidates.front();
    int running = 0;
    for (const auto &c : candidates) {
        running += std::max(0, c.Weight);
        if (running > r) {
            chosen = c;
            break;
        }
    }
    // The requirements are walked round from where the last walk stopped, up to the first unmet one.
    auto walk = [&m](const auto &list) -> int {
        const int n = static_cast<int>(list.size());
        // Rooms and services share this one index. After a long room list it can lie beyond a
        // shorter service list, and the walk then starts at 0.
        if (m.TenantDemandIndex >= n)
            m.TenantDemandIndex = 0;
        for (int visited = 0; visited < n; ++visited) {
            const int at = m.TenantDemandIndex;
            // Moved on before the test, so the next walk begins behind the requirement returned
            // now. In a list of 4 with only the first unmet, a start at 3 passes 3, wraps to 0,
            // returns 0 and leaves the index at 1.
            m.TenantDemandIndex = (m.TenantDemandIndex + 1) % std::max(1, n);
            if (!list[static_cast<std::size_t>(at)].Met)
                return at;
        }
        // Reached when the list is empty or holds nothing unmet, which the separate AllRoomMet and
        // AllServiceMet flags do not rule out.
        return -1;
    };
    // Service and pet demands keep this icon; a room demand replaces it with the one of its text.
    std::string text, icon = "表情2.png";
    switch (chosen.Type) {
    case TenantDemandType::Room: {
        const int at = walk(tenant.Rooms);
        if (at < 0)
            return false;
        const auto &req = tenant.Rooms[static_cast<std::size_t>(at)];
        const DemandTexts texts = _neighbours->FacilityDemandTexts(req.Category);
        // The first entry is checked here because it is the fallback when the weighted draw gives
        // none.
        if (texts.empty() || !texts.front()) {
            engine::logError("ActorBubbleManager: no demand texts for the facility category " +
                             std::to_string(static_cast<int>(req.Category)));
            return false;
        }
        const cfg::Hearthold::ActorTextRandomWeight *entry = GetRandomTextInfo(texts);
        if (!entry)
            entry = texts.front().get();
        text = fill(_neighbours->Text(entry->Idt), "{0}", highlight(_neighbours->Text(req.LevelNameIdt)));
        icon = entry->Image;
        break;
    }
    case TenantDemandType::Service: {
        const int at = walk(tenant.Services);
        if (at < 0)
            return false;
        const auto &req = tenant.Services[static_cast<std::size_t>(at)];
        // The inner call fills in the level, the outer one the zone name. The slots are found by
        // name, so a translation may put them in either order.
        text = fill(fill(_neighbours->Text("Need_Bubble_General_06"), "{0}", highlight(std::to_string(req.ReqLevel))),
                    "{1}", highlight(_neighbours->Text(req.ZoneNameIdt)));
        break;
    }
    case TenantDemandType::Pet:
        text = _neighbours->Text("Need_Bubble_General_07");
        break;
    }
    // Without a row the model uses the text and icon given here, shows once and has no follow-up.
    TryShowActorBubble(m.Handle, nullptr, ActorBubbleConfig::Current().DemandBubbleShowTime,
                       ActorBubbleTriggerType::DemandTrigger, 1, text, icon);
    return true;
}

} // namespace AppLogic
