#pragma once
// The pig bank's pages: the bank page (level, fill bar, thresholds, next-level preview, process rewards,
// price button or the can't-buy panel, the 3D pig drawn into a texture), its process-reward rows, the help
// page whose panels fade in before it can close, and the scene component of the 3D pig's camera.
#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <memory>
#include <vector>

namespace cfg::Hearthold {
class PigBankProcessReward;
}
namespace engine {
class Button;
class Camera;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class RenderTexture;
class Text;
} // namespace engine

namespace AppLogic {

class CommonBtnPurchaseIap;
class ShopPackItemCell;

// What the pages ask of the top bar, which they may not include; the composition root sets it.
struct PigBankPageHooks {
    // The bought diamonds' fly to the top bar's counter.
    std::function<void(int amount)> FlyDiamonds;
    static PigBankPageHooks &Installed();
};

// The scene object "PigBank3D": the pig model and the camera that draws it for the page.
class PigBank3D final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _objCamera;
    void SetCameraActive(bool isActive);
    static void describe(engine::data::Describe<PigBank3D> &d);
};

class PigBankExtraRewardItem final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> m_btnCanReward, m_btnCantReward;
    engine::Ref<engine::Text> m_txtLevel;
    // The shared reward cell of the row.
    engine::Ref<ShopPackItemCell> RewardCell;

    void awake() override;
    void SetData(const cfg::Hearthold::PigBankProcessReward &row);
    const cfg::Hearthold::PigBankProcessReward *Row() const { return row_; }
    static void describe(engine::data::Describe<PigBankExtraRewardItem> &d);

private:
    const cfg::Hearthold::PigBankProcessReward *row_ = nullptr;
};

class PigBankPage final : public Nerith::LightWeightUI::UIPage {
public:
    std::vector<engine::Ref<PigBankExtraRewardItem>> PigBankExtraRewardItemList;
    engine::Ref<AppLogic::CommonBtnPurchaseIap> CommonBtnPurchaseIap;
    engine::Ref<engine::RawImage> _rawImagePigBank;

    PigBankPage();
    ~PigBankPage() override;
    void OnCreate() override;
    void onEnable() override;
    void onDisable() override;
    void OnOpenBefore() override;
    void OnOpenAfter() override;
    bool OnMobileNativeBackEvent() override;

    void RefreshPanel();
    void OnBuyClick();
    void BuySucc();
    void OnTipsClick();
    void OnBtnClose();
    engine::RenderTexture *Texture() const { return texture_.get(); }
    static void describe(engine::data::Describe<PigBankPage> &d);

    // The widgets found below the page on first use.
    engine::Button *m_btnClose();
    engine::Button *m_btnTips();
    engine::Text *m_txtCurrentGemNum();
    engine::Text *m_txtCurrentLevel();
    engine::Image *m_slicedProcess();
    engine::Text *m_txtMinStoreNum();
    engine::Text *m_txtMaxStoreNum();
    engine::GameObject *m_rectCantbuy();
    engine::Text *m_txtCantbuyPriceText();
    engine::GameObject *m_rectCantBuyLoading();
    engine::GameObject *m_rectNextLevelPreviewRoot();
    engine::Text *m_txtNextLevelText();
    engine::Text *m_txtNextLevelMinStore();
    engine::Text *m_txtNextLevelMaxStore();
    engine::GameObject *m_rectExtraRewardRoot();

private:
    void releaseTexture();

    engine::Ref<engine::Camera> camera_;
    engine::Ref<PigBank3D> pig3D_;
    std::unique_ptr<engine::RenderTexture> texture_;
    Nerith::Framework::SubscriptionToken token_;
    struct Found;
    std::unique_ptr<Found> found_;
};

class PigBankHelpPage final : public Nerith::LightWeightUI::UIPage {
public:
    std::vector<engine::Ref<engine::CanvasGroup>> _canvasGroups;
    engine::Ref<engine::Button> _btnClose;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void OnCloseClick();
    bool CanClosePage() const { return _canClosePage; }
    static void describe(engine::data::Describe<PigBankHelpPage> &d);

private:
    bool _canClosePage = false;
    engine::Sequence fade_;
};

} // namespace AppLogic
