/*
 * Declares the profile page and the story page, which hold a TenantModel they do not own and read
 * it anew on each refresh. Their widgets come by two routes: Ref members are registered by name in
 * describe, the rest are looked up by path through Obj and W. Control runs from the data setter to
 * the refresh methods, and button handlers change the model pointer or the story index before
 * refreshing again.
 */
#pragma once
// The profile of one tenant inside the phone (18): portrait, name, stars, progress, job, rent, buff, unlock
// conditions, the way into its stories and, for a tenant in a room, into the experience cards; arrows walk
// the handbook list it came from. The story description page (32) shows one tab per story with its text
// once reached and its one-time watch reward.
#include "game/framework/events/Event.h"
#include "game/tenant/listing/ListingWidgets.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
class ToneEffect;
namespace data {
template <class T> class Describe;
}
} // namespace engine
namespace cfg::Hearthold {
class TenantStoryData;
}

namespace AppLogic {

class ITenantZone;
class PhoneUI;
class TenantModel;
class TenantNameQualityItem;
class TenantStarUnit;
class TenantStoryUnlockItem;

class TenantDetailPage final : public Nerith::LightWeightUI::UIPage {
public:
    // The text colour of a quality 3 buff, written as 8-bit channels scaled to the 0 to 1 range;
    // 99 becomes about 0.388.
    static constexpr float GoldBuffR = 99.f / 255.f, GoldBuffG = 69.f / 255.f, GoldBuffB = 53.f / 255.f;

    engine::Ref<TenantNameQualityItem> TenantNameQualityItemRef;
    engine::Ref<TenantStarUnit> TenantStarUnitRef;
    engine::Ref<engine::Text> TalentDesc, TalentRent, TalentJob, TotalSignTime, TextProgressText;
    engine::Ref<engine::Image> ProgressFill, Icon;
    engine::Ref<engine::ToneEffect> IconTone; // greys the portrait of a tenant not yet obtained
    std::vector<engine::Ref<TenantStoryUnlockItem>> TalentStoryUnlockItemList;
    engine::Ref<engine::GameObject> lockRoot, UnlockRoot, StoryLockRoot, StoryUnLockRoot, TipsRoot, StoryRedPoint;
    engine::Ref<engine::Button> TipsOpen, TipsClose, StoryBtn;
    engine::Ref<PhoneUI> PhoneUIRef;

    // Call it after the page is opened. The pointer is kept, so the model has to stay alive while
    // the page shows it.
    void setData(TenantModel *tenantModel);
    void RefreshTalent();
    void RefreshUpTenantExpBtn(ITenantZone *zone);
    void RefreshStoryRedPoint();
    void ShowRectBtnArrow();
    void HideRectBtnArrow();
    void OnLeftArrow();
    void OnRightArrow();
    void OnStoryBtn();
    void OnBuffDetail();
    void OnUseTenantExpCard();
    void OnClose();

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Null until setData has been called.
    TenantModel *Shown() const { return _tenantModel; }
    // The path starts at this page. Code that dereferences the result of Obj or W tests it for
    // null first.
    engine::GameObject *Obj(const std::string &path) { return _widgets.Find(*this, path); }
    template <class T> T *W(const std::string &path) { return _widgets.Get<T>(*this, path); }

    static void describe(engine::data::Describe<TenantDetailPage> &d);

private:
    listing::WidgetCache _widgets;
    TenantModel *_tenantModel = nullptr;
    // Live only between onEnable and onDisable.
    Nerith::Framework::SubscriptionToken _tenantLevelChangeEventToken, _pageCloseEventToken;
};

class TenantDescDetailPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr const char *BoxSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/箱子1.png";

    engine::Ref<engine::Image> _imgRewardIcon;
    engine::Ref<PhoneUI> PhoneUIRef;
    engine::Ref<engine::GameObject> TabButtonLayer, _unlockLayer, _lockLayer, LuckDropStarRoot;
    engine::Ref<engine::Text> _lockConditionText;
    std::vector<engine::Ref<engine::GameObject>> LuckDropStarList, RedPointList;

    void SetData(TenantModel *tenantModel);
    void OnTabBtnPressed(int index);
    void UpdateUI();
    void RefreshRedPoint();
    void OnRewardBtn();
    void OnClose();

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;

    int CurrentStoryIndex() const { return _currentStoryIndex; }
    int TabCount() const { return static_cast<int>(_tabButtons.size()); }
    // Returns null for an index outside 0 to TabCount() - 1 and for a child that carries no
    // button.
    engine::Button *TabButton(int i) const;
    engine::GameObject *Obj(const std::string &path) { return _widgets.Find(*this, path); }
    template <class T> T *W(const std::string &path) { return _widgets.Get<T>(*this, path); }

    static void describe(engine::data::Describe<TenantDescDetailPage> &d);

private:
    bool WatchTaken(std::int32_t storyId) const;
    // Compares levels only; whether the story was already watched is WatchTaken's question.
    bool Reachable(std::int32_t storyId) const;

    listing::WidgetCache _widgets;
    TenantModel *_tenantModel = nullptr;
    // A position in the tenant's StoryList and also the tab number, whereas _storyIndexId is the
    // id found at that position.
    int _currentStoryIndex = 0;
    std::int32_t _storyIndexId = 0;
    // Points into the story tables and is null when no story is drawn; UpdateUI is the only place
    // that sets it.
    const cfg::Hearthold::TenantStoryData *_tenantStoryData = nullptr;
    // Parallel to _tabButtonSelecteds; both are filled once in OnCreate, and entries may be null.
    std::vector<engine::Ref<engine::Button>> _tabButtons;
    std::vector<engine::Ref<engine::GameObject>> _tabButtonSelecteds;
};

} // namespace AppLogic
