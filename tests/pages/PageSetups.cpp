// The least state each page needs to show its content, as a player would reach it. A page not listed opens
// through the UI state machine as it is.
#include "PageCheck.h"

#include "game/app/App.h"
#include "game/app/LivePetPages.h"
#include "game/pet/PetManager.h"
#include "game/pet/pages/PetGachaPages.h"
#include "game/sim/SimManager.h"
#include "game/app/UIStateMachine.h"
#include "game/account/AccountManager.h"
#include "game/features/CardAlbumPages.h"
#include "cfg/Enums.h"
#include "game/management/ManagementPages.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessagePages.h"
#include "game/platform/settings/AccountSelectPage.h"
#include "game/record/GameRecord.h"
#include "cfg/rows/GameItemTenant.h"
#include "engine/scene/Transform.h"
#include "cfg/Tables.h"
#include "cfg/TbLuckDropRewardPoolConfig.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "game/config/TableManager.h"
#include "game/liveops/LuckDropManager.h"
#include "game/liveops/LuckDropPage.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/shop/PigBankManager.h"
#include "game/tenant/book/TenantStoryPages.h"
#include "game/ui/framework/UIPage.h"

#include <map>
#include <memory>

namespace pages {
namespace {

PageSetup lines(std::string text, UIPageId id) {
    return [text = std::move(text), id](Game &game) {
        game.script(text);
        game.stepUntil([&] { return game.isOpen(id); }, 300);
        game.step(60);
    };
}

// A base pack held (the tower's first floor pays one), the album opened from the phone's entry, then the lines.
void albumWithPack(Game &game, const std::string &then) {
    if (auto *account = AppLogic::AccountManager::Instance())
        account->AddCurrency(cfg::Hearthold::GameCurrencyType::CardPackBase, std::int32_t{1});
    game.step(5);
    AppLogic::OpenCardAlbum();
    game.step(60);
    if (!then.empty())
        game.script(then);
    game.step(30);
}

// The world map as the main page's map button opens it, after its cloud transition.
const std::string kMap = "close-popups\ntap MapEntry\nwait 3\n";

// Level 102 bought and entered, then the map's home road.
const std::string kHome = "level unlock-area 102\nlevel buy 102\nlevel enter 102\nwait 3\n" + kMap + "tap _btnHome\nwait 3\n";

// Two rooms built take a new game to level 4, where the phone and its first chat open; then the phone
// button, the chat app and the first NPC.
const std::string kPhone = "close-popups\nsim build 1006\nwait 40\nsim build 1002\nwait 40\nclose-popups\ntap PhoneEntry\nwait 1\n";
const std::string kChats = kPhone + "tap @mPhoneChatEntry\nwait 1\n";

// The first NPC's conversation: its lines, the first reply chosen and sent, its gift card claimed.
const std::string kChatClaimed = kChats + "tap _mainButton\nwait 3\ntap _playerOptionBtn\nwait 0.5\ntap _option1Btn\n"
                                          "tap _optionSelectBtn\nwait 2\ntap _mainBtn\nwait 3\n";

// The task page from the main page's entry once the level's tasks have opened; its first task waits for its
// claim, whose double reward opens the double-reward page.
const std::string kTasks = "close-popups\nwait 3\ntap TaskEntry\nframes 30\n";

// The star page from the star sign over the office; then level 101's first star earned (a tenant signed, the
// power room built, the three tasks claimed, the upgrade's reward page closed) and its daily reward page.
const std::string kStarPage = "close-popups\ntap-scene ApartmentStarLevelEntry3D\nframes 30\n";
const std::string kStarDaily =
    "close-popups\ntenant-post\nwait 4\nlease sign 1001\nframes 30\nsim build 1006\nwait 40\nclose-popups\n" +
    kStarPage +
    "star claim-task 101 0\nstar claim-task 101 1\nstar claim-task 101 2\n"
    "tap UIRoot/Popup Layer/ApartmentStarLevelPage/MainLayer/TaskLayer/_rectUpgradeStarLayer/btnUpgradeStar\nwait 1\n"
    "tap UIRoot/Popup Layer/SingleRewardDialogPage/MainLayer/@BtnClose\nwait 9\n" + kStarPage +
    "tap UIRoot/Popup Layer/ApartmentStarLevelPage/MainLayer/LevelInfoLayer/btnDailyReward\nwait 2\n";

// Posts a free listing and signs its first tenant into room 1001.
const std::string kSign = "tenant-post\nwait 4\nlease sign 1001\nframes 30\n";

// Two rooms built and two facilities upgraded take a new game to the pets' level 4; a tenant in room 1001 and
// one pet drawn from the ad pod; then the main page's pet entry opens the hand-book and its cell the pet's page.
const std::string kPets = "close-popups\nsim build 1006\nwait 40\nsim build 1005\nwait 40\nsim upgrade 10061\n"
                          "sim upgrade 10052\nclose-popups\n" + kSign + "key escape\nframes 30\npet draw ad\n"
                          "wait 6\ntap _nextBtn\nwait 2\ntap UIRoot/Popup Layer/PetGachaResultPage/_btnClose\n"
                          "frames 30\nclose-popups\n";
// The same level without the draw; the main page's draw button opens the ad-pod pop-up.
const std::string kPetLevel = "close-popups\nsim build 1006\nwait 40\nsim build 1005\nwait 40\nsim upgrade 10061\n"
                              "sim upgrade 10052\nwait 2\nclose-popups\nkey escape\nframes 30\n";
const std::string kPodPopup = kPetLevel + "tap AdPetGacha\nwait 1\n";
const std::string kPetBook = kPets + "tap PetEntry\nframes 30\n";
const std::string kPetPage = kPetBook + "tap _btnMain\nframes 30\n";

// A page a feature raises through the message service.
PageSetup raised(UIPageId id, std::function<void()> raise, int frames = 60) {
    return [id, raise = std::move(raise), frames](Game &game) {
        raise();
        game.stepUntil([&] { return game.isOpen(id); }, 120);
        game.step(frames);
    };
}

// Tenant 9 (a rent buff in three levels) in a tooltip page at the middle of the screen.
void showTenantTip(Game &game, UIPageId id) {
    auto *page = dynamic_cast<AppLogic::IItemsTipsPage *>(game.open(id));
    auto *ui = dynamic_cast<Nerith::LightWeightUI::UIPage *>(page);
    if (!page || !ui) return;
    cfg::Hearthold::GameItemTenant tenant;
    tenant.TenantId = 9;
    page->SetData(tenant, ui->transform().position());
    game.step(30);
}

// Another account's cloud copy, as a login opens the choice page for it: its level, diamonds and cash
// beside the local save's.
void chooseBetweenSaves(Game &game) {
    using namespace Nerith::Framework::RecordHelper;
    GameRecord cloud;
    cloud.AccountSystemRecord.GlobalPlayerLevelCache = 12;
    cloud.AccountSystemRecord.AccountCurrencyRecord.Int32CurrencyRecord.emplace();
    cloud.AccountSystemRecord.AccountCurrencyRecord.Int32CurrencyRecord->insert_or_assign(2, 340);
    CurrencyRecord level;
    level.Int64CurrencyRecord.emplace();
    level.Int64CurrencyRecord->insert_or_assign(1, 98765);
    cloud.AccountSystemRecord.SimLevelCurrencyRecord.emplace();
    cloud.AccountSystemRecord.SimLevelCurrencyRecord->insert_or_assign(101, level);
    if (auto *page = dynamic_cast<AppLogic::AccountSelectPage *>(game.open(UIPageId::AccountSelectPage)))
        page->SetData(std::make_shared<GameRecord>(cloud), {}, {});
    game.step(60);
}

// A three-star box whose second tap gains a star, both spins played out.
void boxAfterItGainedStars(Game &game) {
    using cfg::Hearthold::LuckDropType;
    AppLogic::LuckDropProcessData box;
    box.LuckDropType = LuckDropType::ThreeStarBox;
    box.LuckDropTotalClickNums = 5;
    box.LuckDropClickList = {{LuckDropType::ThreeStarBox, 1, 0.5f}, {LuckDropType::FourStarBox, 2, 0.5f},
                             {LuckDropType::FiveStarBox, 5, 0.5f}};
    for (int id : {1, 2, 4})
        box.LuckDropRewardData.push_back(cfg::TableManager::Tables().TbLuckDropRewardPoolConfig().GetOrDefault(id));
    box.GachaResults.resize(box.LuckDropRewardData.size());
    game.script("close-popups\n");
    AppLogic::GameMessageManager::OpenLuckDropPage(box);
    game.step(5);
    auto *page = dynamic_cast<AppLogic::LuckDropPage *>(game.page(UIPageId::LuckDropPage));
    if (!page)
        return;
    page->OnClickRoll();
    game.step(90);
    page->OnClickRoll();
    game.step(150);
}

PageSetup settled(UIPageId id, int frames) {
    return [id, frames](Game &game) {
        game.open(id);
        game.step(frames);
    };
}

const std::map<UIPageId, PageSetup> &setups() {
    // Open from the end of the launch on: nothing to do but look.
    const PageSetup asLaunched = [](Game &game) { game.step(60); };
    static const std::map<UIPageId, PageSetup> table{
        {UIPageId::MainPage, asLaunched},
        // At player level 3, with the online-time and the sign-in buttons both shown.
        {UIPageId::TopInfoPage,
         lines("close-popups\nsim build 1006\nwait 35\nsim upgrade 10061\nwait 5\nclose-popups\n", UIPageId::TopInfoPage)},
        {UIPageId::DevZoneOperatePage, lines("sim select 1001\n", UIPageId::DevZoneOperatePage)},
        // At player level 3 on login day 7: the first week reached and the second week's tab open.
        {UIPageId::MonthSignInPage,
         [](Game &game) {
             game.script("close-popups\nsim build 1006\nwait 35\nsim upgrade 10061\nwait 5\nclose-popups\n");
             auto *signIn = AppLogic::MonthSignInManager::Instance();
             signIn->PlayerLoginDay_Debug = 6;
             signIn->ResetOnDayPass();
             game.open(UIPageId::MonthSignInPage);
             game.step(30);
         }},
        // Bought: day 1 waits for its claim, the later days are locked.
        {UIPageId::NoviceThreeDaySignInPage,
         [](Game &game) {
             game.script("close-popups\n");
             AppLogic::NoviceThreeDaySignInManager::Instance()->UnlockPurchaseReward();
             game.open(UIPageId::NoviceThreeDaySignInPage);
             game.step(30);
         }},
        {UIPageId::NovicePetThreeDaySignInPage,
         [](Game &game) {
             game.script("close-popups\n");
             AppLogic::NovicePetThreeDaySignInManager::Instance()->UnlockPurchaseReward();
             game.open(UIPageId::NovicePetThreeDaySignInPage);
             game.step(30);
         }},
        // The ladder at 75 s of play: the first reward waits for its claim, the second's bar fills.
        {UIPageId::OnlineTimeRewardPage,
         lines("close-popups\nwait 75\ntap @_btnOnlineTimeReward\n", UIPageId::OnlineTimeRewardPage)},
        // The steps fade in one after another.
        {UIPageId::ExpCardHelpPage, settled(UIPageId::ExpCardHelpPage, 240)},
        {UIPageId::PlayerLevelHelpPage, settled(UIPageId::PlayerLevelHelpPage, 240)},
        {UIPageId::WealthRankHelpPage, settled(UIPageId::WealthRankHelpPage, 240)},
        {UIPageId::TowerEventHelpPage, settled(UIPageId::TowerEventHelpPage, 240)},
        {UIPageId::CardCollectionHelpPage, settled(UIPageId::CardCollectionHelpPage, 240)},
        // The album as its phone entry opens it with a held base pack: the theme, the first sub-theme, the
        // pack opened from the shop and its show played out.
        {UIPageId::CardCollectionThemePage, [](Game &game) { albumWithPack(game, ""); }},
        {UIPageId::CardCollectionSubThemePage, [](Game &game) { albumWithPack(game, "tap _btnCardPack\nframes 30\ntap UIRoot/Normal Layer/CardCollectionCardPackPage2/MainLayer/CellRoot/Pack1/_btnOpen\nwait 8\ntap UIRoot/Popup Layer/CardCollectionResultPage/ResultLayer/_btnClose\nframes 60\nkey escape\nframes 60\ntap SubTheme11\nframes 60\n"); }},
        {UIPageId::CardCollectionResultPage, [](Game &game) { albumWithPack(game, "tap _btnCardPack\nframes 30\ntap UIRoot/Normal Layer/CardCollectionCardPackPage2/MainLayer/CellRoot/Pack1/_btnOpen\nwait 8\n"); }},
        // It closes itself once its opening clip has played: looked at while the clip runs.
        {UIPageId::CardCollectionResultTutorialPage,
         [](Game &) { NxGame::GameApp::UIStateMachine::OpenPage(UIPageId::CardCollectionResultTutorialPage, true); }},
        // Two rewarded ads' units held down on the build button: floor 1 cleaned and waiting for its claim.
        {UIPageId::TowerEventPage, lines("ad ExtraCash\nframes 300\nad ExtraCash\ntap TowerEventEntry\nframes 30\n"
                                         "hold BuildBtn 1\nframes 90\n",
                                         UIPageId::TowerEventPage)},
        // The ladder as the phone's entry opens it.
        {UIPageId::WealthRankPage, lines("wealth page\nframes 30\n", UIPageId::WealthRankPage)},
        // Its help opens over it the first time: closed as a player would.
        {UIPageId::TenantExpOperatePage,
         [](Game &game) {
             game.open(UIPageId::TenantExpOperatePage);
             game.stepUntil([&] { return game.isOpen(UIPageId::ExpCardHelpPage); }, 60);
             game.step(240);
             game.script("tap UIRoot/Popup Layer/ExpCardHelpPage/Main/_btnClose\n");
             game.step(60);
         }},
        {UIPageId::DevZoneBuildPage, lines("buildpage 1008\n", UIPageId::DevZoneBuildPage)},
        // The starter pack, as its card opens it.
        {UIPageId::GoodsItemPopCommomPage,
         [](Game &game) {
             if (auto *pop = dynamic_cast<AppLogic::IGoodsItemPopPage *>(game.open(UIPageId::GoodsItemPopCommomPage)))
                 pop->SetModelId(3, true);
             game.step(60);
         }},
        // An open bank holding enough to buy, its help page seen: the price button and the claimable row show.
        {UIPageId::PigBankPage,
         [](Game &game) {
             auto *bank = AppLogic::PigBankManager::Instance();
             bank->UnlockPigBankSystem();
             bank->AddGems(60);
             bank->IsBigBankHelpPageShowAlready = true;
             game.open(UIPageId::PigBankPage);
             game.step(60);
         }},
        // Once every panel has faded in.
        {UIPageId::PigBankHelpPage,
         [](Game &game) {
             game.open(UIPageId::PigBankHelpPage);
             game.step(150);
         }},
        // A tenant with a buff, as a tap on its reward entry shows it at the screen's centre.
        {UIPageId::ItemsTipsPage, [](Game &game) { showTenantTip(game, UIPageId::ItemsTipsPage); }},
        {UIPageId::TenantBuffPage, [](Game &game) { showTenantTip(game, UIPageId::TenantBuffPage); }},
        // The free activation taken: the countdown, the filled bar and the lit badge show.
        {UIPageId::DoubleIncomePage, lines("double income ad\nframes 60\n", UIPageId::DoubleIncomePage)},
        // The panel on its Build tab, where the header and the zone cells show.
        {UIPageId::GameManagerPage,
         lines("tap IncomeInfoButton\nwait 1\ntap @_tabBuildTab\nwait 1\n", UIPageId::GameManagerPage)},
        // Whoever opens the apartment pop-up gives it its level.
        {UIPageId::IncomeStatisticsApartmentPopPage,
         [](Game &game) {
             game.open(UIPageId::IncomeStatisticsPage);
             game.step(30);
             if (auto *page = dynamic_cast<AppLogic::UI::IncomeStatisticsApartmentPopPage *>(
                     NxGame::GameApp::UIStateMachine::OpenPage(UIPageId::IncomeStatisticsApartmentPopPage, false)))
                 page->UpdateUI(101);
             game.step(60);
         }},
        // A tenant signed into room 1001 first, as the listing signs one.
        {UIPageId::TenantUnSignPage, lines(kSign + "lease unsign 1001\n", UIPageId::TenantUnSignPage)},
        {UIPageId::TenantRenewContractPage, lines(kSign + "lease renew 1001\n", UIPageId::TenantRenewContractPage)},
        {UIPageId::TenantRenewContractConfirmPage,
         lines(kSign + "lease renew 1001\nframes 30\ntap btnExtend\n", UIPageId::TenantRenewContractConfirmPage)},
        // The first story, as the tutorial tells it: the top bar hides while it plays.
        {UIPageId::TenantStoryPage,
         [](Game &game) {
             auto *page = dynamic_cast<AppLogic::TenantStoryPage *>(game.open(UIPageId::TenantStoryPage));
             if (page)
                 page->SetData(1);
             game.step(60);
         }},
        {UIPageId::AccountSelectPage, chooseBetweenSaves},
        // The message pages with something to say.
        {UIPageId::MessageDialogPage, raised(UIPageId::MessageDialogPage,
                                             [] {
                                                 AppLogic::IMessageDialogPage::Info info;
                                                 info.Title = "Power cut";
                                                 info.Content =
                                                     "The generator needs a repair before the lights come on.";
                                                 info.ConfirmText = "Repair";
                                                 info.CancelText = "Later";
                                                 info.IsShowCancel = true;
                                                 AppLogic::GameMessageManager::OpenMessageDialogPage(info);
                                             })},
        {UIPageId::OperationPopPage, raised(UIPageId::OperationPopPage,
                                            [] {
                                                AppLogic::GameMessageManager::OpenOperationPage(
                                                    "Finish the build now for 20 diamonds?", "Finish now", {});
                                            })},
        {UIPageId::WarningPopPage, raised(UIPageId::WarningPopPage,
                                          [] {
                                              AppLogic::GameMessageManager::OpenWarningPage(
                                                  "No connection", "The game could not reach the server.",
                                                  std::function<void()>{}, std::function<void()>{});
                                          })},
        // Toasts stay about a second: looked at while they show.
        {UIPageId::AccomplishedToastPage, raised(
                                              UIPageId::AccomplishedToastPage,
                                              [] {
                                                  AppLogic::IAccomplishedToastView::Info info;
                                                  info.Title = "Room built";
                                                  info.Description = "Room 1A is ready for a tenant.";
                                                  AppLogic::GameMessageManager::AddAccomplishedToast(info);
                                              },
                                              20)},
        {UIPageId::HintToastPage, raised(
                                      UIPageId::HintToastPage,
                                      [] {
                                          AppLogic::IHintToastView::Info info;
                                          info.Description = "Not enough cash";
                                          AppLogic::GameMessageManager::AddHintToast(info);
                                      },
                                      20)},
        {UIPageId::QuickCashPage,
         raised(UIPageId::QuickCashPage, [] { AppLogic::GameMessageManager::OpenQuickCashPage(5000); })},
        {UIPageId::QuickDiamondPage,
         raised(UIPageId::QuickDiamondPage, [] { AppLogic::GameMessageManager::OpenQuickDiamondPage(100); })},
        {UIPageId::QuickContractPage,
         raised(UIPageId::QuickContractPage, [] { AppLogic::GameMessageManager::OpenQuickContractPage(10); })},
        {UIPageId::IPonePage, lines(kPhone, UIPageId::IPonePage)},
        {UIPageId::PhoneChatPage, lines(kChats, UIPageId::PhoneChatPage)},
        // Three lines, the choice made, the reply sent and the gift card after it claimed.
        {UIPageId::PhoneChatDetailPage, lines(kChatClaimed, UIPageId::PhoneChatDetailPage)},
        {UIPageId::InfoTipsPage, lines("info-tip Rent\n", UIPageId::InfoTipsPage)},
        {UIPageId::CommonPopAdPage, lines("pop-ad Bonus\n", UIPageId::CommonPopAdPage)},
        {UIPageId::SingleRewardDialogPage, lines("reward Cash 1500\n", UIPageId::SingleRewardDialogPage)},
        {UIPageId::RewardsDialogPage, lines("rewards Cash 1500 Diamond 5\n", UIPageId::RewardsDialogPage)},
        {UIPageId::TenantExpIncreasePreviewNoTenantPage,
         lines("tenant-exp-preview 30\n", UIPageId::TenantExpIncreasePreviewNoTenantPage)},
        {UIPageId::TenantExpIncreasePreviewPage,
         lines(kSign + "tenant-exp-preview 30\n", UIPageId::TenantExpIncreasePreviewPage)},
        // Two zones building at once fill the queue: the next build opens the queue page.
        {UIPageId::LevelSystemPage, lines(kMap, UIPageId::LevelSystemPage)},
        // 102's area freed, then its level button: the pop-up offers the level for cash.
        {UIPageId::LevelUnlockPopPage, lines(kMap + "tap unlockButton_102\nwait 2\ntap _unlockButton_102\nwait 1\n",
                                             UIPageId::LevelUnlockPopPage)},
        // Level 101's cafe: unbuilt, then built with the start cash, then its skins.
        {UIPageId::InvestmentBuildBuildPage, lines(kMap + "tap @_btnBubble\nwait 1\n", UIPageId::InvestmentBuildBuildPage)},
        {UIPageId::InvestmentBuildInfoPage,
         lines(kMap + "tap @_btnBubble\nwait 1\ntap @_btnBuild\nwait 1\n", UIPageId::InvestmentBuildInfoPage)},
        {UIPageId::InvestmentBuildSelectSkinPage,
         lines(kMap + "tap @_btnBubble\nwait 1\ntap @_btnBuild\nwait 1\ntap @_btnChangeSkin\nwait 1\n",
               UIPageId::InvestmentBuildSelectSkinPage)},
        // The home from the map, once level 102 was entered; its garage, built; the dealership for its spot.
        {UIPageId::HomePage, lines(kHome, UIPageId::HomePage)},
        {UIPageId::HomeOperatePage, lines(kHome + "tap-scene HomeDevZone_3\nwait 1\n", UIPageId::HomeOperatePage)},
        {UIPageId::HomeCarPage, lines(kHome + "tap-scene HomeDevZone_3\nwait 1\ntap @_btnBuild\nwait 1\ntap @_btnPark\nwait 2\n",
                                      UIPageId::HomeCarPage)},
        {UIPageId::TaskPage, lines(kTasks, UIPageId::TaskPage)},
        {UIPageId::ApartmentStarLevelPage, lines(kStarPage, UIPageId::ApartmentStarLevelPage)},
        {UIPageId::ApartmentStarDailyRewardPage, lines(kStarDaily, UIPageId::ApartmentStarDailyRewardPage)},
        {UIPageId::ApartmentStarDailyRewardTipPage,
         lines(kStarDaily + "tap UIRoot/Popup Layer/ApartmentStarDailyRewardPage/MainLayer/_btnTip\n",
               UIPageId::ApartmentStarDailyRewardTipPage)},
        {UIPageId::ToDoListPage, lines("close-popups\nwait 2\ntap ToDoListEntry\n", UIPageId::ToDoListPage)},
        {UIPageId::DoubleTaskRewardPage,
         lines(kTasks + "tap UIRoot/Popup Layer/TaskPage/AnimateRoot/MainLayer/TaskButton0/Action/ClaimBtn\n",
               UIPageId::DoubleTaskRewardPage)},
        {UIPageId::PetHandbookPage, lines(kPetBook, UIPageId::PetHandbookPage)},
        {UIPageId::PetSelectPage,
         lines(kPets + "sim select 1001\nframes 30\ntap _petMainBtn\nframes 30\n", UIPageId::PetSelectPage)},
        {UIPageId::PetDetailPage, lines(kPetPage, UIPageId::PetDetailPage)},
        {UIPageId::PetRenamePage, lines(kPetPage + "tap @_btnCustomName\n", UIPageId::PetRenamePage)},
        {UIPageId::PetWikiPage, lines(kPetPage + "tap @_btnPetInfoButton\n", UIPageId::PetWikiPage)},
        // Its panels fade in one after another.
        {UIPageId::PetHelpPage, lines(kPetBook + "tap _btnHelp\nwait 2\n", UIPageId::PetHelpPage)},
        // A new pet cannot pay its first level-up: the shortfall is priced in diamonds.
        {UIPageId::PetCantUpdatePage, lines(kPetPage + "tap @_btnUpgrade\n", UIPageId::PetCantUpdatePage)},
        // Room 1001 with its tenant and the drawn pet, as the no-pet protest's sign button opens it.
        {UIPageId::PetDevZonePage,
         [](Game &game) {
             game.script(kPets + "pet sign 1001\n");
             NxGame::GameApp::OpenPetDevZonePageFor(1001);
             game.step(60);
         }},
        // The card the sign show holds up, as the show opens it.
        {UIPageId::PetSignSealPage,
         [](Game &game) {
             game.script(kPets + "pet sign 1001\n");
             NxGame::GameApp::OpenPetSignSealPage(1001);
             game.step(30);
         }},
        // Room 1001's signed pet falls sick, and the room's tenant protests without one, as the sim starts them.
        {UIPageId::DevZonePetSickPage,
         [](Game &game) {
             game.script(kPets + "pet sign 1001\n");
             auto *sim = NxGame::GameApp::App::Instance()->SimManager();
             sim->ApplyPetSickTrouble(*sim->GetDevZoneModelById(1001));
             NxGame::GameApp::OpenPetPageForZone(UIPageId::DevZonePetSickPage, 1001);
             game.step(60);
         }},
        {UIPageId::DevZoneNoPetProtestPage,
         [](Game &game) {
             game.script(kPets);
             auto *sim = NxGame::GameApp::App::Instance()->SimManager();
             sim->ApplyNoPetProtestTrouble(*sim->GetDevZoneModelById(1001));
             NxGame::GameApp::OpenPetPageForZone(UIPageId::DevZoneNoPetProtestPage, 1001);
             game.step(60);
         }},
        // The ad pod's show stands on the new pet; after next the cards are laid out.
        {UIPageId::PetGachaResultPage,
         lines(kPodPopup + "tap _adGachaBtn\nwait 6\ntap _nextBtn\nwait 2\n", UIPageId::PetGachaResultPage)},
        {UIPageId::PetGachaPopPage, lines(kPodPopup, UIPageId::PetGachaPopPage)},
        {UIPageId::PetGachaInfoPage, lines(kPodPopup + "tap _adGachaInfoBtn\nwait 1\n", UIPageId::PetGachaInfoPage)},
        {UIPageId::PetGachaPetDetailInfoPage,
         lines(kPodPopup + "tap _adGachaInfoBtn\nwait 1\ntap _btnPetInfo\nwait 1\n", UIPageId::PetGachaPetDetailInfoPage)},
        // No flow opens the coin page but a repeat opening short of coins: the page opens as that button does.
        {UIPageId::PetGachaLackCoinPage,
         [](Game &game) {
             game.script(kPetLevel);
             auto *pets = NxGame::GameApp::App::Instance()->PetManager();
             auto *page = dynamic_cast<AppLogic::Pet::PetGachaLackCoinPage *>(
                 NxGame::GameApp::UIStateMachine::OpenPage(UIPageId::PetGachaLackCoinPage, true));
             if (page && pets->Config().NormalGachaInfo)
                 page->SetData(*pets->Config().NormalGachaInfo, true);
             game.step(60);
         }},
        {UIPageId::BuildQueuePage,
         lines("sim build 1006\nwait 65\nsim build 1008\nsim build 1005\nsim build 1004\n", UIPageId::BuildQueuePage)},
        // A three-star box whose second tap gains a star, its spin played out: four stars laid out anew.
        {UIPageId::LuckDropPage, boxAfterItGainedStars},
        {UIPageId::LuckDropPopPage, lines("close-popups\nluckdrop pop\n", UIPageId::LuckDropPopPage)},
        // The first goal claimed, its reward page closed: the claimed cell and the goals still open.
        {UIPageId::FirstDayChallengePage,
         [](Game &game) {
             game.open(UIPageId::FirstDayChallengePage);
             game.script("wait 2\ntap UIRoot/Normal Layer/FirstDayChallengePage/MainLayer/@_transCellRoot/"
                         "FirstDayChallengeCell_1/@_btnClaim\nwait 2\n");
             if (game.isOpen(UIPageId::SingleRewardDialogPage))
                 game.script("tap UIRoot/Popup Layer/SingleRewardDialogPage/MainLayer/@BtnClose\nwait 2\n");
             game.step(60);
         }},
        // The boxes' odds, as the pop-up's info button opens them.
        {UIPageId::ShopLuckDropRewardPreviewNewPage,
         lines("close-popups\nluckdrop pop\nwait 1\ntap @_adGachaInfoBtn\nwait 1\n",
               UIPageId::ShopLuckDropRewardPreviewNewPage)},
        // The grid scrolled to its top: the first box's heading and rewards.
        {UIPageId::ShopLuckDropRewardPreviewPage,
         [](Game &game) {
             game.open(UIPageId::ShopLuckDropRewardPreviewPage);
             game.step(30);
         }},
    };
    return table;
}

} // namespace

bool shownInLaunch(UIPageId id) {
    return id == UIPageId::AppLaunchPage;
}

const PageSetup *setupFor(UIPageId id) {
    auto it = setups().find(id);
    return it == setups().end() ? nullptr : &it->second;
}

} // namespace pages
