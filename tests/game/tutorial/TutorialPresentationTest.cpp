// What a guide puts on screen and what finger hints do: targets and their rectangles, the click area, the
// dialog, the mask, the click and page nodes, and the weak guide.
#include "PresentationFixture.h"
#include "tests/game/platform/AnalyticsFixture.h"
#include "TutorialFixture.h"

#include "game/framework/clock/AppTimeUtil.h"
#include "game/tutorial/TweenAnim.h"
#include "game/tutorial/WeakGuideManager.h"
#include "game/tutorial/nodes/ClickNodes.h"
#include "game/tutorial/nodes/DialogNodes.h"

#include "game/ui/framework/WorldUIElement.h"
#include "game/ui/widgets/UITab.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/framework/audio/AudioConfig.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace presentationtest {
namespace {

using Step = Nerith::Framework::WeakGuideConfig::WeakGuideStepInfo;

// Each side is compared on its own with an absolute tolerance of 0.01, and the checks don't abort,
// so a bad rectangle reports all its wrong sides at once. A failure points into this helper, which
// is why the looping callers add a SCOPED_TRACE.
void expectRect(const engine::Rect& a, const engine::Rect& b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    EXPECT_NEAR(a.width, b.width, 0.01f);
    EXPECT_NEAR(a.height, b.height, 0.01f);
}

// ---- Targets --------------------------------------------------------------------------------------------------

TEST(TutorialTargets, AWorldRectRoundTripsForEveryPivotAndABoxAtAnAngleHoldsAllItsCorners) {
    Screen s;
    auto* parent = ui("Parent", &s.content->transform(), {100, 200, 600, 600});
    // The target rectangle is given in world coordinates, not relative to the parent, so
    // SetWorldRect has to undo the parent's offset, the anchors and the pivot together.
    const engine::Rect target{250, 430, 180, 90};
    // Both extremes, the centre and an uneven pivot are tried; an error in the pivot offset that
    // cancels out at 0.5 still shows at {0.2, 0.8}.
    for (engine::vec2 pivot : {engine::vec2{0, 0}, {0.5f, 0.5f}, {1, 1}, {0.2f, 0.8f}}) {
        SCOPED_TRACE(std::to_string(pivot.x) + "," + std::to_string(pivot.y));
        auto* g = ui("Element", &parent->transform());
        // Both anchors sit on one point, 30% across and 70% up the parent, so the element's size
        // does not come from stretching with the parent.
        g->rectTransform()->anchorMin = g->rectTransform()->anchorMax = {0.3f, 0.7f};
        g->rectTransform()->pivot = pivot;
        TutorialUtility::SetWorldRect(*g->rectTransform(), target);
        expectRect(TutorialUtility::GetWorldRect(*g->rectTransform()), target);
    }

    // A camera looking down at the box from the side: the front face alone gives a smaller rectangle.
    auto* camGo = engine::world().createObject("Camera");
    auto* cam = camGo->addComponent<engine::Camera>();
    // Under perspective the near and far faces of the box project at different sizes, so their
    // corners do not fall on the same screen points.
    cam->orthographic = false;
    camGo->transform().setPosition({0, 6, -10});
    camGo->transform().setRotation(glm::quat(glm::radians(engine::vec3{30, 20, 0})));
    engine::Bounds box;
    box.center = {0, 0, 0};
    box.extents = {1, 1, 1};
    const engine::Rect all = TutorialUtility::ToWorldRect(box, *cam);
    // The box is flattened to its near side: the centre moves to z = -1 and the depth becomes 0.
    // The camera stands at z = -10, so that is the face turned towards it.
    engine::Bounds front = box;
    front.center.z = -1;
    front.extents.z = 0;
    const engine::Rect face = TutorialUtility::ToWorldRect(front, *cam);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs of x, y and z. For i = 5, binary 101, the
        // corner is {1, -1, 1}; eight values cover the eight corners.
        const engine::vec3 corner{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
        const engine::vec3 p = cam->worldToScreenPoint(corner);
        EXPECT_GE(p.x, all.xMin() - 0.01f);
        EXPECT_LE(p.x, all.xMax() + 0.01f);
        EXPECT_GE(p.y, all.yMin() - 0.01f);
        EXPECT_LE(p.y, all.yMax() + 0.01f);
    }
    // Had the projection used the front face alone, both rectangles would be equal and this would
    // fail. The comparison is strict for that reason.
    EXPECT_GT(all.width * all.height, face.width * face.height);
}

TEST(TutorialTargets, ListsAndRegistriesFindTheirTargetsAndAGoneTargetIsAnError) {
    Screen s;
    auto* list = ui("List", &s.content->transform());
    auto* listRef = list->addComponent<TutorialListUiRef>();
    listRef->Id = "TestList";
    // FindElement counts the list's children from 0, so three items make 0 to 2 valid and 3 the
    // first index out of range.
    for (int i = 0; i < 3; ++i) ui("Item" + std::to_string(i), &list->transform());
    EXPECT_THROW(listRef->FindElement(3), std::out_of_range);
    EXPECT_EQ(listRef->FindElement(2)->name, "Item2");
    // An empty marker id gives the item itself, the same as leaving the id out.
    EXPECT_EQ(listRef->FindElement(0, "")->name, "Item0");
    // The marker hangs below Item0 and is created inactive, so the lookup has to search inactive
    // children too.
    auto* hidden = ui("Hidden", list->transform().child(0), {}, false);
    hidden->addComponent<TutorialListUiElementRef>()->Id = "Sign";
    EXPECT_EQ(listRef->FindElement(0, "Sign"), hidden) << "an inactive marker counts";
    // Index 1 is valid but Item1 holds no such marker. That is a runtime_error, kept apart from
    // the out_of_range of a bad index.
    EXPECT_THROW(listRef->FindElement(1, "Sign"), std::runtime_error);

    // Two markers of one id: the one enabled later wins.
    auto* first = ui("First", &s.content->transform());
    // The id is assigned after the component has been added to an active object, so the object is
    // switched off and on to enable the marker again with its id in place.
    first->addComponent<TutorialUiRef>()->Id = "Twice";
    first->setActive(false);
    first->setActive(true);
    auto* second = ui("Second", &s.content->transform());
    auto* secondRef = second->addComponent<TutorialUiRef>();
    secondRef->Id = "Twice";
    // The second marker takes the direct way: RegisterId is called once the id is set, with no
    // toggling. Being registered later, it replaces the first one.
    secondRef->RegisterId();
    EXPECT_EQ(TutorialUiRef::Find("Twice").get(), second);

    // A destroyed target reads empty: the node's error, not a dangling object.
    engine::world().destroy(second);
    s.h.step();
    // The first marker is still alive, yet the lookup does not fall back to it. The id stays tied
    // to the later registration even when that object is gone.
    EXPECT_FALSE(TutorialUiRef::Find("Twice"));
    // A try block is used here because the message text matters as well as the type; EXPECT_THROW
    // would check the type alone.
    try {
        FindTutorialTarget("Twice");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("没有找到指定的UI对象"), std::string::npos);
    }
    // The two registries treat an unknown id differently: the tutorial one throws, while the weak
    // guide one returns null and leaves a log entry, so its callers have to check the result.
    EXPECT_THROW(TutorialUiRef::Find("NeverRegistered"), std::runtime_error);
    EXPECT_EQ(WeakGuideUiRef::Find("NeverRegistered"), nullptr);
    EXPECT_TRUE(s.h.log().contains("找不到弱引导UI引用[NeverRegistered]"));
}

