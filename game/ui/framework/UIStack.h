#pragma once
// The open pages of one layer, bottom first, and the layer itself.
#include "engine/async/Cancellation.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class CanvasGroup;
} // namespace engine

namespace Nerith::LightWeightUI {

class UIPage;
struct UILayerConfig;

class UIStack {
public:
    int Count() const { return static_cast<int>(pages_.size()); }
    UIPage* operator[](int i) const { return pages_.at(static_cast<std::size_t>(i)); }
    void Push(UIPage* page) { pages_.push_back(page); }
    UIPage* Pop();
    UIPage* PeekTop() const { return pages_.empty() ? nullptr : pages_.back(); }
    bool Remove(UIPage* page);
    bool IsTop(const UIPage* page) const;
    bool Contains(const UIPage* page) const;
    auto begin() const { return pages_.begin(); }
    auto end() const { return pages_.end(); }

private:
    std::vector<UIPage*> pages_;
};

class UILayer : public engine::Behaviour {
public:
    UIStack* pageStack = nullptr;
    std::string LayerName;
    std::map<UIPage*, engine::CancellationSource> animatingPages;
    engine::Canvas* LayerRootCanvas = nullptr;
    engine::CanvasGroup* LayerCanvasGroup = nullptr;
    int LayerBase = 0;
    bool IsModal = false;
    bool IsPageLayer = false;
    std::function<void()> OnLayerModalChange;

    virtual void Init(const UILayerConfig& config, UIStack* stack, engine::Canvas* canvas);
    void SetLayerModal(bool modal);
    void SetLayerInteractable(bool interactable);
    void HandleAnimClash(UIPage* page);
};

} // namespace Nerith::LightWeightUI
