#pragma once
// The open pages of one layer, bottom first, and the layer itself.
#include "game/ui/framework/UIPageId.h"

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

// Entries hold Refs: a page object destroyed while open reads as gone (never as freed memory). Its entry
// stays, so the layer still answers that the page id is open (the page manager reports the destroyed page
// when it is reopened), but every walk, index and top-of-stack question sees only pages that exist.
class UIStack {
public:
    struct Entry {
        UIPageId id{};
        engine::Ref<UIPage> page;
    };
    // Skips entries whose page is gone; dereferences to the page.
    class Iterator {
    public:
        using Base = std::vector<Entry>::const_iterator;
        Iterator(Base at, Base end) : at_(at), end_(end) { skip(); }
        UIPage* operator*() const;
        Iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

    private:
        void skip();
        Base at_, end_;
    };

    // Pages that exist, bottom first.
    int Count() const;
    UIPage* operator[](int i) const;
    void Push(UIPage* page);
    UIPage* Pop();
    UIPage* PeekTop() const;
    bool Remove(UIPage* page);
    bool IsTop(const UIPage* page) const;
    bool Contains(const UIPage* page) const;
    Iterator begin() const { return {pages_.begin(), pages_.end()}; }
    Iterator end() const { return {pages_.end(), pages_.end()}; }
    // Whether an entry for the id is here, its page existing or not.
    bool HoldsId(UIPageId id) const;
    // Ids of entries whose page was destroyed, and their removal.
    std::vector<UIPageId> GoneIds() const;
    void DropGone(UIPageId id);

private:
    std::vector<Entry> pages_;
};

class UILayer : public engine::Behaviour {
public:
    UIStack* pageStack = nullptr;
    std::string LayerName;
    std::map<int, engine::CancellationSource> animatingPages;   // by the page's instance id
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