// ---- Click area -----------------------------------------------------------------------------------------------

TEST(TutorialButton, ATapReachesTheTargetOnceASecondaryClickDoesNotAndHideLetsGo) {
    Screen s;
    auto* target = ui("Target", &s.content->transform(), {400, 800, 200, 100});
    target->addComponent<engine::Image>();
    auto* probe = target->addComponent<PointerProbe>();
    auto* input = s.page<Tutorial_Input>(UIPageId::Tutorial_Input);
    // A page cannot be fetched before it has been opened, so the pointer is asked for again after
    // OpenPage.
    ASSERT_EQ(input, nullptr);
    s.manager->OpenPage(UIPageId::Tutorial_Input, false, false);
    input = s.page<Tutorial_Input>(UIPageId::Tutorial_Input);
    ASSERT_NE(input, nullptr);
    // The area is laid over the target and takes its rectangle. From here on a tap at that place
    // meets the area first, and the target hears of it by forwarding.
    auto* area = input->AddClickAreaAndSync(*target);
    TutorialFingerConfig config;
    config.Direction = TutorialFingerConfig::FingerDirection::Left;
    area->ShowFinger(config);
    // The shown finger is identified by its object name, which matches the configured direction.
    EXPECT_EQ(area->ShownFinger()->name, "Left");
    expectRect(TutorialUtility::GetWorldRect(*area->gameObject().rectTransform()), {400, 800, 200, 100});

    Nerith::Framework::CoroutineDriverContainer driver;
    bool waited = false;
    // The driver is separate from the world's frames: the coroutine goes on when Update is called
    // here. One update without a tap shows that the wait does not end by itself.
    driver.StartCoroutine(area->WaitClick(), [&] { waited = true; });
    driver.Update();
    EXPECT_FALSE(waited);
    // The point is the middle of the target: 400 + 200 / 2 and 800 + 100 / 2. The hit is the area,
    // so the counts on the probe below come from forwarding.
    const auto tap = s.tapAt({500, 850});
    EXPECT_EQ(tap.hit, &area->gameObject());
    driver.Update();
    driver.Update();
    EXPECT_TRUE(waited);
    // One of each event proves the tap is passed on once. A second delivery, say one direct and
    // one forwarded, would make these 2.
    EXPECT_EQ(probe->down, 1);
    EXPECT_EQ(probe->up, 1);
    EXPECT_EQ(probe->click, 1);

    engine::PointerEventData secondary;
    secondary.button = engine::PointerButton::Right;
    // The handler is called directly, without a raycast, so the test depends on the button check
    // alone.
    area->onPointerClick(secondary);
    EXPECT_EQ(probe->click, 1) << "only the primary button clicks the target";

    // Hide lets a target still pressed go.
    const int exits = probe->exit;
    area->Hide();
    EXPECT_EQ(probe->exit, exits + 1);
    EXPECT_FALSE(area->gameObject().activeSelf());
    // Hide also drops the reference, so a hidden area cannot go on forwarding to its former
    // target.
    EXPECT_FALSE(area->Target);
}

// ---- Dialog ---------------------------------------------------------------------------------------------------

struct DialogPage {
    Screen s;
    TutorialConfig config;
    std::vector<std::string> analytics;
    // This one flag backs both the query and the setter of the context below, so a skip confirmed
    // through the page is seen by later dialogs of the same fixture.
    bool skipped = false;
    Tutorial_Dialog* page = nullptr;
    Nerith::Framework::CoroutineDriverContainer driver;
    // Set by the coroutine's completion callback. Starting another dialog does not reset it, so a
    // test that runs two dialogs clears it in between.
    bool ended = false;

    // The callbacks go into a context shared by the process and capture this object's address. The
    // fixture therefore must not be copied or moved, and a second one alive at the same time would
    // take over the callbacks of the first.
    explicit DialogPage(engine::Harness* h = nullptr) : s(h) {
        auto& c = TutorialPageContext::Get();
        c.Config = [this] { return &config; };
        c.RunningGuideId = [] { return std::string("测试"); };
        c.OnShuShuGuide = [this](const std::string& step) { analytics.push_back(step); };
        c.HasSkippedDialogue = [this] { return skipped; };
        c.SetSkippedDialogue = [this] { skipped = true; };
        // The root is created inactive and switched on at the very end, so that the page is
        // enabled with its text, button, models and overlays already set.
        auto* root = ui("Tutorial_Dialog", &s.content->transform(), {0, 0, 1080, 1920}, false);
        auto* text = ui("DialogueText", &root->transform(), {40, 40, 1000, 300});
        auto* next = ui("NextButton", &root->transform(), {0, 0, 1080, 1920});
        next->addComponent<engine::Image>();
        page = root->addComponent<Tutorial_Dialog>();
        page->DialogueText = ref(text->addComponent<engine::Text>());
        page->NextButton = ref(next->addComponent<engine::Button>());
        // The position in this list is what SetNpcState selects by, so the number and order of the
        // models matter.
        for (int i = 0; i < 8; ++i) page->Models.push_back(ref(ui("Model" + std::to_string(i), &root->transform())));
        page->BlackOverlay_Low = ref(ui("Low", &root->transform())->addComponent<engine::Image>());
        page->BlackOverlay_High = ref(ui("High", &root->transform())->addComponent<engine::Image>());
        root->setActive(true);
    }
    // The context outlives the fixture. Without this reset its callbacks would keep pointing at a
    // destroyed object.
    ~DialogPage() { TutorialPageContext::Get() = {}; }
    void start(const TutorialDialog& d) { driver.StartCoroutine(page->StartDialog(d), [this] { ended = true; }); }
    // The world moves first and the dialog's coroutine second, so the coroutine sees the state of
    // the frame just run.
    void frame(double dt = 1.0 / 60) {
        s.h.step(1, dt);
        driver.Update();
    }
    // The button's handler is called directly, and the frame after it gives the coroutine a chance
    // to react. Checks can follow a tap without further stepping.
    void tap() {
        page->NextButtonOnClick();
        frame();
    }
};

// The step is empty unless given, for tests that do not look at analytics.
TutorialDialog::Dialog line(std::string idt, std::string step = {}) {
    TutorialDialog::Dialog l;
    l.IDT = std::move(idt);
    l.AnalyticsParam = std::move(step);
    return l;
}

