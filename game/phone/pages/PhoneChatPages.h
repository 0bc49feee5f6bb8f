/*
 * Declares the two pages of the chat and the two cell types that fill them. The list page is its
 * scroller's data source and answers count, height and cell requests from one vector of models,
 * while the conversation page keeps its own list of cells and separators and pools them by
 * template. Models and config records are held as plain pointers throughout, so whatever owns them
 * has to outlive the pages and cells. Progress over time lives in tween handles and a frame
 * counter, which the small query methods read directly instead of keeping separate flags.
 */
#pragma once
// The chat app: the list of unlocked NPCs (303) and the conversation with one of them (304), whose bubbles
// and cards come from pooled cell templates as the chat manager plays the dialogue.
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include "engine/anim/Tween.h"
#include "engine/ui/RecyclingScroller.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cfg::Hearthold {
// Forward declarations are enough because these types appear here only as pointers or references.
// An inline body that touched their members would need the full header, as the tween and scroller
// types held by value or inherited from do.
class PhoneChatContentBase;
class PhoneChatOptionData;
class CommonRewardInfo;
} // namespace cfg::Hearthold
namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class ToneEffect;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}
namespace AppLogic::PhoneChat {
class PhoneChatDialogueModel;
class PhoneChatNpcModel;
} // namespace AppLogic::PhoneChat

namespace AppLogic {

class PhoneUI;
class PhoneChatDetailPage;

// One NPC in the chat list.
class PhoneChatNpcCell final : public engine::ScrollerCell {
public:
    void SetData(PhoneChat::PhoneChatNpcModel *model);
    void Refresh();
    void OnClick();
    PhoneChat::PhoneChatNpcModel *Model() const { return _model; }

    void awake() override;
    static void describe(engine::data::Describe<PhoneChatNpcCell> &d);

private:
    engine::Ref<engine::Image> _npcImage;
    engine::Ref<engine::GameObject> _redPoint, _readText;
    engine::Ref<engine::Text> _npcName, _dialogueText;
    engine::Ref<engine::Button> _mainButton;
    // Borrowed and null at first, so Model() can return null on a cell that has not been given an
    // NPC.
    PhoneChat::PhoneChatNpcModel *_model = nullptr;
};

class PhoneChatPage final : public Nerith::LightWeightUI::UIPage, public engine::ScrollerSource {
public:
    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;

    void RebuildList();
    void OnBtnClose();
    // Hands out the live vector, not a copy, so iterators taken from it do not survive a change to
    // its size.
    const std::vector<PhoneChat::PhoneChatNpcModel *> &Listed() const { return _npcUnlockedModels; }
    engine::RecyclingScroller *Scroller();

    // Read from the vector on each call, so an empty list reports 0 cells. With three models the
    // valid data indices are 0 to 2.
    int numberOfCells(engine::RecyclingScroller &) override { return static_cast<int>(_npcUnlockedModels.size()); }
    // Both arguments are ignored because rows share one height: at 180, ten rows take 1800 units
    // before any spacing.
    float cellSize(engine::RecyclingScroller &, int) override { return _cellsHeight; }
    engine::ScrollerCell *cellView(engine::RecyclingScroller &s, int dataIndex, int cellIndex) override;

    engine::Ref<PhoneUI> PhoneUIRef;
    static void describe(engine::data::Describe<PhoneChatPage> &d);

private:
    engine::Ref<engine::RecyclingScroller> _scroller;
    engine::Ref<engine::ScrollerCell> _cellTemplate;
    std::vector<PhoneChat::PhoneChatNpcModel *> _npcUnlockedModels;
    // A starting value, not a constant, so an instance can carry another height.
    float _cellsHeight = 180;
};

// One bubble or card of a conversation.
class PhoneChatDetailCell final : public engine::Behaviour {
public:
    void SetData(PhoneChat::PhoneChatNpcModel *npc, PhoneChat::PhoneChatDialogueModel *dialogue,
                 const cfg::Hearthold::PhoneChatContentBase *content, int index, bool playAnimation);
    void Refresh();
    void PlayShowAnimation();
    void SkipAnimation();
    void OnMainBtn();
    void OnMainBtn2();

    PhoneChat::PhoneChatDialogueModel *DialogueModel = nullptr;
    const cfg::Hearthold::PhoneChatContentBase *Content = nullptr;
    PhoneChat::PhoneChatNpcModel *NpcModel = nullptr;
    // Not among SetData's arguments, so it has to be assigned separately and is null until then.
    PhoneChatDetailPage *Page = nullptr;
    // Only the opening rich text tag; text that uses it must add the closing color tag itself.
    static constexpr const char *redColorString = "<color=#C32B1D>";

