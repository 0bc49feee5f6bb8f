/*
 * Checks the small tenant widgets one at a time, on objects built in code instead of loaded
 * templates. The widgets reach the tenant manager, the sprite lookup and the sounds through one
 * global service object, which the fixture points at its own world and recorders and empties again
 * at the end. Each test fills the world, calls w.init(), builds a widget with its parts and calls
 * SetData. The results are read from active flags, texts and the recorded sprite addresses and
 * sounds. The same widget is often given data several times in a row, so some expected values
 * depend on the call before.
 */
#include "tests/game/tenant/TenantFixture.h"

#include "cfg/rows/GameItemTenant.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include "engine/scene/World.h"
#include "engine/core/Engine.h"
#include "game/tenant/TenantArchives.h"
#include "game/tenant/widgets/TenantBuffRoot.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantPostRoomReqCell.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/tenant/widgets/TenantWidgetServices.h"

namespace tenant_test {
namespace {

class TenantSharedWidgets : public testing::Test {
public:
    TenantSharedWidgets() {
        root = engine::world().createUiObject("Widgets");
        // The services are global, while w, sprites and sounds belong to this fixture; the two
        // functions below keep a pointer to it.
        TenantWidgetServices::Get().Manager = &w.tm;
        // Finding no sprite is enough here: the tests check which address was asked for, not the
        // picture.
        TenantWidgetServices::Get().FindSprite = [this](const std::string &address) {
            sprites.push_back(address);
            return nullptr;
        };
        TenantWidgetServices::Get().PlaySound = [this](const std::string &clip) { sounds.push_back(clip); };
    }
    // Runs before the members are destroyed, so the global services do not keep pointers into a
    // fixture that is gone.
    ~TenantSharedWidgets() override { TenantWidgetServices::Get() = {}; }

    // Without a parent the object goes under the root. The & takes the address of the transform
    // that the chosen parent returns.
    engine::GameObject *add(const std::string &name, engine::GameObject *parent = nullptr) {
        return engine::world().createUiObject(name, &(parent ? parent : root)->transform());
    }
    // A row of five stars.
    TenantStarUnit *Stars() {
        // The parts are assigned by hand, in order from left to right, as Row reads them in list
        // order.
        auto *unit = add("Stars")->addComponent<TenantStarUnit>();
        unit->FX = add("FX", &unit->gameObject());
        for (int i = 0; i < 5; ++i) {
            auto *item = add("Star" + std::to_string(i), &unit->gameObject())->addComponent<TenantStarItem>();
            item->MaxLevelStar = add("Max", &item->gameObject());
            item->CurrentLevelStar = add("Current", &item->gameObject());
            item->StarCanvasGroup = item->gameObject().addComponent<engine::CanvasGroup>();
            unit->talentStarUnitList.push_back(item);
        }
        return unit;
    }
    // Draws one of the two layers as text, '*' for an active star: the filled stars for the level
    // reached, or the empty ones for the highest level. Level 2 of 3 gives "**..." over "***..".
    static std::string Row(const TenantStarUnit &u, bool filled) {
        std::string s;
        for (const auto &item : u.talentStarUnitList)
            s += (filled ? item->CurrentLevelStar : item->MaxLevelStar)->activeSelf() ? '*' : '.';
        return s;
    }