TEST(TutorialPages, FiftyColouredCharactersTypeInTwoSecondsATapCompletesAndTheNextAdvances) {
    // Twenty coloured and thirty plain characters make 50 visible ones. The tags add 15 + 8 = 23
    // more to the string, 73 in all, and these must not count towards the typing.
    const std::string fifty = "<color=#FF0000>" + std::string(20, 'a') + "</color>" + std::string(30, 'b');
    TutorialDialog dialog;
    dialog.DialogList = {line(fifty, "one"), line("second", "two")};
    {
        // The inner scope ends this fixture before the next one is built. Otherwise its destructor
        // would run last, after the second had installed its callbacks, and the two would share
        // one context meanwhile.
        DialogPage d;
        d.start(dialog);
        d.frame();
        EXPECT_EQ(d.page->LineIndex(), 0);
        // Just the harness is stepped here, not the coroutine driver, so the typing has to advance
        // with the world's frames. Fifty characters in two seconds are 25 after one; the margin of
        // 2 allows for the frames around it.
        d.s.h.stepFor(1.0);
        EXPECT_NEAR(d.page->VisibleCount(), 25, 2);
        // Together with the second before, 2.05 seconds have passed, slightly more than the two
        // the line needs.
        d.s.h.stepFor(1.05);
        EXPECT_EQ(d.page->VisibleCount(), 50);
        EXPECT_FALSE(d.page->IsTyping());
    }
    // A tap during typing shows the whole line, the next tap moves on.
    DialogPage e;
    e.start(dialog);
    e.frame();
    e.frame();
    // Typing must still be under way, or the next tap would pass the line instead of completing it
    // and the test would prove nothing.
    ASSERT_TRUE(e.page->IsTyping());
    e.tap();
    EXPECT_FALSE(e.page->IsTyping());
    EXPECT_EQ(e.page->VisibleCount(), 50);
    // Completing the text leaves the index alone; it takes the second tap to move it.
    EXPECT_EQ(e.page->LineIndex(), 0);
    e.tap();
    EXPECT_EQ(e.page->LineIndex(), 1);
}

TEST(TutorialPages, ALineWaitingForItsTapPutsBackTheDialogsOverlayEachFrame) {
    DialogPage d;
    TutorialDialog dialog;
    dialog.DialogList = {line("a")};
    dialog.BlackOverlayState = DialogBlackOverlayState::High;
    d.start(dialog);
    d.frame();
    d.frame();
    // The overlay is changed behind the dialog's back, as other code might do while the line
    // waits.
    d.page->SetBlackOverlay(DialogBlackOverlayState::None);
    // This confirms the overlay really went off, so that seeing it on after the next frame can be
    // put down to the waiting line.
    ASSERT_FALSE(d.page->BlackOverlay_High->gameObject().activeSelf());
    d.frame();
    EXPECT_TRUE(d.page->BlackOverlay_High->gameObject().activeSelf());
    EXPECT_FALSE(d.page->BlackOverlay_Low->gameObject().activeSelf());
}

TEST(TutorialPages, LinesReportAsTheyArePassedAConfirmedSkipEndsLaterDialogsAndTheSpeakerShows) {
    DialogPage d;
    TutorialDialog dialog;
    dialog.DialogList = {line("a", "one"), line("b", "two"), line("c", "three")};
    d.start(dialog);
    d.frame();
    // Each line takes two taps, one to complete and one to pass it. The check on ended stops the
    // tapping if the dialog finishes early.
    for (int i = 0; i < 3 && !d.ended; ++i) {
        d.tap();   // completes the line
        // With i lines passed there are i reports: none while the first line is on screen, one
        // while the second is. A step is reported on passing, not when its text is complete.
        if (i < 2) EXPECT_EQ(d.analytics.size(), static_cast<std::size_t>(i));
        d.tap();   // passes it
    }
    d.frame();
    EXPECT_EQ(d.analytics, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(d.ended);

    // Once confirmed, the skip ends a dialog at its first tap, with nothing reported for the line on screen.
    d.skipped = true;
    d.ended = false;
    d.analytics.clear();
    d.start(dialog);
    d.frame();
    d.page->OnBtnSkipClick();
    d.frame();
    d.frame();
    EXPECT_TRUE(d.ended);
    // The line on screen carries the step "one", so an empty list shows that the skip does not
    // count as passing the line.
    EXPECT_TRUE(d.analytics.empty());

    d.page->SetNpcState(DialogNPCState::Surprised, DialogNPCType::Secretary);
    // All eight models are checked, since choosing one must also switch the others off. This state
    // and type together select index 5.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d.page->Models[i]->activeSelf(), i == 5) << i;
    // With no speaker type the state does not matter: every model goes off, including the one just
    // shown.
    d.page->SetNpcState(DialogNPCState::Idle, DialogNPCType::None);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(d.page->Models[i]->activeSelf());

    // An overlay state the dialog does not know hides both and says so.
    d.page->SetBlackOverlay(DialogBlackOverlayState::High);
    EXPECT_TRUE(d.page->BlackOverlay_High->gameObject().activeSelf());
    // The value 7 is cast in to get past the enum. The High overlay was switched on first, so that
    // hiding it can be seen.
    d.page->SetBlackOverlay(static_cast<DialogBlackOverlayState>(7));
    EXPECT_FALSE(d.page->BlackOverlay_High->gameObject().activeSelf());
    EXPECT_FALSE(d.page->BlackOverlay_Low->gameObject().activeSelf());
    EXPECT_TRUE(d.s.h.log().contains(engine::LogLevel::Error, "对话黑色遮罩状态未知: 7"));
}

TEST(TutorialPages, TheSpeakerDrawsIntoItsOwnTextureAndLinesSpeakTheirVoiceOrATypingSound) {
    using namespace Nerith::Framework::Audio;
    // The harness is made here and handed to the page fixture, so it can be stepped before the
    // page exists and its log outlasts the page.
    engine::Harness h;
    // Long clips behind their names, so a sound still plays when the test looks.
    std::map<AudioClipName, std::unique_ptr<engine::AudioClip>> clips;
    // The audio configuration is shared by the process, so its table is copied here and put back
    // at the end of the test.
    const auto prefabs = AudioConfig::Instance()->AudioPrefabs;
    for (AudioClipName n : {AudioClipName::sfx_ui_dialog_01, AudioClipName::sfx_ui_dialog_02,
                            AudioClipName::sfx_ui_dialog_03, AudioClipName::sfx_ui_dialog_04,
                            AudioClipName::bgm_map_1, AudioClipName::bgm_loading}) {
        auto c = std::make_unique<engine::AudioClip>();
        c->name = std::string(AudioClipNameToString(n));
        c->length = 10;
        // The reference carries the clip's enum value plus one in its first number, and the
        // resolver below subtracts it again. Both sides have to change together.
        AudioConfig::Instance()->AudioPrefabs[n] = Nerith::Framework::AssetPathRef(static_cast<int>(n) + 1, 1, 1, 1, 1);
        clips[n] = std::move(c);
    }
    // The resolver holds the local clip map by reference, so it must be removed before the map
    // goes out of scope. A name without a clip resolves to null.
    AudioConfig::SetClipResolver([&](const Nerith::Framework::AssetPathRef& r) -> engine::AudioClip* {
        auto it = clips.find(static_cast<AudioClipName>(r._val0 - 1));
        return it == clips.end() ? nullptr : it->second.get();
    });
    h.step();
    {
        DialogPage d(&h);
        d.config.TypeAudio = {AudioClipName::sfx_ui_dialog_01, AudioClipName::sfx_ui_dialog_02,
                              AudioClipName::sfx_ui_dialog_03, AudioClipName::sfx_ui_dialog_04};
        auto* camGo = engine::world().createObject("SpeakerCamera");
        // Camera and image both start inactive, so finding them active later shows that the page
        // switched them on.
        camGo->setActive(false);
        d.page->dialogModelCamera = ref(camGo->addComponent<engine::Camera>());
        d.page->dialogModelRawImage = ref(ui("Speaker", &d.page->transform(), {}, false)->addComponent<engine::RawImage>());
        // The fixture has already enabled the page, before camera and image were assigned.
        // Switching it off and on makes it set up the speaker with them, and the count in between
        // gives the number of textures without its own.
        d.page->gameObject().setActive(false);
        const int live = engine::RenderTexture::liveCount();
        d.page->gameObject().setActive(true);
        auto* texture = d.page->SpeakerTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->name, "RT_Tutorial_Dialog");
        EXPECT_EQ(texture->width, 1024);
        EXPECT_EQ(texture->depthBits(), 24);
        EXPECT_EQ(d.page->dialogModelCamera->targetTexture.get(), texture);
        EXPECT_TRUE(camGo->activeSelf()) << "the speaker camera draws while the page shows";
        EXPECT_EQ(d.page->dialogModelRawImage->texture.get(), texture);
        EXPECT_TRUE(d.page->dialogModelRawImage->gameObject().activeSelf());
        // Exactly one texture more: enabling the page must not create a second or leave one
        // behind.
        EXPECT_EQ(engine::RenderTexture::liveCount(), live + 1);

        TutorialDialog dialog;
        // The dialog's sound and the line's sound are separate: this one runs for the whole
        // dialog, while the lines below differ. The first has its own voice, the second none, the
        // third an unknown name.
        dialog.Audio = "bgm_loading";
        dialog.DialogList = {line("a", "one"), line("b", "two"), line("c", "three")};
        dialog.DialogList[0].Audio = "bgm_map_1";
        dialog.DialogList[2].Audio = "nope";
        d.start(dialog);
        d.frame();
        EXPECT_EQ(d.page->DialogSoundClip(), clips[AudioClipName::bgm_loading].get());
        EXPECT_EQ(d.page->LineSoundClip(), clips[AudioClipName::bgm_map_1].get()) << "a line's own voice";
        // The first tap completes the line's text and the second passes it, which brings up the
        // line without a voice.
        d.tap();
        d.tap();
        ASSERT_EQ(d.page->LineIndex(), 1);
        const auto* typing = d.page->LineSoundClip();
        ASSERT_NE(typing, nullptr) << "a line without a voice gets a typing sound";
        // Searching backwards from position 0 is a test for a prefix. Which of the four typing
        // sounds plays is left open, so the test accepts each of them.
        EXPECT_EQ(typing->name.rfind("sfx_ui_dialog_0", 0), 0u) << typing->name;
        d.tap();
        d.tap();
        // An unknown voice name is not treated like a missing one: no typing sound stands in for
        // it, the line is silent and a warning names the entry.
        EXPECT_EQ(d.page->LineSoundClip(), nullptr) << "the earlier line's sound stops";
        EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "对话语音未知: nope"));
        d.tap();
        d.tap();
        d.frame();
        EXPECT_TRUE(d.ended);
        EXPECT_EQ(d.page->DialogSoundClip(), nullptr) << "the end stops the dialog's sound";

        // Disabling the page undoes the set-up: the camera loses its target and goes off, and the
        // texture is released, which brings the count back to where it was.
        d.page->gameObject().setActive(false);
        EXPECT_EQ(d.page->SpeakerTexture(), nullptr);
        EXPECT_FALSE(d.page->dialogModelCamera->targetTexture);
        EXPECT_FALSE(camGo->activeSelf());
        EXPECT_EQ(engine::RenderTexture::liveCount(), live);
    }
    // The page is gone by now, closed with the scope above, so nothing of it still asks for clips
    // when the resolver and table are taken back.
    AudioConfig::SetClipResolver({});
    AudioConfig::Instance()->AudioPrefabs = prefabs;
}

