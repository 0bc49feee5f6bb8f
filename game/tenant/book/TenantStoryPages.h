/*
 * Declares the story page and the three small views around it. TenantStoryPage keeps the playback
 * state between taps: the row being told, the next line's index, the scroll target and a flag that
 * blocks taps while scrolling. Its chat lines move between a list of shown ones and a pool. The
 * list entry stays current by listening for the watch event, while the condition line is filled
 * once per SetData call.
 */
#pragma once
// A tenant's story told as a chat over its room (33), one line per tap; the end (or skip) pays the story's
// dialog reward, and taking it marks the story read. A tutorial step plays a fixed story and gets its input
// blocker back. Also the story list entry and the unlock-condition line of the detail page.
#include "game/framework/events/Event.h"
#include "game/tenant/listing/ListingWidgets.h"
#include "game/ui/framework/UIPage.h"

#include "engine/anim/Tween.h"
#include "engine/ui/RecyclingGrid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
namespace data {
template <class T> class Describe;
}
} // namespace engine
namespace cfg::Hearthold {
class ConditionBase;
class TenantStoryData;
class TenantStorySegmentsInfo;
} // namespace cfg::Hearthold

namespace AppLogic {

class ITenantZone;
class TenantModel;

// Holds both speakers' layouts in one object and shows one of them at a time, so any pooled line
// can serve either side.
class TenantStoryChatItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TenantRoot, MyselfRoot;
    engine::Ref<engine::Image> TenantIcon, PlayerIcon;
    engine::Ref<engine::Text> TenantName, PlayerName, TenantContentIdt, PlayerContentIdt;

    void SetData(const TenantModel *tenant, const cfg::Hearthold::TenantStorySegmentsInfo &segment);

    static void describe(engine::data::Describe<TenantStoryChatItem> &d);
};

class TenantStoryUnlockItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ConditionDone;
    engine::Ref<engine::Text> ConditionText;

    void SetData(const cfg::Hearthold::ConditionBase *condition);
    // Static, with the player level passed in, so the text can be worked out without an item in
    // the scene.
    static std::string GetConditionDesc(const cfg::Hearthold::ConditionBase *condition, std::int32_t globalPlayerLevel);

    static void describe(engine::data::Describe<TenantStoryUnlockItem> &d);
};

// Recycled by a grid, so its stored story and tenant are only those of the latest SetData call.
class TenantStoryItem : public engine::GridCell {
public:
    static constexpr const char *CellType = "TenantStoryItem";
    engine::Ref<engine::Text> CheaperIdt, TitleIdt, ConditionText;
    engine::Ref<engine::GameObject> LockRoot, UnLockRoot, RedPoint;
    engine::Ref<engine::Button> btnDescDetail;

    void SetData(std::int32_t storyIndexId, TenantModel *tenantModel);
    void RefreshPanel();
    void OnDescDetail();

    std::string cellType() const override { return CellType; }
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::data::Describe<TenantStoryItem> &d);

private:
    std::int32_t _storyIndexId = 0;
    TenantModel *_tenantModel = nullptr;
    // Null when the id has no row; RefreshPanel then does nothing.
    const cfg::Hearthold::TenantStoryData *_tenantStoryData = nullptr;
    Nerith::Framework::SubscriptionToken _token;
};

class TenantStoryPage final : public Nerith::LightWeightUI::UIPage {
public:
    // Also the shortest time between two lines, since taps are ignored until the scroll has
    // finished.
    static constexpr float ScrollSeconds = 0.3f;

    engine::Ref<engine::Button> btnBG, btnSkip;
    engine::Ref<engine::GameObject> storyContentRoot, content, cameraFocusArea;
    engine::Ref<TenantStoryChatItem> chatItemTemplate;

    void SetData(ITenantZone *zone);
    // A literal 0 selects this overload, as an int matches better than a pointer; an empty room
    // has to be passed as nullptr or as a typed pointer.
    void SetData(std::int32_t storyId);
    void ShowNextLine();
    void OnBgClick();
    void OnSkip();

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override { return false; }
    void onDestroy() override;

    // Holds the lines of the current story only; those waiting in the pool are not included.
    const std::vector<engine::Ref<TenantStoryChatItem>> &Lines() const { return _lines; }
    bool IsAnimating() const { return _isAnimating; }
    bool IsTutorialStory() const { return _isTutorialStory; }
    // Index of the next line, not of the one on screen: it is already 1 while the first line
    // shows.
    int CurrentStoryIndex() const { return _currentStoryIndex; }
    float ContentY() const { return _contentY; }

    static void describe(engine::data::Describe<TenantStoryPage> &d);

private:
    void ResetScroll();
    void Begin(const char *missingText, std::int32_t id);
    TenantStoryChatItem *TakeLine();

    // Borrowed, like the tenant and row pointers below; the page never deletes them.
    ITenantZone *_refDevZoneModel = nullptr;
    TenantModel *_tenantModel = nullptr;
    const cfg::Hearthold::TenantStoryData *_tenantStoryData = nullptr;
    std::int32_t _storyId = 0;
    int _currentStoryIndex = 0;
    // Measured in OnCreate, and 0 until then.
    float _cellHeight = 0;
    bool _isAnimating = false;
    float _contentY = 0;
    bool _isTutorialStory = false;
    // A line belongs to one list at a time: TakeLine removes it from _pool before it is added to
    // _lines, and the next opening moves it back.
    std::vector<engine::Ref<TenantStoryChatItem>> _lines, _pool;
    // Its callback refers to this page, so it is stopped before each new scroll, on reset and on
    // destruction.
    engine::Tween _scroll;
};

} // namespace AppLogic