    TenantWorld w;
    engine::GameObject *root = nullptr;
    std::vector<std::string> sprites, sounds;
};

TEST_F(TenantSharedWidgets, TheStarRowsThreeFormsAndItsReset) {
    // Four steps mean levels 0 to 3, so a tenant of this quality has three empty stars to fill.
    w.quality(TenantQualityType::D, 4); // levels 0..3
    w.tenant(1);
    w.init();
    w.archive(1).Level = 2;
    auto *unit = Stars();
    struct Case {
        const char *name;
        std::function<void()> set;
        const char *empty, *filled;
        bool fx;
    };
    // The cases run in this order on the same unit, and the third needs the second. SetData(2)
    // changes just the empty stars, so its filled row "*...." is the one left by SetData(4, 1). It
    // is also the one form that leaves the effect on.
    const Case cases[] = {
        {"tenant", [&] { unit->SetData(w.model(1)); }, "***..", "**...", false},
        {"animated level", [&] { unit->SetData(4, 1); }, "****.", "*....", false},
        {"empty stars only", [&] { unit->SetData(2); }, "**...", "*....", true},
    };
    for (const auto &c : cases) {
        // Switched on before each form, so an effect found off was turned off by that form and not
        // by an earlier one.
        unit->FX->setActive(true);
        c.set();
        EXPECT_EQ(Row(*unit, false), c.empty) << c.name;
        EXPECT_EQ(Row(*unit, true), c.filled) << c.name;
        EXPECT_EQ(unit->FX->activeSelf(), c.fx) << c.name;
    }

    auto *star = unit->talentStarUnitList[0].get();
    // The turn of 30 degrees and the alpha of 0.2 stand for a star caught in the middle of its
    // animation. The reset must undo both without touching which stars are shown.
    star->transform().setLocalEulerAngles({0, 0, 30});
    star->StarCanvasGroup->alpha = 0.2f;
    unit->ResetState();
    EXPECT_NEAR(star->transform().localEulerAngles().z, 0, 1e-4);
    EXPECT_FLOAT_EQ(star->StarCanvasGroup->alpha, 1);
    EXPECT_EQ(Row(*unit, true), "*...."); // visibility kept
}

TEST_F(TenantSharedWidgets, TheNameLabelShowsTheLocalisedNameAndIgnoresNoTenant) {
    w.texts["Tenant_1"] = "Mira";
    w.tenant(1);
    w.init();
    auto *item = add("Name")->addComponent<TenantNameQualityItem>();
    item->TalentName = add("Text", &item->gameObject())->addComponent<engine::Text>();
    item->Quality = add("Quality", &item->gameObject())->addComponent<engine::Image>();
    // A null tenant returns early: the text stays empty and no sprite is asked for.
    item->SetData(nullptr);
    EXPECT_EQ(item->TalentName->text, "");
    EXPECT_TRUE(sprites.empty());
    item->SetData(&w.model(1));
    EXPECT_EQ(item->TalentName->text, "Mira");
    EXPECT_EQ(sprites, std::vector<std::string>{w.model(1).QualityIcon});
}

TEST_F(TenantSharedWidgets, TheBuffBadgeShowsTheQualityOfTheFirstBuffAndKeepsItselfWithoutOne) {
    w.tenant(1);
    w.tenant(2);
    // Tenant 1 has a buff, tenant 2 exists without one, and id 99 is not set up at all; the three
    // go through the same badge in turn.
    w.buffs(1, {{buff(TenantBuffType::SelfSatisfaction, 5)}});
    auto type = std::make_shared<TenantBuffTypeData>();
    type->Type = TenantBuffType::SelfSatisfaction;
    type->Quality = TenantBuffQuality::Purple;
    type->BuffIcon = "Joy";
    w.tables->BuffTypes[static_cast<int>(TenantBuffType::SelfSatisfaction)] = type;
    w.init();
    auto *badge = add("Buff")->addComponent<TenantBuffRoot>();
    // The names matter: no field is assigned here, so the badge has to find its parts by these
    // child names.
    add("m_imgBuffIcon", &badge->gameObject())->addComponent<engine::Image>();
    for (int q = 1; q <= 3; ++q) add("m_imgBuffIconBg" + std::to_string(q), &badge->gameObject());
    GameItemTenant item;
    item.TenantId = 1;
    badge->SetData(item);
    // The icon's address is made from the type's BuffIcon, here "Joy".
    EXPECT_EQ(sprites, std::vector<std::string>{"Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/Joy.png"});
    EXPECT_FALSE(badge->m_imgBuffIconBg(1)->activeSelf());
    EXPECT_TRUE(badge->m_imgBuffIconBg(2)->activeSelf());
    EXPECT_FALSE(badge->m_imgBuffIconBg(3)->activeSelf());
    item.TenantId = 2;
    // Neither a tenant without a buff nor an unknown id asks for a sprite or changes the
    // background, so the badge still shows what tenant 1 gave it.
    badge->SetData(item);
    item.TenantId = 99;
    badge->SetData(item);
    EXPECT_EQ(sprites.size(), 1u);
    EXPECT_TRUE(badge->m_imgBuffIconBg(2)->activeSelf());
}

TEST_F(TenantSharedWidgets, AListingRequirementCellJumpsOnlyWhenUnmet) {
    w.tenant(1);
    w.init();
    auto &zone = w.zone(5);
    // The zone's bed is at level 2, so of the two requirements below level 2 is met and level 3 is
    // not.
    auto &bed = zone.facility(FacilityCategory::Bed, 2);
    auto cell = add("Req")->addComponent<TenantPostRoomReqCell>();
    cell->BgNotEnough = add("BgNotEnough", &cell->gameObject());
    cell->BgNotEnough2 = add("BgNotEnough2", &cell->gameObject());
    cell->BgEnough = add("BgEnough", &cell->gameObject());
    cell->reqLevl = add("Level", &cell->gameObject())->addComponent<engine::Text>();
    std::vector<int> jumps;
    for (int level : {2, 3}) {
        // The requirement lives for one pass of the loop and the cell gets its address, so the
        // click has to come in the same pass.
        TenantRoomReqModel req(zone, *roomReq(FacilityCategory::Bed, level), w.model(1));
        cell->SetData(&req, [&](int id) { jumps.push_back(id); }, 4);
        EXPECT_EQ(cell->BgEnough->activeSelf(), level == 2);
        EXPECT_EQ(cell->BgNotEnough2->activeSelf(), level == 3);
        EXPECT_EQ(cell->reqLevl->text, std::to_string(level));
        // The anchor starts with the 4 given to SetData and is the same whether the requirement is
        // met or not.
        EXPECT_EQ(cell->TutorialAnchor, "4未满足的家具-1");
        cell->OnJumpClick();
    }
    // One jump from two clicks, made by the level 3 pass. Both clicks make their sound, the one
    // without a jump too.
    EXPECT_EQ(jumps, std::vector<int>{-1});
    EXPECT_EQ(sounds, std::vector<std::string>(2, "sfx_ui_common_click"));
    (void)bed;
}

} // namespace
} // namespace tenant_test