TEST(TutorialPages, AlphaFadesPauseResumeAndStop) {
    Screen s;
    // The object stays inactive until the animation is in place, because PlayOnEnable starts it at
    // the moment of activation.
    auto* g = ui("Faded", &s.content->transform(), {}, false);
    auto* group = g->addComponent<engine::CanvasGroup>();
    auto* c = g->addComponent<Tutorial::TweenAnim::TweenAnimController>();
    auto anim = std::make_unique<Tutorial::TweenAnim::AlphaTweenAnim>();
    anim->Duration = 1;
    anim->From = 0;
    anim->To = 1;
    // Ownership moves into the controller on the next line. This plain pointer stays usable as
    // long as the controller keeps the animation.
    auto* alpha = anim.get();
    c->TweenAnims.push_back(std::move(anim));
    c->PlayOnEnable = true;
    g->setActive(true);
    s.h.stepFor(0.5);
    const float half = group->alpha;
    // Halfway through a fade of one second the alpha must have risen clearly, but the bound is
    // loose and does not fix the easing curve or the exact frame.
    EXPECT_GT(half, 0.2f);
    c->Pause();
    s.h.stepFor(0.5);
    // Half a second would have finished the fade, so an unchanged value means the pause really
    // holds the time, not just the display.
    EXPECT_FLOAT_EQ(group->alpha, half);
    c->Resume();
    s.h.stepFor(0.2);
    EXPECT_GT(group->alpha, half);
    c->Stop();
    EXPECT_FALSE(alpha->IsPlaying());
    const float stopped = group->alpha;
    s.h.stepFor(0.5);
    // Stopping leaves the alpha where it was; it neither jumps to the end value nor returns to the
    // start.
    EXPECT_FLOAT_EQ(group->alpha, stopped);
}

// ---- Mask -----------------------------------------------------------------------------------------------------

struct MaskGuide {
    // Declared before the screen because the screen is built on this object's harness. Members are
    // destroyed in reverse, so the harness also outlives the screen.
    tutorialtest::Tutorial t;
    Screen s{&t.h};
    MaskGuide() { t.init(); }
    engine::GameObject* target(const std::string& id, engine::Rect r) {
        auto* g = ui(id, &s.content->transform(), r);
        g->addComponent<TutorialUiRef>()->Id = id;
        // The id was assigned after the component was added, so the registration is made
        // explicitly.
        g->getComponent<TutorialUiRef>()->RegisterId();
        return g;
    }
    // The page is looked up at each call, so call this after a node or the manager has opened the
    // mask.
    Tutorial_Mask* mask() { return s.page<Tutorial_Mask>(UIPageId::Tutorial_Mask); }
};

