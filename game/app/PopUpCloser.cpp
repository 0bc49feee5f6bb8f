#include "game/app/PopUpCloser.h"

#include "game/messages/TriggeredEventManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIStack.h"

#include <string_view>

namespace NxGame::GameApp {

using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {

constexpr std::string_view kPopUpLayer = "Popup";

Nerith::LightWeightUI::UIStack *popUpStack() {
    auto *ui = UIManager::Instance();
    if (!ui)
        return nullptr;
    for (auto *layer : ui->Layers())
        if (layer && layer->LayerName == kPopUpLayer)
            return layer->pageStack;
    return nullptr;
}

} // namespace

std::vector<UIPageId> OpenPopUps() {
    std::vector<UIPageId> out;
    if (auto *stack = popUpStack())
        for (UIPage *page : *stack)
            out.push_back(page->ID);
    return out;
}

int ClosePopUps(const std::function<bool()> &frame) {
    auto *queue = AppLogic::TriggeredEventManager::Instance();
    int closed = 0;
    // Each pop-up gets a few frames to show or to play its closing; one that never goes ends the run.
    engine::Ref<UIPage> pressed;
    for (int idle = 0; idle < 60;) {
        auto *stack = popUpStack();
        UIPage *top = stack ? stack->PeekTop() : nullptr;
        if (pressed && (!stack || !stack->Contains(pressed.get()))) {
            ++closed;
            pressed = {};
            idle = 0;
        }
        if (queue && queue->CloseActive()) {
            ++closed;
            idle = 0;
        } else if (top && top != pressed.get()) {
            // What the player's back key does to the top pop-up; a page that keeps itself open is left there.
            pressed = engine::Ref<UIPage>(top);
            top->OnMobileNativeBackEvent();
            idle = 0;
        } else if (!top && (!queue || (!queue->HasActiveTriggeredEvent() && !queue->HasWaitingEvents()))) {
            break;
        } else {
            ++idle;
        }
        if (!frame())
            break;
    }
    return closed;
}

} // namespace NxGame::GameApp
