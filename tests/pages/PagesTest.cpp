// What a player reads on the game's busiest pages, each read from the frame as the check reads it: authored
// button faces, labels that read on them, headers below the top bar, counters apart, tappable buttons, rows
// and buttons apart, texts from the localisation table, icons with art of their own.
#include "PageCheck.h"

#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/phone/PhoneChatManager.h"
#include "cfg/Tables.h"
#include "cfg/TbPhoneChatDialogueData.h"
#include "cfg/TbPhoneChatNPCData.h"
#include "cfg/rows/PhoneChatDialogueData.h"
#include "cfg/rows/PhoneChatNPCData.h"
#include "game/phone/PhoneChatKinds.h"
#include "game/ui/framework/UIPage.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/testing/BuildPaths.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace pages {
namespace {

using engine::Rect;
using engine::render::DrawItem;

// Half a unit of shared extent is forgiven on each axis, so rects that only touch, or meet through
// rounding, count as apart. With a ending at x 100, b starting at 99.6 shares 0.4 and is clear;
// starting at 99 it shares 1 and overlaps, provided the y ranges share more than 0.5 too.
bool overlap(const Rect &a, const Rect &b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > 0.5f &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > 0.5f;
}

// Throws instead of returning null, so a missing item fails the test with its path and callers can
// chain straight into the result. Callers pass the tail of a path, unlike findPath, which they
// give the whole path from UIRoot.
const DrawItem &drawn(Game &game, std::string_view path) {
    const DrawItem *item = game.frame().find(path);
    if (!item)
        throw std::runtime_error("nothing drawn at " + std::string(path));
    return *item;
}

// Filters by plain substring and keeps the report's order. Returning the texts and not a count
// lets a comparison with an empty vector print the offending problems.
std::vector<std::string> problemsAbout(const PageReport &report, std::string_view what) {
    std::vector<std::string> out;
    for (const auto &p : report.problems)
        if (p.find(what) != std::string::npos)
            out.push_back(p);
    return out;
}

// Brings the page up by its entry in the setups table, or by a plain open when it has none, and
// returns the check's report. The game is left on that page, so a test can go on reading the frame
// afterwards.
PageReport opened(Game &game, UIPageId id) {
    CheckOptions options;
    // Taken before the setup runs, so that lines logged while the page is being reached fall
    // inside the range handed to the check.
    options.logFrom = game.harness().log().lines().size();
    if (const PageSetup *setup = setupFor(id))
        (*setup)(game);
    else
        game.open(id);
    game.step(2);
    return checkPage(game, id, options);
}

// The hit at the centre of the object at the path: that object or one of its children.
bool tappable(const std::string &path) {
    engine::GameObject *g = engine::ui::findPath(path);
    if (!g)
        return false;
    engine::RaycastResult hit = engine::EventSystem::current().raycast(engine::ui::screenCenter(*g));
    // Climbs from the hit object towards the root, so a label deep inside a button still counts as
    // the button, while a cover from another branch does not. A miss starts at null, skips the
    // loop and gives false.
    for (const engine::Transform *t = hit ? &hit.gameObject->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == g)
            return true;
    return false;
}

// Ends in a slash, so tab names are appended directly.
const std::string kOperate = "UIRoot/Normal Layer/DevZoneOperatePage/页面主内容/DevZoneOperateMainType/";

TEST(Pages, ButtonsDrawTheirAuthoredFacesAndHitAreasStayClear) {
    Game game;
    game.step(2);
    // The main page already stands open after the launch, so it is read without opened(). The
    // comparison is exact on all four channels: a tint laid over the authored colour fails it.
    EXPECT_EQ(drawn(game, "MainPage/bg/左/TaskEntry").color, (engine::Color{0.95f, 0.78f, 0.35f, 1}));
    opened(game, UIPageId::DevZoneOperatePage);
    // The backdrop that closes the page on a tap beside it is authored nearly clear and stays so.
    EXPECT_LT(drawn(game, "DevZoneOperatePage/btnBgClose").color.a, 0.05f);
}

TEST(Pages, LabelsOnButtonsReadOnTheirFaces) {
    for (UIPageId id : {UIPageId::DevZoneOperatePage, UIPageId::DevZoneBuildPage, UIPageId::OfflineEarningsPage,
                        UIPageId::MainPage, UIPageId::TopInfoPage}) {
        // A new game for each page keeps the money, level and pop-ups of one setup from reaching
        // the next.
        Game game;
        PageReport report = opened(game, id);
        EXPECT_EQ(problemsAbout(report, "contrast"), std::vector<std::string>{}) << UIPageIdName(id);
    }
    Game game;
    opened(game, UIPageId::DevZoneOperatePage);
    const DrawItem &cost = drawn(game, "BtnUpgrade/@_rectUpgradeCostLayer/TextSelectedTargetCostValue");
    const DrawItem &face = drawn(game, "SelectedTargetInfoUnit/BtnUpgrade");
    // Compares the first glyph's own colour with the face behind it. The at(0) throws when the
    // cost has no glyphs, so an empty label cannot pass.
    EXPECT_GE(contrastRatio(cost.text.glyphs.at(0).color, face.color), 3);
}

// Screen y grows upwards, so a header lies below the bar when its top edge does not pass the bar's
// bottom edge. With the bar's bottom at 1000, a header top of 1000.4 passes and 1001 fails.
TEST(Pages, HeadersOfNormalPagesLieBelowTheTopBar) {
    const std::vector<std::pair<UIPageId, std::vector<const char *>>> headers{
        {UIPageId::DevZoneOperatePage,
         {"TitleUnit/TextTitleName", "TitleUnit/TextDevZoneLevel", "TitleUnit/TextProgressStr",
          "TitleUnit/@_rectStarLevel/PlayerLevelStarCell0/Bg"}},
        {UIPageId::DevZoneBuildPage,
         {"页面主内容/tmpDevZoneName", "页面主内容/tmpDevZoneLevel", "页面主内容/btnClose"}},
        {UIPageId::BuildQueuePage, {"BuildQueuePage/页面主内容/TitleBand/Title", "BuildQueuePage/页面主内容/btnClose"}},
    };
    for (const auto &[id, paths] : headers) {
        Game game;
        // Copied before the page opens, because opening it steps the game on to new frames.
        const Rect bar = drawn(game, "TopInfoPage/Frame").rect;
        opened(game, id);
        for (const char *path : paths)
            EXPECT_LE(drawn(game, path).rect.yMax(), bar.y + 0.5f) << UIPageIdName(id) << " " << path;
    }
}

TEST(Pages, TheClockAndTheCashCounterStandApartAndTheNumberInsideItsBar) {
    Game game;
    game.step(2);
    const Rect clock = drawn(game, "TopInfoPage/Rank/Clock/@timeText").rect;
    const Rect cash = drawn(game, "ResourceBar_Cash/Num/Value").rect;
    EXPECT_FALSE(overlap(clock, cash));
    // The bar's extent comes from its transform, not from a drawn item, so it is the laid-out area
    // that must hold the number.
    const Rect bar = engine::ui::screenRect(
        *engine::ui::findPath("UIRoot/Top Layer/TopInfoPage/InfoArea_right/FirstLine/ResourceBar_Cash")
             ->rectTransform());
    // Only the horizontal extent is held inside the bar, and without the half unit that overlap()
    // forgives.
    EXPECT_GE(cash.x, bar.x);
    EXPECT_LE(cash.xMax(), bar.xMax());
    EXPECT_FALSE(overlap(cash, drawn(game, "ResourceBar_Cash/Icon").rect));
    EXPECT_FALSE(overlap(cash, drawn(game, "ResourceBar_Cash/addBtn").rect));
}

TEST(Pages, TheOperatePagesRoomTabHasItsButtonsTappableAndNoTenantPanels) {
    Game game;
    opened(game, UIPageId::DevZoneOperatePage);
    EXPECT_TRUE(tappable("UIRoot/Normal Layer/DevZoneOperatePage/页面主内容/DevZoneOperateMainType/@_rectRoomTab/"
                         "MainInfoUnit/BottomUnit/SelectedTargetInfoUnit/BtnUpgrade"));
    for (int i : {0, 1, 2})
        EXPECT_TRUE(tappable(kOperate + "@_rectRoomTab/MainInfoUnit/SimObjectGrid/devZoneCellRoot/Cells/SimObjectCell" +
                             std::to_string(i)))
            << i;
    // The tenant's room and service requirements belong to the Tenant tab, hidden with it.
    const auto *roomReq = engine::ui::findPath(kOperate + "TenantTab/@_rectHaveTenantRoot/DevZoneOperateRoomReq");
    // The panel has to exist before its being hidden means anything: a renamed path stops the test
    // here and does not pass as hidden.
    ASSERT_NE(roomReq, nullptr);
    // This is also false when just a parent is switched off, which is how a hidden tab hides its
    // panels.
    EXPECT_FALSE(roomReq->activeInHierarchy());
    for (const auto *item : game.frame().items())
        EXPECT_EQ(item->path.find("DevZoneOperateServiceReqNew"), std::string::npos) << item->path;
}

TEST(Pages, BuildQueueRowsStackDownTheList) {
    Game game;
    opened(game, UIPageId::BuildQueuePage);
    std::vector<Rect> rows;
    const auto *list = engine::ui::findPath("UIRoot/Normal Layer/BuildQueuePage/页面主内容/Rows");
    ASSERT_NE(list, nullptr);
    // Inactive children are left out, so the rects compared are those of rows in use, in child
    // order.
    for (const engine::Transform *row : list->transform().children())
        if (row->gameObject().activeInHierarchy())
            rows.push_back(engine::ui::screenRect(*row->gameObject().rectTransform()));
    // Stops the test before the two rows are indexed below.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_FALSE(overlap(rows[0], rows[1]));
    EXPECT_GT(rows[0].y, rows[1].y); // the first row on top
}

TEST(Pages, TheOfflineEarningsButtonsStandApart) {
    Game game;
    opened(game, UIPageId::OfflineEarningsPage);
    const Rect diamond = drawn(game, "页面主内容/@_btnDiamond").rect;
    const Rect ad = drawn(game, "页面主内容/AdBtn").rect;
    // Drawing apart and being tappable are checked separately, since an invisible object lying
    // over a button could take its taps without showing in the rects.
    EXPECT_FALSE(overlap(diamond, ad));
    EXPECT_TRUE(tappable("UIRoot/Normal Layer/OfflineEarningsPage/页面主内容/@_btnDiamond"));
    EXPECT_TRUE(tappable("UIRoot/Normal Layer/OfflineEarningsPage/页面主内容/AdBtn"));
}

TEST(Pages, TheHelpPageShowsItsTextsFromTheLocalisationTable) {
    Game game;
    PageReport report = opened(game, UIPageId::GameHelpPage);
    EXPECT_EQ(problemsAbout(report, "shows nothing"), std::vector<std::string>{});
    // Only the title is pinned to its wording; the entry's texts need just be non-empty, so they
    // can be reworded freely.
    EXPECT_EQ(drawn(game, "GameHelpPage/MainLayer/Title").text.text, "Manager's guide");
    EXPECT_FALSE(drawn(game, "HelpEntry1/Title").text.text.empty());
    EXPECT_FALSE(drawn(game, "HelpEntry1/Desc").text.text.empty());
    EXPECT_FALSE(drawn(game, "HelpEntry1/@_btnReward/Label").text.text.empty());
}

// Every template file of the sample content, parsed.
std::vector<nlohmann::json> templates() {
    std::vector<nlohmann::json> out;
    for (const auto &e :
         std::filesystem::recursive_directory_iterator(std::string(HH_SOURCE_DIR) + "/content/packages")) {
        if (e.path().extension() != ".json")
            continue;
        std::ifstream in(e.path());
        // With exceptions off, a malformed file gives a discarded value, which is not an object,
        // so the check below skips it and the scan goes on.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object())
            out.push_back(std::move(doc));
    }
    return out;
}

// Visits the parent before its children and passes scalars too, so a callback must check the type
// itself. For {"a": [1, 2]} it is called four times: the object, the array, 1 and 2. Iterating an
// object yields its values, not its keys.
void walk(const nlohmann::json &node, const std::function<void(const nlohmann::json &)> &fn) {
    fn(node);
    if (node.is_object() || node.is_array())
        for (const auto &child : node)
            walk(child, fn);
}

TEST(Pages, EveryKeyATemplateBindsHasItsRow) {
    std::ifstream in(std::string(HH_SOURCE_DIR) + "/content/tables/TbLocalization.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Parsing starts at the first bracket, so whatever text stands before the array is ignored.
    nlohmann::json rows = nlohmann::json::parse(text.substr(text.find('[')));
    std::set<std::string> keys;
    for (const auto &r : rows)
        keys.insert(r["Id"].get<std::string>());
    // Counts the bindings met, so the test cannot pass merely because no template was found or
    // none binds a key.
    int bound = 0;
    for (const auto &doc : templates())
        walk(doc, [&](const nlohmann::json &n) {
            // The order matters: value() throws on anything but an object, so the type is tested
            // first, and "fields" must be known to exist before it is indexed on a const node.
            if (!n.is_object() || n.value("type", "") != "LocalizationTMP" || !n.contains("fields"))
                return;
            ++bound;
            const std::string idt = n["fields"].value("IDT", "");
            EXPECT_TRUE(keys.count(idt)) << "no row for \"" << idt << "\"";
        });
    EXPECT_GT(bound, 0);
    // These two keys are looked up by name, whether or not a template binds them.
    for (const char *key : {"Room_NoTenant", "Service_NoTenant"})
        EXPECT_TRUE(keys.count(key)) << key;
}

TEST(Pages, EverySpriteTheContentNamesHasArt) {
    // Every texture of the sample content carries its image: a flat colour is left for sprites it lacks.
    for (const auto &doc : templates()) {
        if (doc.value("format", "") == "engine.texture/1") {
            EXPECT_TRUE(doc.contains("pixels") && doc["pixels"].is_object()) << doc.value("guid", "");
        }
    }
    // The currency icons the pages look up, under every name a currency row gives them.
    Game game;
    // Marks the log before the lookups, so that the scan at the end judges only the lines they
    // add.
    const std::size_t before = game.harness().log().lines().size();
    for (const char *address : {"UI/Icons/Currency/cash", "UI/Icons/Currency/diamond", "UI/Icons/Currency/cash_reward",
                                "UI/Icons/Currency/diamond_reward", "UI/Icons/Currency/cash_few",
                                "UI/Icons/Currency/diamond_few", "UI/Icons/Currency/expcard_few", "Currency/1"}) {
        auto sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address);
        // Asserts, not expectations, because the following lines dereference the sprite and its
        // texture.
        ASSERT_TRUE(sprite.get()) << address;
        ASSERT_TRUE(sprite->texture) << address;
        EXPECT_FALSE(sprite->texture->pixels.data.empty()) << address;
    }
    auto lines = game.harness().log().lines();
    // A lookup can return a usable sprite and still log a failure, so the log is searched for the
    // failure text as well.
    for (std::size_t i = before; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].text.find("资产查找失败"), std::string::npos) << lines[i].text;
}

