/*
 * Runs the rating prompt: a row of stars reports presses by number, and the page keeps the chosen
 * number and repaints the row from it. OnCreate numbers the stars and hands each a callback into
 * the page, and onEnable puts the choice back to full. Confirm closes the page first and then
 * takes one of two routes, the store review or a thank-you toast, while the close button does
 * neither.
 */
#include "game/messages/RatingPage.h"

#include "game/messages/GameHelpNeighbours.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageNeighbours.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace AppLogic {

using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

void RatingStar::awake() {
    if (auto *b = btnStar.get())
        b->onClick.addListener({engine::DelegateKey{this, "RatingStar.press"}, [this] {
                                    if (_callback) _callback(_index);
                                }});
}

void RatingStar::SetData(int index, std::function<void(int)> callback) {
    _index = index;
    _callback = std::move(callback);
}

void RatingStar::SetLight(bool isLight) {
    isLight_ = isLight;
    if (auto *img = imgStar.get()) img->sprite = isLight ? spriteLight : spriteDark;
}

void RatingStar::describe(engine::data::Describe<RatingStar> &d) {
    d.base<engine::Behaviour>()
        .field("btnStar", &RatingStar::btnStar)
        .field("imgStar", &RatingStar::imgStar)
        .field("spriteLight", &RatingStar::spriteLight)
        .field("spriteDark", &RatingStar::spriteDark);
}

void RatingPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = btnConfirm.get())
        b->onClick.addListener({engine::DelegateKey{this, "RatingPage.confirm"}, [this] { OnConfirmClick(); }});
    if (auto *b = btnClose.get())
        b->onClick.addListener({engine::DelegateKey{this, "RatingPage.close"}, [this] { OnCloseClick(); }});
    // Stars are numbered from 1, so the number a star reports is also the count of stars to light.
    for (std::size_t k = 0; k < ratingStars.size(); ++k)
        if (auto *star = ratingStars[k].get()) star->SetData(static_cast<int>(k) + 1, [this](int i) { OnStarClicked(i); });
}

void RatingPage::onEnable() {
    UIPage::onEnable();
    _selectedIndex = FullRating;
    UpdateStars();
}

void RatingPage::OnStarClicked(int index) {
    _selectedIndex = index;
    UpdateStars();
}

void RatingPage::UpdateStars() {
    // Positions count from 0 and the choice from 1: a choice of 3 lights positions 0, 1 and 2 and
    // darkens 3 and 4.
    for (std::size_t p = 0; p < ratingStars.size(); ++p)
        if (auto *star = ratingStars[p].get()) star->SetLight(static_cast<int>(p) < _selectedIndex);
}

void RatingPage::Close() {
    if (auto *ui = MessageNeighbours::UI()) ui->ClosePage(UIPageId::RatingPage, true);
}

void RatingPage::OnConfirmClick() {
    // Copied before the close, so the outcome rests on what the player confirmed and not on the
    // page's state afterwards.
    const int rating = _selectedIndex;
    Close();
    if (rating >= FullRating) {
        // With no neighbours installed a full rating just closes the page: nothing is marked and
        // no toast is shown.
        if (auto *n = IRatingNeighbours::Current()) {
            n->MarkRating();
            n->RequestStoreReview();
        }
        return;
    }
    IHintToastView::Info info;
    info.DescriptionIdt = "Thanks_For_Feedback";
    GameMessageManager::AddHintToast(info);
}

void RatingPage::OnCloseClick() { Close(); }

void RatingPage::describe(engine::data::Describe<RatingPage> &d) {
    d.base<UIPage>()
        .field("btnClose", &RatingPage::btnClose)
        .field("btnConfirm", &RatingPage::btnConfirm)
        .field("ratingStars", &RatingPage::ratingStars);
}

void RegisterRatingTypes(engine::data::TypeRegistry &r) {
    r.add<RatingStar>("RatingStar");
    r.add<RatingPage>("RatingPage");
}

} // namespace AppLogic
