#pragma once
// The small views of one gift pack that the main page's slots and the live-ops pages' pack hosts spawn: the
// standard one (name or time left, a discount, a tap opens the pack's pop-up page) and the two three-day
// packs' entries.
#include "game/framework/events/Event.h"

#include "engine/scene/Component.h"

#include <map>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic {
class GoodsItemModel;
class WeakGuideUiRef;
} // namespace AppLogic

namespace AppLogic::UI {

class ExternalDisplayShopPackItemBase : public engine::Behaviour {
public:
    engine::Ref<AppLogic::WeakGuideUiRef> WeakGuideUiRef;
    AppLogic::GoodsItemModel* RefModel = nullptr;

    virtual void InitData(AppLogic::GoodsItemModel* model) = 0;
    // The goods id of the pack shown, 0 before InitData.
    int GoodsId() const;

    static void describe(engine::data::Describe<ExternalDisplayShopPackItemBase>& d);

protected:
    // Keeps the model and registers the view as the weak-guide (and fly) target "外显礼包<id>".
    void KeepModel(AppLogic::GoodsItemModel* model);
    static void OpenPage(int pageId, bool anim);
};

class ExternalDisplayShopPackItem final : public ExternalDisplayShopPackItemBase {
public:
    engine::Ref<engine::Button> _btnRedirect;
    engine::Ref<engine::Text> TextPackName, _textTimeLeft, _textDiscount;
    engine::Ref<engine::GameObject> _objTimeLeft;
    float _updateInterval = 1;

    void InitData(AppLogic::GoodsItemModel* model) override;
    void OnBtnRedirect();
    bool IsTicking() const { return _isTickTime; }

    void awake() override;
    void update() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<ExternalDisplayShopPackItem>& d);

private:
    void SetTimeText(double seconds);
    void OnLanguageChanged();
    bool _isTickTime = false;
    float _updateTimer = 0;
    Nerith::Framework::SubscriptionToken _languageToken;
};

// The novice (or, with pet set, the pet) three-day pack's entry.
class ExternalShopPackItem_ThreeDaySignIn : public ExternalDisplayShopPackItemBase {
public:
    engine::Ref<engine::Button> _btn;

    void InitData(AppLogic::GoodsItemModel* model) override { KeepModel(model); }
    // Opens the pack's page once it unlocked or was bought; before, the tap does nothing.
    bool OnBtnClick();

    void awake() override;
    static void describe(engine::data::Describe<ExternalShopPackItem_ThreeDaySignIn>& d);

protected:
    virtual bool Pet() const { return false; }
};

class ExternalShopPackItem_PetThreeDaySignIn final : public ExternalShopPackItem_ThreeDaySignIn {
public:
    static void describe(engine::data::Describe<ExternalShopPackItem_PetThreeDaySignIn>& d);

protected:
    bool Pet() const override { return true; }
};

// A fixed list of packs in a top and a bottom area (the live-ops pages' pack row).
class ExternalDisplayShopPackContainer final : public engine::Behaviour {
public:
    std::vector<int> ExternalDisplayShopPackIds;
    engine::Ref<engine::Transform> TopArea, BottomArea;

    void Init();
    void RefreshData();
    // The view shown for a goods id, null when none was made.
    ExternalDisplayShopPackItemBase* ViewOf(int goodsId) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<ExternalDisplayShopPackContainer>& d);

private:
    bool ShouldShow(int goodsId) const;
    bool _made = false;
    std::vector<engine::Ref<ExternalDisplayShopPackItemBase>> _shopPackItems;
    std::map<int, engine::Ref<ExternalDisplayShopPackItemBase>> _shopPackItemDict;
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
};


} // namespace AppLogic::UI