TEST(TutorialDialogNodes, AMaskBubbleShowsAtTheLastHoleOnceTheFirstFocusEndsUnlessTheMaskWentFirst) {
    MaskGuide m;
    m.target("A", {100, 100, 200, 100});
    m.target("B", {600, 1200, 300, 150});
    ShowMaskNode node;
    // The order counts: the bubble goes to the last target, B, and its rectangle is what the test
    // expects further down.
    node.TargetUiIds = {"A", "B"};
    node.NeedBubble = true;
    node.BubbleType = MaskBubbleType::Top;
    node.BubbleIDT = "Bubble_Key";
    node.Run(*m.t.m);
    auto* mask = m.mask();
    ASSERT_NE(mask, nullptr);
    // The holes are there as soon as Run returns; the bubble index of -1 means none is shown yet.
    EXPECT_EQ(mask->ShownHoles(), 2);
    EXPECT_EQ(mask->ShownBubble(), -1) << "not before the focus ends";
    // This is long enough for the focus animation to end, which is what brings up the bubble.
    m.s.h.stepFor(0.6);
    EXPECT_EQ(mask->ShownBubble(), static_cast<int>(MaskBubbleType::Top));
    expectRect(TutorialUtility::GetWorldRect(*mask->BubbleRoot), {600, 1200, 300, 150});

    // Hidden before the focus ends: no bubble.
    HideMaskNode hide;
    hide.Run(*m.t.m);
    // The first hide gets thirty frames to finish. After that, show and hide follow each other
    // with no frame between, so the focus is cut off before it could end.
    m.s.h.step(30);
    node.Run(*m.t.m);
    hide.Run(*m.t.m);
    m.s.h.stepFor(0.6);
    EXPECT_EQ(mask->ShownBubble(), -1);

    // Without the focus: holes, no bubble.
    node.IgnoreFocusAnim = true;
    node.Run(*m.t.m);
    m.s.h.stepFor(0.6);
    EXPECT_EQ(mask->ShownHoles(), 2);
    EXPECT_EQ(mask->ShownBubble(), -1);
}

TEST(TutorialDialogNodes, AHoleOverAWorldSpaceElementFollowsTheCameraAndTakesTheBubbleAlong) {
    MaskGuide m;
    auto* camGo = engine::world().createObject("LevelCamera");
    auto* cam = camGo->addComponent<engine::Camera>();
    cam->orthographic = false;
    camGo->transform().setPosition({200, 150, -600});
    // The main camera is supplied through a function shared by the process. It holds a pointer to
    // this test's camera, so it has to be cleared at the end.
    TutorialUtility::MainCamera() = [cam] { return cam; };
    auto* world = ui("WorldCanvas", &m.s.content->transform());
    // This component on an ancestor is what marks the element as world-space, so the hole follows
    // it through the camera instead of copying its rectangle.
    world->addComponent<Nerith::LightWeightUI::WorldUIElement>();
    auto* target = ui("Sign", &world->transform(), {100, 100, 120, 60});
    target->addComponent<TutorialUiRef>()->Id = "Sign";
    target->getComponent<TutorialUiRef>()->RegisterId();
    ShowMaskNode node;
    node.TargetUiIds = {"Sign"};
    node.NeedBubble = true;
    node.BubbleType = MaskBubbleType::Top;
    node.BubbleIDT = "Bubble_Key";
    node.Run(*m.t.m);
    auto* mask = m.mask();
    ASSERT_NE(mask, nullptr);
    m.s.h.stepFor(0.6);
    ASSERT_EQ(mask->ShownBubble(), static_cast<int>(MaskBubbleType::Top));
    // The expected rectangle is projected anew at each call, with the camera where it stands at
    // that moment.
    auto seen = [&] { return TutorialUtility::ToWorldRect(TutorialUtility::GetBounds(*target->rectTransform()), *cam); };
    const engine::Rect before = seen();
    // One target makes one hole, so it is the first area. The pointer is kept to look at the same
    // area after the camera moves and after hiding.
    auto* hole = mask->_guideAreas[0].get();
    expectRect(TutorialUtility::GetWorldRect(*hole->Rect()), before);

    // The camera pans and comes closer: the hole and its bubble stay on the element.
    camGo->transform().setPosition({260, 120, -450});
    // No node runs again here; the hole has to follow through the page's own frames.
    m.s.h.step(2);
    const engine::Rect after = seen();
    // The move must shift the element by more than 10 units. With a smaller one, a hole that
    // stayed behind might still look right.
    ASSERT_GT(std::abs(after.x - before.x), 10.f);
    expectRect(TutorialUtility::GetWorldRect(*hole->Rect()), after);
    expectRect(TutorialUtility::GetWorldRect(*mask->BubbleRoot), after);

    // Hidden, the hole lets the element go.
    HideMaskNode().Run(*m.t.m);
    EXPECT_FALSE(hole->Tracking3dUi);
    TutorialUtility::MainCamera() = {};
}

TEST(TutorialPages, ThreeEmphasisesOverATemplateOfTwoHolesMakeOneAndReopeningReusesThem) {
    MaskGuide m;
    m.s.manager->OpenPage(UIPageId::Tutorial_Mask, false, false);
    auto* mask = m.mask();
    for (int i = 0; i < 3; ++i) mask->Emphasize(engine::Rect{100.f * i, 100, 50, 50});
    EXPECT_EQ(mask->_guideAreas.size(), 3u);
    // The page object survives closing, so the pointer taken earlier is used again after the page
    // reopens.
    m.s.manager->ClosePage(UIPageId::Tutorial_Mask, false);
    m.s.manager->OpenPage(UIPageId::Tutorial_Mask, false, false);
    // Reopening hides the holes of the last time but keeps their areas. The next three calls reuse
    // them: the count stays 3 and does not grow to 6.
    EXPECT_EQ(mask->ShownHoles(), 0);
    for (int i = 0; i < 3; ++i) mask->Emphasize(engine::Rect{100.f * i, 100, 50, 50});
    EXPECT_EQ(mask->_guideAreas.size(), 3u);
    EXPECT_EQ(mask->ShownHoles(), 3);
}

// ---- Click and page nodes -------------------------------------------------------------------------------------

