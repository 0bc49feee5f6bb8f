/*
 * Carries out tutorial steps that hand out rewards, steer the camera and switch game features.
 * Most nodes are thin: they pass their configured fields to the service object from
 * ctx.NodeServices(), which does the actual work. Nodes that act on a particular page first ask
 * PageOpen and do nothing if it is closed; they do not wait for it. FollowVehicle is the one
 * coroutine here and brackets its wait with starting and stopping the camera follow.
 * RegisterFeatureNodes lists the enums and node types by name for the registry.
 */
#include "game/tutorial/nodes/FeatureNodes.h"

#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/nodes/GraphGameItem.h"
#include "game/tutorial/nodes/NodePages.h"
#include "game/tutorial/nodes/TutorialNodeServices.h"

#include "cfg/rows/GameItemTenantExp.h"
#include "engine/core/Log.h"

namespace AppLogic {

using engine::data::Describe;
using Nerith::Framework::Coroutine;
using cfg::Hearthold::GameCurrencyType;
using Nerith::LightWeightUI::UIPageId;

void TutorialCurrencyNum::describe(Describe<TutorialCurrencyNum>& d) {
    d.field("Type", &TutorialCurrencyNum::Type).field("Num", &TutorialCurrencyNum::Num);
}

// Grants everything first and shows it afterwards: currencies, then items, then one reward page
// covering both. The lists for that page are built alongside the grants, so it shows what was
// handed to the services.
void GetRewardNode::Run(TutorialManager& ctx) {
    auto& s = ctx.NodeServices();
    std::vector<TutorialNodeServices::ShownCurrency> shown;
    for (const auto& c : GameCurrencyList) {
        s.AddCurrency(c.Type, c.Num);
        shown.push_back({c.Type, c.Num});
        // Just Cash and Diamond are reported with the source label; other currencies are added and
        // shown without a report.
        if (c.Type == GameCurrencyType::Cash)
            s.OnCashGet(kSource, c.Num);
        else if (c.Type == GameCurrencyType::Diamond)
            s.OnGemGet(kSource, c.Num);
    }
    std::vector<std::shared_ptr<const cfg::Hearthold::GameItem>> items;
    std::vector<TenantExpProcess> tenantExp;
    for (const auto& item : GameItemList) {
        if (!item) continue;   // a kind the file named wrongly was warned about when it was read
        // AddItem both grants the item and returns its experience steps, so it must be called
        // exactly once per item, even where the steps are not used.
        auto steps = s.AddItem(*item);
        items.push_back(item);
        // Steps are kept for tenant-experience items alone and appended in list order. If two such
        // items return 2 and 3 steps, tenantExp ends up with 5, the first item's steps leading.
        if (dynamic_cast<const cfg::Hearthold::GameItemTenantExp*>(item.get()))
            tenantExp.insert(tenantExp.end(), steps.begin(), steps.end());
    }
    // Called once after both loops, also when both lists are empty.
    s.OpenMultiRewards(shown, items, tenantExp);
}

void GetRewardNode::describe(Describe<GetRewardNode>& d) {
    d.base<TutorialOutputNode>()
        .field("GameCurrencyList", &GetRewardNode::GameCurrencyList)
        .field("GameItemList", &GetRewardNode::GameItemList);
}

// Keeps the camera on the first vehicle for as long as it exists and moves. A vehicle already
// standing still skips the loop, so the follow lasts for the single yield after it.
Coroutine FollowVehicle::AsyncRun(TutorialManager& ctx) {
    auto* s = &ctx.NodeServices();
    // Looked up afresh on each run, replacing any id left from an earlier one.
    TargetVehicle = s->FirstVehicle();
    if (!TargetVehicle) {
        // With no vehicle the step ends here before the follow is started, so there is no follow
        // to stop.
        engine::log(engine::LogLevel::Error, "跟随车辆节点：目标车辆为空！");
        co_return;
    }
    const int car = *TargetVehicle;
    // The origin is the starting value if the vehicle has no position yet.
    glm::vec3 last = s->VehiclePosition(car).value_or(glm::vec3(0));
    // The callback owns its copies of the service pointer, id and last position, and is mutable so
    // it can update that position. If the vehicle disappears, it goes on returning the last known
    // spot, so the camera target does not jump to the origin.
    ctx.StartCameraFollow(camFollowConfig, [s, car, last]() mutable {
        if (auto p = s->VehiclePosition(car)) last = *p;
        return last;
    });
    while (s->VehiclePosition(car) && s->IsVehicleMoving(car)) co_yield nullptr;
    // Gives the follow one more step after the vehicle stops or vanishes, before it is switched
    // off.
    co_yield nullptr;
    ctx.StopCameraFollow();
}

void FollowVehicle::describe(Describe<FollowVehicle>& d) {
    d.base<TutorialOutputNode>().field("camFollowConfig", &FollowVehicle::camFollowConfig);
}

void OpenStoryNode::Run(TutorialManager& ctx) { ctx.NodeServices().OpenStory(_storyId); }

void OpenStoryNode::describe(Describe<OpenStoryNode>& d) {
    d.base<TutorialOutputNode>().field("_storyId", &OpenStoryNode::_storyId);
}

// The icon crosses to the services as a plain number, PigBank as 2 for example, so the enum values
// are part of that contract and must not be renumbered.
void OpenSystemUnlockPageNode::Run(TutorialManager& ctx) {
    ctx.NodeServices().OpenSystemUnlockPage(static_cast<int>(_systemUnlockIconType));
}

void OpenSystemUnlockPageNode::describe(Describe<OpenSystemUnlockPageNode>& d) {
    d.base<TutorialOutputNode>().field("_systemUnlockIconType", &OpenSystemUnlockPageNode::_systemUnlockIconType);
}

void MainPageShowEntryStateNode::Run(TutorialManager& ctx) {
    if (!PageOpen(ctx, UIPageId::MainPage)) return;
    auto& s = ctx.NodeServices();
    // Each mode reads its own field: AllSet applies AllShowState and ignores ShowEntryType, while
    // OnlyOneSet does the opposite. Despite its name, OnlyOneSet accepts a list of entries.
    if (ControlType == ControlShowType::AllSet) {
        s.MainPageSetAllEntries(AllShowState);
    } else if (ControlType == ControlShowType::OnlyOneSet) {
        std::vector<int> entries;
        // Entries are passed by enum value, not by position: a list of Pet and Map becomes 6 and
        // 7. An empty list is passed on as empty.
        for (auto e : ShowEntryType) entries.push_back(static_cast<int>(e));
        s.MainPageOnlyShow(entries);
    }
}

void MainPageShowEntryStateNode::describe(Describe<MainPageShowEntryStateNode>& d) {
    d.base<TutorialOutputNode>()
        .field("ControlType", &MainPageShowEntryStateNode::ControlType)
        .field("ShowEntryType", &MainPageShowEntryStateNode::ShowEntryType)
        .field("AllShowState", &MainPageShowEntryStateNode::AllShowState);
}

void LevelSystemBtnControlNode::Run(TutorialManager& ctx) {
    // The flag is passed as it stands, so one node type both shows and hides the button; with the
    // page closed the request is dropped, not remembered.
    if (PageOpen(ctx, UIPageId::LevelSystemPage)) ctx.NodeServices().LevelMapHomeButton(IsShow);
}

void LevelSystemBtnControlNode::describe(Describe<LevelSystemBtnControlNode>& d) {
    d.base<TutorialOutputNode>().field("IsShow", &LevelSystemBtnControlNode::IsShow);
}

void SetLevelSystemPageDragableNode::Run(TutorialManager& ctx) {
    // Same rule as the home button: it takes effect only while the level page is open, so a graph
    // has to open that page first.
    if (PageOpen(ctx, UIPageId::LevelSystemPage)) ctx.NodeServices().LevelMapDragable(isDragable);
}

void SetLevelSystemPageDragableNode::describe(Describe<SetLevelSystemPageDragableNode>& d) {
    d.base<TutorialOutputNode>().field("isDragable", &SetLevelSystemPageDragableNode::isDragable);
}

void StartLevelUnlockPriceOffNode::Run(TutorialManager& ctx) { ctx.NodeServices().StartLevelUnlockPriceOff(); }

void StartLevelUnlockPriceOffNode::describe(Describe<StartLevelUnlockPriceOffNode>& d) { d.base<TutorialOutputNode>(); }

void SetInvestmentBuildProductionMultipleNode::Run(TutorialManager& ctx) {
    // The multiple goes through unchanged, with no clamping at this point; a later node carrying 1
    // passes the field's default value again.
    ctx.NodeServices().SetInvestmentProductionMultiple(ProductionMultiple);
}

void SetInvestmentBuildProductionMultipleNode::describe(Describe<SetInvestmentBuildProductionMultipleNode>& d) {
    d.base<TutorialOutputNode>().field("ProductionMultiple", &SetInvestmentBuildProductionMultipleNode::ProductionMultiple);
}

void SpawnBattlePassStarNode::Run(TutorialManager& ctx) { ctx.NodeServices().SpawnBattlePassStar(DevZoneId); }

void SpawnBattlePassStarNode::describe(Describe<SpawnBattlePassStarNode>& d) {
    d.base<TutorialOutputNode>().field("DevZoneId", &SpawnBattlePassStarNode::DevZoneId);
}

void ShowDevZoneOperatePageWeakGuidance::Run(TutorialManager& ctx) {
    // The hint needs the operate page to be open already; otherwise the step completes without
    // showing it.
    if (PageOpen(ctx, UIPageId::DevZoneOperatePage)) ctx.NodeServices().ShowDevZoneOperateWeakGuidance();
}

void ShowDevZoneOperatePageWeakGuidance::describe(Describe<ShowDevZoneOperatePageWeakGuidance>& d) {
    d.base<TutorialOutputNode>();
}

void SetExclamationMarkNode::Run(TutorialManager& ctx) { ctx.NodeServices().SetExclamationMark(_isOpen); }

void SetExclamationMarkNode::describe(Describe<SetExclamationMarkNode>& d) {
    d.base<TutorialOutputNode>().field("_isOpen", &SetExclamationMarkNode::_isOpen);
}

void SetHideManagerActorNode::Run(TutorialManager& ctx) {
    auto& s = ctx.NodeServices();
    // The manager's actor is fetched at the moment of the call, not cached in the node, and
    // hideActor false goes through the same path to show it again.
    s.SetHideSceneProxy(s.ManagerActor(), hideActor);
}

void SetHideManagerActorNode::describe(Describe<SetHideManagerActorNode>& d) {
    d.base<TutorialOutputNode>().field("hideActor", &SetHideManagerActorNode::hideActor);
}

// The secretary has a service call of its own, so no actor is looked up here as is done for the
// manager.
void SetHideSecretaryActorNode::Run(TutorialManager& ctx) { ctx.NodeServices().SetSecretaryHidden(hideActor); }

void SetHideSecretaryActorNode::describe(Describe<SetHideSecretaryActorNode>& d) {
    d.base<TutorialOutputNode>().field("hideActor", &SetHideSecretaryActorNode::hideActor);
}

void RegisterFeatureNodes(engine::data::TypeRegistry& r) {
    using Icon = OpenSystemUnlockPageNode::SystemUnlockIconType;
    // Lists every enumerator of the icon type; one added to the header needs its name added here
    // before data can refer to it.
    r.addEnum<Icon>({{"Task", Icon::Task}, {"Turntable", Icon::Turntable}, {"PigBank", Icon::PigBank},
                     {"Phone", Icon::Phone}, {"Pet", Icon::Pet}, {"OnlineReward", Icon::OnlineReward},
                     {"MonthSign", Icon::MonthSign}, {"IAAChallenge", Icon::IAAChallenge},
                     {"RerorazWose", Icon::RerorazWose}, {"CardCollection", Icon::CardCollection}});
    using Control = MainPageShowEntryStateNode::ControlShowType;
    r.addEnum<Control>({{"AllSet", Control::AllSet}, {"OnlyOneSet", Control::OnlyOneSet}});
    using E = MainPageShowEntryStateNode::TutorialMainPageShowEntryType;
    // The names cover all the enumerators, while the numbers behind them have gaps, so pair each
    // name with its enumerator and never count positions.
    r.addEnum<E>({{"DoubleIncome", E::DoubleIncome}, {"Shop", E::Shop}, {"BattlePass", E::BattlePass},
                  {"GrowthFund", E::GrowthFund}, {"Task", E::Task}, {"Pet", E::Pet}, {"Map", E::Map},
                  {"Phone", E::Phone}, {"AdExtraCash", E::AdExtraCash}, {"AdExtraExp", E::AdExtraExp},
                  {"AdOffLine", E::AdOffLine}, {"AdPetGacha", E::AdPetGacha}, {"ToDoList", E::ToDoList},
                  {"LuckDrop", E::LuckDrop}, {"RerorazWose", E::RerorazWose}, {"IAAChallenge", E::IAAChallenge},
                  {"PigBank", E::PigBank}, {"TowerEvent", E::TowerEvent}, {"ActiveGroup", E::ActiveGroup},
                  {"ActivePackage", E::ActivePackage}});
    // The string is the type name a graph uses to ask for the node. A new node class needs its own
    // line here, and a changed string no longer matches graphs already written.
    r.add<GetRewardNode>("GetRewardNode");
    r.add<FollowVehicle>("FollowVehicle");
    r.add<OpenStoryNode>("OpenStoryNode");
    r.add<OpenSystemUnlockPageNode>("OpenSystemUnlockPageNode");
    r.add<MainPageShowEntryStateNode>("MainPageShowEntryStateNode");
    r.add<LevelSystemBtnControlNode>("LevelSystemBtnControlNode");
    r.add<SetLevelSystemPageDragableNode>("SetLevelSystemPageDragableNode");
    r.add<StartLevelUnlockPriceOffNode>("StartLevelUnlockPriceOffNode");
    r.add<SetInvestmentBuildProductionMultipleNode>("SetInvestmentBuildProductionMultipleNode");
    r.add<SpawnBattlePassStarNode>("SpawnBattlePassStarNode");
    r.add<ShowDevZoneOperatePageWeakGuidance>("ShowDevZoneOperatePageWeakGuidance");
    r.add<SetExclamationMarkNode>("SetExclamationMarkNode");
    r.add<SetHideManagerActorNode>("SetHideManagerActorNode");
    r.add<SetHideSecretaryActorNode>("SetHideSecretaryActorNode");
}

} // namespace AppLogic
