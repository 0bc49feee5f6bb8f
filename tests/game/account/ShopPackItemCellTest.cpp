// One pack entry per row on a cell built in code with every object a cell template may hold; the neighbours
// answer cash at 1,000 a minute, experience at 2 a second and two tenants, one with a gold buff.
#include "AccountFixture.h"

#include "cfg/rows/GameItemAssistant.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemNoAd.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "game/account/GoodsContainerNeighbours.h"
#include "game/account/ShopPackItemCell.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <memory>

namespace accounttest {
namespace {

using namespace AppLogic;
namespace H = cfg::Hearthold;
using H::GameCurrencyType;

// The answers are constants or a single multiplication, so the amounts and names expected by the
// tests below can be worked out by hand.
struct CellNeighbours final : IGoodsContainerNeighbours {
    std::vector<int> packTypes;
    bool IsInShopState() const override { return true; }
    // The product is taken in float and cut to a whole number: 5 minutes give 5,000, the figure
    // the dynamic cash row expects.
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override { return static_cast<std::int64_t>(minutes * 1000); }
    std::optional<std::vector<TenantExpProcess>> GetTenantExpPreview(int) override { return std::nullopt; }
    void ShowNoTenantTips() override {}
    // Takes seconds while the item holds minutes, so the cell has to convert first: 2 minutes are
    // 120 seconds and give 240. Passing the minutes straight on would show 4.
    std::int64_t GetActiveTenantTotalExpByAds(int seconds) const override { return seconds * 2; }
    bool IsEmployeeBuffBought(int) const override { return false; }
    void OnIntimacyBuy() override {}
    void OnCardPackget(const std::string &, int, int, int, int) override {}
    std::optional<PackTenant> GetPackTenant(int id) const override {
        if (id == 1) return PackTenant{"Mira", "photo/mira.png", true, 303}; // OfflineTime, a gold buff
        if (id == 2) return PackTenant{"Otto", "photo/otto.png", false, 0};
        return std::nullopt;
    }
    // The interface makes this call const, so noting the argument needs the cast. That is defined
    // behaviour because the instance is a non-const member of the fixture. The list gets one entry
    // per call, so it also shows how often the cells asked.
    std::string CardPackIconAddress(int packType) const override {
        const_cast<CellNeighbours *>(this)->packTypes.push_back(packType);
        return "pack/" + std::to_string(packType) + ".png";
    }
};

class ShopWidgets : public AccountTest {
public:
    // Current() gives a reference to the installed pointer. It is set before a cell is built and
    // cleared in the destructor, so that it does not outlast the member it points to.
    ShopWidgets() { IGoodsContainerNeighbours::Current() = &neighbours; }
    ~ShopWidgets() override { IGoodsContainerNeighbours::Current() = nullptr; }

    // Builds a fresh cell on each call, so nothing an earlier case left in the widgets can make a
    // later one pass. The widgets go straight into the fields a template would fill, before the
    // caller's SetData needs them.
    ShopPackItemCell &Cell(int symbol, bool selfColor) {
        auto *root = engine::world().createUiObject("cell");
        auto child = [&](const char *name) { return engine::world().createUiObject(name, &root->transform()); };
        auto *currency = child("currency")->addComponent<engine::Image>();
        auto *noAds = child("noAds")->addComponent<engine::Image>();
        auto *amount = child("amount")->addComponent<engine::Text>();
        auto *photoBg = child("photoBg");
        auto *buff = child("buff");
        auto *cell = root->addComponent<ShopPackItemCell>();
        cell->_imgCurrencyIcon = currency;
        cell->_imgNoAdsIcon = noAds;
        cell->_textAmount = amount;
        cell->PhotoBg = photoBg;
        cell->_rectBuffRoot = &static_cast<engine::RectTransform &>(buff->transform());
        // The three objects share the name "bg"; the cell tells them apart by field, not by name.
        for (auto *bg : {&cell->_imgBuffIconBg1, &cell->_imgBuffIconBg2, &cell->_imgBuffIconBg3})
            *bg = &static_cast<engine::RectTransform &>(child("bg")->transform());
        cell->SymbolType = symbol;
        cell->IsUseSelfColor = selfColor;
        // This grey is none of the colours a row expects the cell to choose, so a text still in it
        // shows that SetData left the colour alone.
        amount->color = kTemplateColour;
        return *cell;
    }

