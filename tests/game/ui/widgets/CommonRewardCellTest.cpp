/*
 * Checks how a reward cell draws currencies and items and which tip a press opens. The fixture
 * builds the cell's hierarchy by node name and replaces its static services with small predictable
 * functions, so expected values can be worked out by hand. Tests pass a reward to SetData and
 * compare look(), a short text of the visible parts and the value, along with the sprite used. One
 * cell is drawn repeatedly, which also shows whether anything remains from an earlier reward.
 */
#include "WidgetFixture.h"

#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemNoAd.h"
#include "cfg/rows/GameItemPeripheryBuild.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "game/ui/widgets/CommonRewardCell.h"

#include <map>
#include <memory>

using namespace engine;
using AppLogic::CommonRewardCellServices;
using AppLogic::ShopItemType;
using Cell = AppLogic::CommonRewardCell;
namespace hh = cfg::Hearthold;

namespace widgettest {
namespace {

// The fixture shares its name with the class under test, so the tests refer to that class through
// the alias Cell.
struct CommonRewardCell : WidgetTest {
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
    Sprite authoredExp;
    Cell* cell = nullptr;
    GameObject* stars = nullptr;
    std::vector<std::string> tips;

    Sprite* sprite(const std::string& address, float w = 64, float h = 64) {
        // Creates a sprite on first request and returns the same one afterwards. It carries its
        // address as name, which lets tests compare sprites as text, and a size passed for a known
        // address has no effect.
        auto& s = sprites[address];
        if (!s) {
            s = std::make_unique<Sprite>();
            s->name = address;
            s->rect = {0, 0, w, h};
        }
        return s.get();
    }
    GameObject* at(GameObject* parent, const std::string& name, vec2 size = {100, 100}) { return box(name, parent, {0, 0}, size); }

    CommonRewardCell() {
        GameObject* root = box("Cell");
        // Kept inactive until the hierarchy and the component are complete, so that the cell does
        // not start up with parts missing.
        root->setActive(false);
        GameObject* bg = at(root, "BG");
        GameObject* mask = at(bg, "Mask");
        GameObject* portrait = at(mask, "@_imgAircraftIcon");
        portrait->addComponent<Image>();
        at(portrait, "@_imgAircraftType")->addComponent<Image>();
        GameObject* icon = at(bg, "@_imgIcon");
        icon->addComponent<Image>();
        at(icon, "@_textDynMin")->addComponent<Text>();
        // The experience image has a sprite of its own in the template, which the cell must bring
        // back after using the image for a building.
        at(bg, "@_imgTenantExp")->addComponent<Image>()->sprite = &authoredExp;
        GameObject* drop = at(bg, "@_imgLuckyDrop");
        drop->addComponent<Image>();
        stars = at(drop, "Stars");
        for (int i = 0; i < 5; ++i) at(stars, "Star" + std::to_string(i));
        at(bg, "@_textRewardValue")->addComponent<Text>();
        GameObject* pet = at(bg, "@_rectpet_IconRoot");
        at(pet, "@PetIcon")->addComponent<Image>();
        at(at(pet, "Image"), "@pet_name")->addComponent<Text>();
        GameObject* press = at(bg, "@_btnReward");
        press->addComponent<Image>();
        press->addComponent<Button>();
        cell = root->addComponent<Cell>();
        root->setActive(true);

        auto& s = Cell::Services();
        s = {};
        s.FindSprite = [this](const std::string& a) { return sprite(a); };
        s.GetText = [](const std::string& k) { return k == "Money_Time_Minute" ? std::string("min") : k; };
        // 30 minutes give 30 * 100000 = 3,000,000, shown as 3.00M.
        s.EvaluateDynamicCashByRealTime = [](float minutes) { return static_cast<std::int64_t>(minutes * 100000); };
        // Takes seconds: a reward of 5 minutes arrives as 300 and gives 600.
        s.GetActiveTenantTotalExpByAds = [](int seconds) { return static_cast<std::int64_t>(seconds) * 2; };
        s.GetPetModelById = [this](int id) -> std::optional<CommonRewardCellServices::PetLook> {
            // Pet 7 is the one known id; others return no look, which the test for unknown ids
            // relies on.
            if (id != 7) return std::nullopt;
            return CommonRewardCellServices::PetLook{sprite("pet7"), "Biscuit"};
        };
        s.OnClickItemDetail = [this](RectTransform*, ShopItemType t, std::shared_ptr<hh::GameItem> item,
                                     std::optional<hh::GameCurrencyNum> c) {
            // Records the kind, the currency amount or 0 when there is none, and whether an item
            // came along.
            tips.push_back((t == ShopItemType::Currency ? "currency " : "item ") + std::to_string(c ? c->Num : 0) +
                           (item ? " with item" : ""));
        };
    }
    // The services are static and capture this fixture, so they must not outlive it.
    ~CommonRewardCell() override { Cell::Services() = {}; }