TEST(TutorialClickNodes, TheClickAreaDependsOnWhatTheTargetIs) {
    MaskGuide m;
    m.s.manager->OpenPage(UIPageId::Tutorial_Input, false, false);
    auto* input = m.s.page<Tutorial_Input>(UIPageId::Tutorial_Input);
    auto* world = ui("WorldMarker", &m.s.content->transform());
    world->addComponent<Nerith::LightWeightUI::WorldUIElement>();
    struct Case {
        const char* name;
        // The target is built inside the loop, when its case runs, so the objects of later cases
        // do not exist yet.
        std::function<engine::GameObject*()> make;
        const char* forwardedTo;   // null: no target
        bool tracks;
    };
    const Case cases[] = {
        {"button", [&] {
             auto* g = m.target("Btn", {100, 100, 100, 100});
             // The button sits on a child, so the click has to go to that child and not to the
             // registered object around it.
             ui("Inner", &g->transform())->addComponent<engine::Button>();
             return g;
         }, "Inner", true},
        {"tab", [&] {
             auto* g = m.target("Tab", {100, 300, 100, 100});
             ui("TabInner", &g->transform())->addComponent<UITab>();
             return g;
         }, "TabInner", true},
        {"box", [&] {
             auto* g = m.target("Box", {100, 500, 100, 100});
             // A target with these bounds still gets a click area, but one that forwards to
             // nothing and tracks no element.
             g->addComponent<TutorialBounds>();
             return g;
         }, nullptr, false},
        {"world-space", [&] {
             auto* g = ui("OnMarker", &world->transform(), {100, 700, 100, 100});
             // The same kind of button as in the first case, but under the world-space marker, so
             // the area follows it in 3D.
             ui("WorldBtn", &g->transform())->addComponent<engine::Button>();
             return g;
         }, "WorldBtn", true},
        {"plain", [&] { return m.target("Plain", {100, 900, 100, 100}); }, "Plain", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* target = c.make();
        auto* area = MakeClickArea(*input, *target);
        ASSERT_NE(area, nullptr);
        if (c.forwardedTo)
            EXPECT_EQ(area->Target ? area->Target->name : std::string(), c.forwardedTo);
        else
            EXPECT_FALSE(area->Target);
        // Which of the two kinds of tracking is in use is not checked here, just whether the area
        // follows something.
        EXPECT_EQ(area->Tracking2dUi || area->Tracking3dUi, c.tracks);
        // The area is given back before the next case makes its own.
        area->Hide();
    }

    // The recorded room is appended as it is, 0 when none was recorded.
    WaitClickNode node;
    node.TargetId = "Room";
    // The number is added to the id in plain decimal with no separator: "Room" and 12 give
    // "Room12".
    node.SuffixGuideTargetDevZoneId = true;
    EXPECT_EQ(node.ResolvedTargetId(*m.t.m), "Room0");
    m.t.m->GuideTargetDevZoneId = 12;
    EXPECT_EQ(node.ResolvedTargetId(*m.t.m), "Room12");
}

TEST(TutorialClickNodes, ASimulatedClickPressesOnlyAnInteractableButton) {
    MaskGuide m;
    auto* g = m.target("Press", {100, 100, 100, 100});
    auto* button = g->addComponent<engine::Button>();
    int presses = 0;
    button->onClick.addListener({engine::DelegateKey{&presses, "press"}, [&] { ++presses; }});
    SimulationClickNode node;
    node.TargetId = "Press";
    node.Run(*m.t.m);
    EXPECT_EQ(presses, 1);
    // A button that cannot be pressed does not make the node fail: Run returns normally, the press
    // is left out and the log names the target.
    button->setInteractable(false);
    node.Run(*m.t.m);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(m.s.h.log().contains("模拟点击的按钮不可交互，跳过：Press"));
}

TEST(TutorialClickNodes, TimeRatesClampAndClosingADevZonePageReleasesOneCameraBlock) {
    tutorialtest::Tutorial t;
    t.init();
    SetGameTimeRateNode rate;
    // The range is 0.1 to 8: 20 comes down to 8, 0 goes up to 0.1 and 2 stays. A rate of 0
    // therefore slows the game but does not stop it.
    for (auto [in, out] : {std::pair{20.f, 8.f}, {0.f, 0.1f}, {2.f, 2.f}}) {
        rate.gameTimeRate = in;
        rate.Run(*t.m);
        EXPECT_FLOAT_EQ(Nerith::Framework::AppTimeUtil::GetTimeScale(), out) << in;
    }
    struct Counting : tutorialtest::FakeNeighbours {
        // Two blocks are there at the start, so that releasing one (2 to 1) can be told from
        // releasing all of them (2 to 0).
        int blocks = 2;
        std::vector<UIPageId> closed;
        void ReleaseCameraMoves() override {
            if (blocks > 0) --blocks;
        }
        void CloseStatePage(UIPageId id) override { closed.push_back(id); }
    } n;
    t.m->SetNeighbours(&n);
    ClosePageNode close;
    close.PageId = UIPageId::DevZoneOperatePage;
    close.Run(*t.m);
    EXPECT_EQ(n.blocks, 1);
    EXPECT_EQ(n.closed, (std::vector<UIPageId>{UIPageId::DevZoneOperatePage}));
    // Another page closes without touching the camera, so the count stays at 1.
    close.PageId = UIPageId::TaskPage;
    close.Run(*t.m);
    EXPECT_EQ(n.blocks, 1);
    t.m->SetNeighbours(&t.n);
}

TEST(TutorialClickNodes, StateNodesSelectTheRoomAskedOrRecordedAndUnlockNodesNameTheirSystem) {
    tutorialtest::Tutorial t;
    t.init();
    // Each call is written down as text with its arguments, so the comparisons below cover the
    // order and number of calls as well as their values.
    struct Recording : tutorialtest::FakeNeighbours {
        std::vector<std::string> calls;
        bool mainPage = true;
        bool SelectDevZone(int zone, int facility) override {
            calls.push_back("dev " + std::to_string(zone) + " " + std::to_string(facility));
            return true;
        }
        bool SelectHomeZone(int zone, int facility) override {
            calls.push_back("home " + std::to_string(zone) + " " + std::to_string(facility));
            return true;
        }
        void ExitDevZoneStates() override { calls.push_back("exit"); }
        void ReleaseCameraMoves() override { calls.push_back("release"); }
        bool UnlockSystem(int type) override {
            calls.push_back("unlock " + std::to_string(type));
            return true;
        }
        bool RefreshMainPageFeatures() override { return mainPage; }
    } n;
    t.m->SetNeighbours(&n);
    // The recorded room is 1006 and the node's own is 1001, so the number in the call tells which
    // of the two was used.
    t.m->GuideTargetDevZoneId = 1006;
    using S = GoToStateNode::StateType;
    struct Case {
        S state;
        bool recordedPage, async;
        int facility;
        const char* call;
    };
    const Case cases[] = {
        {S::FacilityPage, false, false, 3, "dev 1001 3"},
        {S::FacilityPage, false, false, 0, "dev 1001 -1"},   // facility 0 is none
        {S::FacilityPage, true, true, 3, "dev 1006 -1"},     // the recorded room, when run as a wait
        {S::FacilityPage, true, false, 3, "dev 1001 3"},     // run at once, the node's own room
        {S::DevZoneBuildPage, true, true, 3, "dev 1006 -1"},
        {S::DevZoneBuildPage, false, true, 3, "dev 1001 -1"},
        {S::HomeOperatePage, true, true, 4, "home 1001 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        n.calls.clear();
        // The waiting form ends when the page is open, so the page is declared open beforehand.
        n.open = {UIPageId::DevZoneOperatePage};
        GoToStateNode go;
        go.stateType = c.state;
        go.enterRecordedAreaPage = c.recordedPage;
        go.devZoneId = 1001;
        go.facilityId = c.facility;
        if (c.async) {
            Nerith::Framework::CoroutineDriverContainer driver;
            bool done = false;
            driver.StartCoroutine(go.AsyncRun(*t.m), [&] { done = true; });
            // The bound turns a wait that does not end into a failed check instead of a test that
            // hangs.
            for (int i = 0; i < 5 && !done; ++i) driver.Update();
            EXPECT_TRUE(done) << "the page is open";
        } else {
            go.Run(*t.m);
        }
        EXPECT_EQ(n.calls, (std::vector<std::string>{c.call}));
    }
    GoToStateNode bad;
    bad.stateType = static_cast<S>(9);
    EXPECT_THROW(bad.Run(*t.m), std::out_of_range);

    n.calls.clear();
    ExitStateNode exit;
    exit.Run(*t.m);
    // The order is part of the check: the states are left first and the camera is released after
    // that.
    EXPECT_EQ(n.calls, (std::vector<std::string>{"exit", "release"}));
    exit.stateType = static_cast<ExitStateNode::StateType>(1);
    EXPECT_THROW(exit.Run(*t.m), std::out_of_range);

    // The three systems are unlocked by number; another number only warns; no main page is said.
    n.calls.clear();
    UnlockTargetSystem unlock;
    for (auto type : {UnlockTargetSystem::SystemType::TenantHandbook, UnlockTargetSystem::SystemType::ExtraCash,
                      UnlockTargetSystem::SystemType::ExtraExp, static_cast<UnlockTargetSystem::SystemType>(5)}) {
        unlock.targetSystemType = type;
        unlock.Run(*t.m);
    }
    EXPECT_EQ(n.calls, (std::vector<std::string>{"unlock 0", "unlock 1", "unlock 2"}));
    EXPECT_TRUE(t.h.log().contains(engine::LogLevel::Warning, "未实现的系统类型解锁: 5"));
    EXPECT_FALSE(t.h.log().contains("新手引导解锁新系统节点，mainpage为空"));
    n.mainPage = false;
    // The node still holds the unknown type 5 from the loop, so the missing main page is reported
    // whether or not a system was unlocked.
    unlock.Run(*t.m);
    EXPECT_TRUE(t.h.log().contains("新手引导解锁新系统节点，mainpage为空"));
    t.m->SetNeighbours(&t.n);
}

TEST(TutorialClickNodes, AWaitedTapReportsItsStepOnlyWhenTheStepIsNamed) {
    MaskGuide m;
    hh::testsupport::FakeAnalyticsGame game;
    hh::testsupport::RecordingAnalytics analytics;
    // Game and analytics are installed by address in places shared by the process, and both are
    // locals here. They are taken out again at the end, in reverse order.
    AppLogic::SetPlatformGame(&game);
    AppLogic::SdkAnalyticsManager::Init(&analytics);
    auto* target = m.target("Go", {400, 800, 200, 100});
    target->addComponent<engine::Image>();
    int presses = 0;
    target->addComponent<engine::Button>()->onClick.addListener(
        {engine::DelegateKey{&presses, "press"}, [&] { ++presses; }});
    for (const char* step : {"", "点击设置"}) {
        SCOPED_TRACE(step);
        // The counts start from zero for each step name, so the second round does not include what
        // the first one reported.
        analytics.clear();
        WaitClickNode node;
        node.TargetId = "Go";
        node.AnalyticsParam = step;
        Nerith::Framework::CoroutineDriverContainer driver;
        bool done = false;
        driver.StartCoroutine(node.AsyncRun(*m.t.m), [&] { done = true; });
        // The tap follows after the node has started and had an update, so that it is already
        // waiting when the tap arrives.
        driver.Update();
        m.s.tapAt({500, 850});
        for (int i = 0; i < 5 && !done; ++i) {
            m.s.h.step();
            driver.Update();
        }
        ASSERT_TRUE(done);
        // An empty name has the terminator as its first character, which counts as false, so no
        // event is expected; the named step expects exactly one.
        EXPECT_EQ(analytics.count("event", "tutorial"), *step ? 1 : 0);
    }
    // One press per tap: the click reaches the button in both rounds, whether or not a step was
    // reported.
    EXPECT_EQ(presses, 2);
    AppLogic::SdkAnalyticsManager::Init(nullptr);
    AppLogic::SetPlatformGame(nullptr);
}

TEST(TutorialClickNodes, APageThatNeverOpensStopsTheWaitAfterTheBound) {
    tutorialtest::Tutorial t;
    t.init();
    tutorialtest::Graph g;
    auto entry = g.add<TutorialEntryNode>();
    auto go = g.add<GoToStateNode>();
    go->devZoneId = 5;
    entry->Output = go;
    bool done = false;
    t.m->StartFlowGraph(g.model.get(), [&] { done = true; });
    t.frames(60);
    EXPECT_FALSE(done);
    // The test sets no facility on the node, so the -1 was put there by the run itself. The node's
    // own field is changed, not a copy.
    EXPECT_EQ(go->facilityId, -1) << "a facility 0 means none";
    // Frames of a whole second carry the wait past its bound of 60 seconds. The graph's completion
    // callback still comes, so a page that does not open holds up the guide but does not block it
    // for good.
    for (int i = 0; i < 65 && !done; ++i) t.frame(1.0);
    EXPECT_TRUE(done);
    EXPECT_TRUE(t.h.log().contains("等待超过 60 秒"));
}

// ---- Weak guide -----------------------------------------------------------------------------------------------

struct Weak {
    tutorialtest::Tutorial t;
    Screen s{&t.h};
    // Declared before the manager, which is given its address; the configuration therefore
    // outlives the manager.
    Nerith::Framework::WeakGuideConfig config;
    WeakGuideManager manager;
    Weak() {
        t.init();
        manager.SetConfig(&config);
        manager.Init();
    }
    engine::GameObject* target(const std::string& id, engine::Rect r) {
        auto* g = ui(id, &s.content->transform(), r);
        // Weak guides look up their targets in a registry of their own, so an object registered
        // for tutorials is not found here.
        WeakGuideUiRef::RegisterObject(*g, id);
        return g;
    }
    // By default a step shows at once, has no countdown of its own and ends when the player taps
    // elsewhere.
    static Step step(std::string id, float delay = 0, float close = 0, bool permanent = false) {
        Step st;
        st.WeakGuideUIRefId = std::move(id);
        st.StepStartDelayTime = delay;
        st.StepAutoCloseTime = close;
        st.IsPermanent = permanent;
        return st;
    }
    // Null while the page is closed, even if its object still exists, so a null result can be read
    // as "no hint on screen".
    WeakGuidePage* page() {
        return s.manager->IsPageOpen(UIPageId::WeakGuidePage) ? s.page<WeakGuidePage>(UIPageId::WeakGuidePage)
                                                               : nullptr;
    }
};

TEST(WeakGuide, ATapOnTheFrameEdgeMovesOnAndATapOutsideEndsANonPermanentStep) {
    Weak w;
    w.target("One", {100, 100, 200, 100});
    w.target("Two", {500, 500, 100, 100});
    w.manager.StartWeakGuide({Weak::step("One"), Weak::step("Two", 0, 0, true)}, false);
    ASSERT_NE(w.page(), nullptr);
    EXPECT_TRUE(w.page()->FrameShown());
    // The frame spans 100 to 300 across and 100 to 200 up, so the point lies exactly on its
    // corner. The edges belong to the frame.
    w.page()->OnFingerDown({300, 200});   // the top-right corner
    EXPECT_EQ(w.manager.CurrentIndex(), 1);
    w.page()->OnFingerDown({10, 10});     // outside, but this step is permanent
    EXPECT_EQ(w.manager.CurrentIndex(), 1);
    // Starting again replaces the running list, here with a step that is not permanent, so the
    // same tap outside now ends it.
    w.manager.StartWeakGuide({Weak::step("One")}, false);
    w.page()->OnFingerDown({10, 10});
    EXPECT_EQ(w.manager.StatusLine(), "weak guide: none");
    // The hint ends at the tap itself, while the page gets a few frames to close.
    w.s.h.step(5);
    EXPECT_EQ(w.page(), nullptr);
}

// A finger over a target that a page covers, or that hides, hides with its frame; it comes back over the
// target once the target shows again, and the hint goes on meanwhile.
TEST(Faults3, AHintHidesWhileItsTargetIsCoveredOrHiddenAndComesBack) {
    Weak w;
    auto *target = w.target("One", {100, 100, 200, 100});
    target->addComponent<engine::Image>();
    // The cover spans the whole screen and is created after the target under the same parent. It
    // starts inactive, so the hint is first seen uncovered.
    auto *cover = ui("Cover", &w.s.content->transform(), {0, 0, 1080, 1920});
    cover->addComponent<engine::Image>();
    cover->setActive(false);
    w.manager.StartWeakGuide({Weak::step("One")}, false);
    ASSERT_NE(w.page(), nullptr);
    w.s.h.step(2);
    EXPECT_TRUE(w.page()->FrameShown());
    struct Case {
        const char *what;
        bool coverOn, targetOn, shown;
    };
    // The cases run on one hint and in this order: after each way of losing the target comes the
    // way back, so hiding must not end the step.
    for (const Case c : {Case{"covered", true, true, false}, Case{"uncovered", false, true, true},
                         Case{"hidden", false, false, false}, Case{"shown again", false, true, true}}) {
        SCOPED_TRACE(c.what);
        cover->setActive(c.coverOn);
        target->setActive(c.targetOn);
        // The manager is not updated here, so it is the page that notices the change during its
        // own frames.
        w.s.h.step(2);
        ASSERT_NE(w.page(), nullptr) << "the hint goes on";
        EXPECT_EQ(w.page()->FrameShown(), c.shown);
        EXPECT_EQ(w.page()->FingerLayer_1 && w.page()->FingerLayer_1->activeSelf(), c.shown);
    }
}

TEST(WeakGuide, TheCountdownRunsOnGameTimeTheDelayOnRealTimeAndALaterStepInheritsIt) {
    Weak w;
    w.target("One", {100, 100, 200, 100});
    w.target("Two", {500, 500, 100, 100});
    w.manager.StartWeakGuide({Weak::step("One", 1, 2), Weak::step("Two")}, false);
    // The delay counts towards the target time: 1 second of delay and 2 until the step closes make
    // 3.
    EXPECT_FLOAT_EQ(w.manager.CountDownTargetTime(), 3);
    // A paused game clock holds the countdown; the delay still runs.
    Nerith::Framework::AppTimeUtil::PauseGame(Nerith::Framework::PauseGameCause::Tutorial);
    // The manager is updated by hand after each step, since the harness does not drive it. Ninety
    // frames outlast the delay of one second, so the frame shows while the countdown still stands
    // at 0.
    for (int i = 0; i < 90; ++i) {
        w.s.h.step();
        w.manager.Update();
    }
    EXPECT_TRUE(w.page()->FrameShown());
    EXPECT_FLOAT_EQ(w.manager.CountDownTimer(), 0);
    Nerith::Framework::AppTimeUtil::StartGame(Nerith::Framework::PauseGameCause::Tutorial);
    w.s.h.step();
    // The next step has no countdown of its own: the first one's runs on.
    w.page()->OnFingerDown({150, 150});
    EXPECT_EQ(w.manager.CurrentIndex(), 1);
    // Three seconds of game time are 180 frames at sixty a second, so 200 leave some room, and the
    // bound keeps the loop from running on if the countdown were lost with the first step.
    for (int i = 0; i < 200 && w.manager.CurrentIndex() >= 0; ++i) {
        w.s.h.step();
        w.manager.Update();
    }
    EXPECT_EQ(w.manager.CurrentIndex(), -1);
    // The timer is back at 0 after the hint ends, so the next one does not start with time already
    // used up.
    EXPECT_NEAR(w.manager.CountDownTimer(), 0, 0.001f);
}

TEST(WeakGuide, DuringAGuideAnUnforcedHintOnlyRemovesTheShownOneAndAForcedOneStopsAtItsTap) {
    Weak w;
    w.target("One", {100, 100, 200, 100});
    w.manager.StartWeakGuide({Weak::step("One")}, false);
    ASSERT_EQ(w.manager.CurrentIndex(), 0);
    tutorialtest::Graph g;
    auto entry = g.add<TutorialEntryNode>();
    auto wait = g.add<DelayNode>();
    // A delay far longer than the test keeps the guide running through the checks below.
    wait->DelayTime = 100;
    entry->Output = wait;
    w.t.guide("引导", &g);
    ASSERT_TRUE(w.t.m->StartGuide("引导"));
    w.t.frame();
    ASSERT_TRUE(w.t.m->IsGuideRunning());
    EXPECT_EQ(w.manager.CurrentIndex(), -1) << "a starting guide stops the hint";
    w.manager.StartWeakGuide({Weak::step("One")}, false);
    // The request is dropped, not kept for later: no step is current afterwards.
    EXPECT_EQ(w.manager.CurrentIndex(), -1);
    // Two steps are given so that ending can be told from moving on: without a guide running, the
    // tap would lead to index 1.
    w.manager.StartWeakGuide({Weak::step("One"), Weak::step("One")}, true);
    ASSERT_EQ(w.manager.CurrentIndex(), 0);
    w.page()->OnFingerDown({150, 150});
    EXPECT_EQ(w.manager.CurrentIndex(), -1) << "a forced hint ends at its first tap while a guide runs";
}

TEST(WeakGuide, ANewStepCancelsTheWaitingOneAndTaskHintsPickTheirPurposesList) {
    Weak w;
    w.target("Old", {100, 100, 100, 100});
    w.target("New", {700, 700, 100, 100});
    w.manager.StartWeakGuide({Weak::step("Old", 1)}, false);
    w.manager.StartWeakGuide({Weak::step("New", 0.5f)}, false);
    // By this time both delays have run out, 1 second for the old step and 0.5 for the new. Had
    // the old wait not been cancelled, it would have put its target on screen last.
    w.s.h.stepFor(1.5);
    ASSERT_NE(w.page(), nullptr);
    expectRect(TutorialUtility::GetWorldRect(*w.page()->CopiedBtn->gameObject().rectTransform()), {700, 700, 100, 100});
    EXPECT_EQ(w.manager.StatusLine(), "weak guide: step 1/1 New");

    // A task finds the list of its purpose; a task the level does not have starts nothing.
    w.config.UpgradeAreaTaskWeakGuideInfo.TaskWeakGuideStepInfoList = {Weak::step("Old")};
    // The level's tasks are replaced by a lookup with one entry: task 7 has purpose 2, whose hints
    // come from the list filled above. An empty result means the level has no such task.
    w.manager.TaskPurposeOf = [](int id) -> std::optional<int> {
        if (id == 7) return 2;
        return std::nullopt;
    };
    w.manager.CheckAndStartWeakGuide(8);
    // The hint already on screen stays; an unknown task does not clear it either.
    EXPECT_EQ(w.manager.StatusLine(), "weak guide: step 1/1 New");
    w.manager.CheckAndStartWeakGuide(7);
    EXPECT_EQ(w.manager.StatusLine(), "weak guide: step 1/1 Old");

    // Starters build their ids from plain decimal numbers.
    w.config.OtherCanUpgradeFacility_WeakGuideInfo = {Weak::step("ignored")};
    w.target("Facility12", {300, 300, 50, 50});
    w.manager.StartOtherCanUpgradeFacilityWeakGuide(12, false);
    EXPECT_EQ(w.manager.StatusLine(), "weak guide: step 1/1 Facility12");
}

} // namespace
} // namespace presentationtest