// Every picture a phone chat row names is drawn, under the chat's image folder.
TEST(PhoneChatModel, EveryPictureTheChatRowsNameHasArt) {
    Game game;
    std::vector<std::string> paths;
    const auto &tables = cfg::TableManager::Tables();
    for (const auto &npc : tables.TbPhoneChatNPCData().DataList())
        paths.push_back(npc->IconPath.str());
    for (const auto &d : tables.TbPhoneChatDialogueData().DataList()) {
        // Three content kinds carry a picture, each in its own class; a cast to the wrong one
        // gives null, and content of another kind adds no path.
        for (const auto &c : d->ContentData)
            if (const auto *image = dynamic_cast<const cfg::Hearthold::PhoneChatContent_Image *>(c.get()))
                paths.push_back(image->ImagePath.str());
            else if (const auto *sticker = dynamic_cast<const cfg::Hearthold::PhoneChatContent_Emoji *>(c.get()))
                paths.push_back(sticker->ImagePath.str());
            else if (const auto *own = dynamic_cast<const cfg::Hearthold::PhoneChatContent_PlayerEmoji *>(c.get()))
                paths.push_back(own->ImagePath.str());
        for (const auto &o : d->OptionData)
            paths.push_back(o->ImagePath.str());
    }
    // An empty list would let the loop below pass without checking a single picture.
    ASSERT_FALSE(paths.empty());
    for (const auto &path : paths) {
        // The base and the row's path are joined as they are, with no separator added between
        // them.
        const std::string address = std::string(AppLogic::PhoneChat::PhoneChatManager::PathBase) + path;
        auto sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address);
        // An expectation lets one run report every missing picture, and the null test comes first
        // so that the texture is not read through an empty handle.
        EXPECT_TRUE(sprite.get() && sprite->texture) << address;
    }
}

} // namespace
} // namespace pages
