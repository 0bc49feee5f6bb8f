#pragma once
// The main page's buttons of the management panel and the story event, each with its red dot from the
// red-dot tree.
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Hearthold {
class RedDotNode;
}

namespace AppLogic::UI {

// The management panel's button: its dot calls the player to the other entered levels' rooms.
class GameManagerEntry : public engine::Behaviour {
public:
    static constexpr const char *kRedDotPath = "Root.Main.GameManagerEntry";
    engine::Ref<engine::Button> _btnGameManagerPage;
    engine::Ref<engine::GameObject> _gameManagerEntryRedPoint;

    void awake() override;
    // Enabling follows the node's changes without refreshing the dot.
    void onEnable() override;
    void onDisable() override;
    void OnRedDotDefineGameManagerEntry(Hearthold::RedDotNode &node);
    void RefreshRedPoint();
    void OnBtnGameManagerPageClick();

    static void describe(engine::data::Describe<GameManagerEntry> &d);

private:
    bool listening_ = false;
};

// The story event's button: its dot shows while the event's node counts.
class ZevedizAdozEntry : public engine::Behaviour {
public:
    static constexpr const char *kRedDotPath = "Root.Main.ZevedizAdozEntry";
    engine::Ref<engine::Button> btnClick;
    engine::Ref<engine::GameObject> redPoint;

    void awake() override;
    void onEnable() override { UpdateRedPoint(); }
    void onDestroy() override;
    void OnRedPointZevedizAdozEntry(Hearthold::RedDotNode &node);
    void UpdateRedPoint();
    void OnClicked();

    static void describe(engine::data::Describe<ZevedizAdozEntry> &d);

private:
    bool listening_ = false;
};

} // namespace AppLogic::UI