    static std::shared_ptr<hh::CommonRewardInfo> currency(hh::GameCurrencyType t, std::int64_t n) {
        auto r = std::make_shared<hh::CommonRewardInfo>();
        r->GameCurrencyReward = hh::GameCurrencyNum(t, n);
        return r;
    }
    // Builds a reward holding just an item of type I; fill sets its fields and may be left out to
    // keep the defaults.
    template <class I> static std::shared_ptr<hh::CommonRewardInfo> item(std::function<void(I&)> fill = {}) {
        auto r = std::make_shared<hh::CommonRewardInfo>();
        auto i = std::make_shared<I>();
        if (fill) fill(*i);
        r->GameItemReward = i;
        return r;
    }
    // Which looks show, and the value.
    std::string look() {
        // Joins the names of the active parts with a plus sign and appends the value in brackets,
        // for example "icon [50]". With no part active the result begins with a space, as in "
        // []". It reads each part's own active flag, not that of its parents.
        std::string s;
        auto add = [&s](Component* c, const char* n) {
            if (c && c->gameObject().activeSelf()) s += std::string(s.empty() ? "" : "+") + n;
        };
        add(cell->_imgIcon(), "icon");
        add(cell->_imgAircraftIcon(), "portrait");
        add(cell->_imgTenantExp(), "exp");
        add(cell->_rectpet_IconRoot(), "pet");
        add(cell->_imgLuckyDrop(), "box");
        return s + " [" + cell->_textRewardValue()->text + "]";
    }
    static std::string spriteOf(Image* i) { return i->sprite ? i->sprite->name : "none"; }
};


TEST_F(CommonRewardCell, DrawsEachRewardKind) {
    struct Case {
        std::shared_ptr<hh::CommonRewardInfo> reward;
        std::string look;
        std::function<Image*(Cell&)> image;
        std::string sprite;
    };
    auto icon = [](Cell& c) { return c._imgIcon(); };
    auto exp = [](Cell& c) { return c._imgTenantExp(); };
    // Rows come in pairs where a rule has two sides: 999,999 is written out while 2,500,000
    // becomes 2.50M, and building 2017 has a sprite while 3000 has none. Tenant experience and
    // buildings share one image, so both read as exp and the sprite tells them apart.
    const std::vector<Case> table = {
        {currency(hh::GameCurrencyType::Diamond, 1234), "icon [1,234]", icon, Cell::kDiamondSprite},
        {currency(hh::GameCurrencyType::Cash, 2500000), "icon [2.50M]", icon, Cell::kCashSprite},
        {currency(hh::GameCurrencyType::Cash, 999999), "icon [999,999]", icon, Cell::kCashSprite},
        {item<hh::GameItemDynamicCash>([](auto& i) { i.RewardMinutes = 30; }), "icon [3.00M]", icon, Cell::kCashSprite},
        {item<hh::GameItemTenantExp>([](auto& i) { i.RewardMinutes = 5; }), "exp [600]", exp, "authored"},
        {item<hh::GameItemPeripheryBuild>([](auto& i) { i.ID = 2017; }), "exp []", exp,
         "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/咖啡店小.png"},
        {item<hh::GameItemPeripheryBuild>([](auto& i) { i.ID = 3000; }), "exp []", exp, "none"},
        {item<hh::GameItemLuckDrop>([](auto& i) { i.LuckDropType = hh::LuckDropType::ThreeStarBox; }), "box []",
         [](Cell& c) { return c._imgLuckyDrop(); }, Cell::kLuckDropSprite},
        {item<hh::GameItemPet>([](auto& i) { i.PetId = 7; }), "pet [1]", [](Cell& c) { return c.PetIcon(); }, "pet7"},
    };
    // The table expects this name, so it has to be set before the first drawing is compared.
    authoredExp.name = "authored";
    for (const Case& c : table) {
        cell->SetData(c.reward);
        SCOPED_TRACE(c.look);
        EXPECT_EQ(look(), c.look);
        EXPECT_EQ(spriteOf(c.image(*cell)), c.sprite);
    }
    cell->SetData(item<hh::GameItemDynamicCash>([](auto& i) { i.RewardMinutes = 7.5f; }));
    // The unit comes from the text service, and the number keeps its fraction only when it has
    // one: 7.5 against 30.
    EXPECT_EQ(cell->_textDynMin()->text, "7.5 min");
    cell->SetData(item<hh::GameItemDynamicCash>([](auto& i) { i.RewardMinutes = 30; }));
    EXPECT_EQ(cell->_textDynMin()->text, "30 min");
    cell->SetData(item<hh::GameItemLuckDrop>([](auto& i) { i.LuckDropType = hh::LuckDropType::ThreeStarBox; }));
    int starsShown = 0;
    // The template has five stars; summing the active flags counts those left on for a three-star
    // box.
    for (int i = 0; i < stars->transform().childCount(); ++i) starsShown += stars->transform().child(i)->gameObject().activeSelf();
    EXPECT_EQ(starsShown, 3);
}

TEST_F(CommonRewardCell, BothPartsShowOnlyTheCurrencyAndPressesOpenTheMatchingTip) {
    auto both = currency(hh::GameCurrencyType::Diamond, 50);
    // A reward with both parts is drawn as its currency, yet the item is still handed to the tip,
    // hence "with item" in the first entry.
    both->GameItemReward = std::make_shared<hh::GameItemPet>();
    cell->SetData(both);
    EXPECT_EQ(look(), "icon [50]");
    cell->_btnReward()->press();
    cell->SetData(item<hh::GameItemPeripheryBuild>([](auto& i) { i.ID = 1010; }));
    cell->_btnReward()->press();
    EXPECT_EQ(tips, (std::vector<std::string>{"currency 50 with item", "item 0 with item"}));
}

TEST_F(CommonRewardCell, EachDrawingStartsFromTheTemplatesLook) {
    RectTransform* iconRect = cell->_imgIcon()->rectTransform();
    // Changed before the first drawing, so this is the template size that later drawings must
    // return to.
    iconRect->sizeDelta = {80, 80};
    cell->SetData(currency(hh::GameCurrencyType::NormalPetCoin, 3));   // native size of the pet coin sprite
    EXPECT_NE(iconRect->sizeDelta, (vec2{80, 80}));
    // Puts a building sprite on the shared experience image, which sets up the last check of this
    // test.
    cell->SetData(item<hh::GameItemPeripheryBuild>([](auto& i) { i.ID = 2018; }));
    EXPECT_EQ(look(), "exp []") << "the value of the earlier reward is gone";
    cell->SetData(currency(hh::GameCurrencyType::Diamond, 9));
    EXPECT_EQ(iconRect->sizeDelta, (vec2{80, 80}));
    cell->SetData(item<hh::GameItemTenantExp>([](auto& i) { i.RewardMinutes = 1; }));
    EXPECT_EQ(cell->_imgTenantExp()->sprite.get(), &authoredExp) << "not the building sprite of an earlier drawing";
}

TEST_F(CommonRewardCell, UnknownIdsAndKindsShowNoIconAndSaySo) {
    cell->SetData(item<hh::GameItemPet>([](auto& i) { i.PetId = 404; }));
    // An unknown pet keeps its layout and value and loses just the picture, with one warning
    // logged.
    EXPECT_EQ(look(), "pet [1]");
    EXPECT_EQ(cell->PetIcon()->sprite.get(), nullptr);
    EXPECT_EQ(h.log().count(LogLevel::Warning), 1);
    cell->SetData(item<hh::GameItemTenant>([](auto& i) { i.TenantId = 404; }));
    EXPECT_EQ(look(), "portrait [1]");
    EXPECT_EQ(cell->_imgAircraftIcon()->sprite.get(), nullptr);
    cell->SetData(item<hh::GameItemNoAd>());
    // A kind the cell cannot draw leaves all five parts hidden and the value empty.
    EXPECT_EQ(look(), " []");
    // One error in total also proves that the two unknown ids above logged none, and it guards the
    // call to front below.
    ASSERT_EQ(h.log().count(LogLevel::Error), 1);
    EXPECT_EQ(h.log().texts(LogLevel::Error).front(), "未适配的物品图标，请联系程序");
}

} // namespace
} // namespace widgettest
