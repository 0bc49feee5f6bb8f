#pragma once
// The choice between the downloaded cloud copy and the local save (page 806). Either button closes the
// page and hands the answer back; the back key does nothing, so the player must choose.
#include "game/platform/CloudSaveManager.h"
#include "game/ui/framework/UIPage.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

namespace AppLogic {

class AccountSelectPage final : public Nerith::LightWeightUI::UIPage, public IAccountSelectView {
public:
    engine::Text *_localLevelText();
    engine::Text *_localDiamondText();
    engine::Text *_localCashText();
    engine::Button *_localSaveBtn();
    engine::Text *_cloudLevelText();
    engine::Text *_cloudDiamondText();
    engine::Text *_cloudCashText();
    engine::Button *_cloudSaveBtn();
    engine::Text *_txtLastUpload();
    engine::Text *_txtUid();

    void SetData(std::shared_ptr<const Nerith::Framework::RecordHelper::GameRecord> cloudRecord,
                 std::function<void()> cloudAction, std::function<void()> localAction) override;
    void OnCreate() override;
    bool OnMobileNativeBackEvent() override { return false; }

    static void describe(engine::data::Describe<AccountSelectPage> &d) { d.base<Nerith::LightWeightUI::UIPage>(); }

private:
    void Choose(bool cloud);
    engine::Ref<engine::Text> localLevel_, localDiamond_, localCash_, cloudLevel_, cloudDiamond_, cloudCash_,
        lastUpload_, uid_;
    engine::Ref<engine::Button> localBtn_, cloudBtn_;
    std::shared_ptr<const Nerith::Framework::RecordHelper::GameRecord> _cloudRecord;
    std::function<void()> _cloudAction, _localAction;
};

} // namespace AppLogic