    engine::Text *Text1() const { return _text1.get(); }
    engine::Text *Text2() const { return _text2.get(); }
    engine::Button *MainBtn() const { return _mainBtn.get(); }
    engine::Button *MainBtn2() const { return _mainBtn2.get(); }
    engine::Image *Image1() const { return _image1.get(); }
    engine::CanvasGroup *ContentGroup() const { return _contentCanvasGroup.get(); }
    engine::CanvasGroup *DotsGroup() const { return _subCanvasGroup.get(); }
    // Derived from the tween, so it turns false once the tween is no longer active, with no flag
    // to reset.
    bool IsTyping() const { return _typing.isActive(); }
    // The claimed look: the tone at full strength and the grey title.
    bool LooksClaimed() const;

    void awake() override;
    void onDisable() override;
    static void describe(engine::data::Describe<PhoneChatDetailCell> &d);

private:
    void DrawReward(const cfg::Hearthold::CommonRewardInfo *reward, bool claimed);
    void DrawTask();

    engine::Ref<engine::Image> _npcImage, _image1, _image2;
    engine::Ref<engine::Text> _text1, _text2, _text3, _rewardTitleText, _rewardTitleGreyText, _taskTextGroupText1,
        _taskTextGroupText2;
    engine::Ref<engine::Button> _mainBtn, _mainBtn2;
    engine::Ref<engine::GameObject> _rewardLayer, _taskLayer, _imgSystemTaskBG, _imgSystemRewardBG, _objNPCHead,
        _taskTextGroup;
    engine::Ref<engine::ToneEffect> _uiEffect, _systemRewardEffect;
    engine::Ref<Nerith::Framework::SimpleAnimation> _animation;
    engine::Ref<engine::CanvasGroup> _contentCanvasGroup, _subCanvasGroup;
    engine::Tween _typing;
    int _index = 0;
    bool _isPlayAnimation = false;
};

class PhoneChatDetailPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr float ScrollerHeight = 1315;
    static constexpr float ContentWidth = 940;

    void OnCreate() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void SetData(PhoneChat::PhoneChatNpcModel *model);
    void ReloadData();
    void AddDialogue(PhoneChat::PhoneChatDialogueModel &dialogue);
    void AddNewContent(PhoneChat::PhoneChatDialogueModel &dialogue, const cfg::Hearthold::PhoneChatContentBase &content);
    void ShowImageLayer(engine::Sprite *picture);
    void RefreshBottom();

    // The player's buttons.
    void OnSend();
    void OnOptions();
    void OnOption(int which);
    void OnOptionSelect();
    void OnSkip();
    void OnImageClose();
    void OnBtnClose();

    PhoneChat::PhoneChatNpcModel *Model() const { return _model; }
    const std::vector<PhoneChatDetailCell *> &Cells() const { return _cellList; }
    int SeparatorCount() const { return static_cast<int>(_dialogueLineList.size()); }
    bool ScrollRunning() const { return currentTween.isActive(); }
    // Zero already counts as pending: a frame of -1 gives false, 0 gives true.
    bool SizeRoutinePending() const { return _sizeFrame >= 0; }
    engine::GameObject *Widget(const char *name);
    engine::RectTransform *ContentRect();

    engine::Ref<PhoneUI> PhoneUIRef;
    static void describe(engine::data::Describe<PhoneChatDetailPage> &d);

private:
    PhoneChatDetailCell *TakeCell(const cfg::Hearthold::PhoneChatContentBase &content);
    void AddCell(PhoneChat::PhoneChatDialogueModel &dialogue, const cfg::Hearthold::PhoneChatContentBase &content,
                 int index, bool animate);
    void AddSeparator(bool layout);
    void ReturnAll();
    void StartSizeRoutine();
    void RunSizeRoutine();
    void StopRoutines();
    void ShowCover(bool show);
    void FadeLayer(const char *name, float to, float seconds, bool hideAtEnd);
    const cfg::Hearthold::PhoneChatContentBase *PendingContent() const;

    PhoneChat::PhoneChatNpcModel *_model = nullptr;
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
    engine::Tween currentTween;
    // One handle per key, so tweens under different names can run side by side, while storing
    // another under the same name replaces the earlier handle.
    std::map<std::string, engine::Tween> _layerTweens;
    std::vector<PhoneChatDetailCell *> _cellList;
    std::vector<engine::GameObject *> _dialogueLineList;
    // Keyed by the template's address, so a template must stay alive and in place while its entry
    // is in use.
    std::map<const engine::GameObject *, std::vector<engine::GameObject *>> _pool;
    // The reverse lookup that tells which pool an object belongs to. With two objects made from
    // template A and one from B, this holds three entries, two of them pointing to A.
    std::map<engine::GameObject *, const engine::GameObject *> _origin; // a pooled object's template
    std::map<std::string, engine::Ref<engine::GameObject>> _widgets;
    std::int32_t _currentSelectOption = 0;
    // Read-only config records, both null until options are set; the page cannot modify them
    // through these pointers.
    const cfg::Hearthold::PhoneChatOptionData *_currentOption1 = nullptr, *_currentOption2 = nullptr;
    // Any negative value means idle. Ending the routine therefore has to write -1, since resetting
    // to 0 would leave it pending.
    int _sizeFrame = -1;
};

} // namespace AppLogic