    static constexpr engine::Color kTemplateColour{0.5f, 0.5f, 0.5f, 1.f};
    CellNeighbours neighbours;
};

engine::Color rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }
// A missing widget counts as off, and the object's own flag is read, not the state of its parents.
bool on(engine::Component *c) { return c && c->gameObject().activeSelf(); }
bool on(const engine::Ref<engine::RectTransform> &r) { return r && r->gameObject().activeSelf(); }

TEST_F(ShopWidgets, EachPackEntryShowsItsAmountIconAndColour) {
    const auto money = [](std::int64_t n) { return FormatUtility::FormatMoney(n); };
    // Gives the items one base pointer type, so they fit a single table column and SetData
    // receives a base reference; the cell has to find the kind from the object itself.
    auto item = [](auto make) -> std::shared_ptr<H::GameItem> { return make(); };
    const auto luck = item([] { auto i = std::make_shared<H::GameItemLuckDrop>(); i->Count = 3; return i; });
    const auto cash = item([] { auto i = std::make_shared<H::GameItemDynamicCash>(); i->RewardMinutes = 5; return i; });
    const auto exp = item([] { auto i = std::make_shared<H::GameItemTenantExp>(); i->RewardMinutes = 2; return i; });
    const auto noAd = item([] { return std::make_shared<H::GameItemNoAd>(); });
    const auto assistant = item([] { return std::make_shared<H::GameItemAssistant>(); });
    enum Icon { None, CurrencyIcon, NoAdsIcon };
    // A row sets either the currency or the item, and the loop picks the SetData overload by that.
    // Symbol 0 expects a plus sign and symbol 1 none, but counts written with an x have no plus
    // even with symbol 0.
    struct Case {
        const char *what;
        std::optional<H::GameCurrencyNum> currency;
        std::shared_ptr<H::GameItem> item;
        int symbol;
        bool selfColor;
        std::string text;
        engine::Color colour;
        Icon icon;
    } cases[] = {
        {"3 diamonds, plus", H::GameCurrencyNum{GameCurrencyType::Diamond, 3}, nullptr, 0, false, "+3", rgb(55, 208, 255), CurrencyIcon},
        {"3 diamonds, no sign", H::GameCurrencyNum{GameCurrencyType::Diamond, 3}, nullptr, 1, false, "3", rgb(55, 208, 255), CurrencyIcon},
        {"cash", H::GameCurrencyNum{GameCurrencyType::Cash, 1500}, nullptr, 0, false, "+" + money(1500), rgb(22, 227, 143), CurrencyIcon},
        {"contracts", H::GameCurrencyNum{GameCurrencyType::Contract, 4}, nullptr, 0, false, "+4", rgb(130, 89, 45), CurrencyIcon},
        {"card pack", H::GameCurrencyNum{GameCurrencyType::CardPackRare, 2}, nullptr, 0, false, "x2", rgb(255, 210, 109), CurrencyIcon},
        {"card pack, own colour", H::GameCurrencyNum{GameCurrencyType::CardPackRare, 2}, nullptr, 0, true, "x2", ShopWidgets::kTemplateColour, CurrencyIcon},
        {"luck drop keeps the template's colour", std::nullopt, luck, 0, false, "x3", ShopWidgets::kTemplateColour, NoAdsIcon},
        {"dynamic cash", std::nullopt, cash, 0, false, "+" + money(5000), rgb(22, 227, 143), CurrencyIcon},
        {"tenant experience", std::nullopt, exp, 1, false, money(240), rgb(255, 210, 109), NoAdsIcon},
        {"no ads", std::nullopt, noAd, 0, false, "+" + Nerith::Framework::UiUtility::GetText("Shop_Pack_Desc_NoAd"), rgb(130, 89, 45), NoAdsIcon},
        {"unknown kind", std::nullopt, assistant, 0, false, "", ShopWidgets::kTemplateColour, None},
    };
    for (const auto &c : cases) {
        auto &cell = Cell(c.symbol, c.selfColor);
        // Switched off first, so the last check of the round can pass only if SetData switches the
        // cell on.
        cell.gameObject().setActive(false);
        if (c.currency) cell.SetData(*c.currency, GameCurrencySpriteType::Few);
        else cell.SetData(*c.item, GameCurrencySpriteType::Few);
        EXPECT_EQ(cell.Amount()->text, c.text) << c.what;
        EXPECT_EQ(cell.Amount()->color, c.colour) << c.what;
        EXPECT_EQ(on(cell.CurrencyIcon()), c.icon == CurrencyIcon) << c.what;
        EXPECT_EQ(on(cell.NoAdsIcon()), c.icon == NoAdsIcon) << c.what;
        EXPECT_TRUE(cell.gameObject().activeSelf()) << c.what << ": the cell shows itself";
    }
    // Two rows show a rare card pack and each asks for its icon once, with pack type 1; the other
    // rows must not ask at all.
    EXPECT_EQ(neighbours.packTypes, (std::vector<int>{1, 1})) << "the rare pack's icon of the current theme";
    // Reads just the last warning, which works because the unknown kind is the last row of the
    // table.
    EXPECT_EQ(h.log().texts(engine::LogLevel::Warning).back(), "Unknown GameItem type.");
}

TEST_F(ShopWidgets, ATenantEntryShowsItsNameAndItsBuffBadgeByQuality) {
    // The neighbours have no tenant 9: the name stays empty and no badge shows, yet the photo
    // background and the text colour are expected as for the other two.
    struct Case {
        int tenant;
        std::string name;
        bool badge;
    } cases[] = {{1, "Mira", true}, {2, "Otto", false}, {9, "", false}};
    for (const auto &c : cases) {
        auto &cell = Cell(0, false);
        H::GameItemTenant tenant;
        tenant.TenantId = c.tenant;
        cell.SetData(tenant, GameCurrencySpriteType::Few);
        EXPECT_EQ(cell.Amount()->text, c.name) << c.tenant;
        EXPECT_TRUE(cell.PhotoBg->activeSelf()) << c.tenant;
        EXPECT_EQ(on(cell._rectBuffRoot), c.badge) << c.tenant;
        EXPECT_EQ(cell.Amount()->color, rgb(130, 89, 45)) << c.tenant;
        // A background is checked just where the badge is shown; for the other tenants the root
        // that holds the badge is off.
        if (c.badge) {
            EXPECT_FALSE(on(cell._imgBuffIconBg1));
            EXPECT_FALSE(on(cell._imgBuffIconBg2));
            EXPECT_TRUE(on(cell._imgBuffIconBg3)) << "gold is the third background";
        }
    }
}

} // namespace
} // namespace accounttest
