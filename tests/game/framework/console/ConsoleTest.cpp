// The debug console of debug builds: the page registry, the captured log, the entry area and the window.
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemInfo.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/console/GameConsoleWindow.h"
#include "game/framework/console/MLog.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/performance/DisplaySettings.h"
#include "game/framework/settings/configs/FeatureConfigs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

namespace {

using Nerith::Framework::GameConsole;
using Nerith::Framework::GameConsoleConfig;
using Nerith::Framework::GameConsoleWindow;
using engine::debug::DebugGui;

// Sets the console configuration for one test and puts the old values back at its end. Declare it
// after the harness, so that it is destroyed while the harness still exists.
struct Setting {
    explicit Setting(bool on, int maxLogCount = 200) {
        // Pages left in the registry would change the category lists that the tests compare in
        // full.
        GameConsole::Clear();
        auto *c = GameConsoleConfig::Instance();
        saved = {c->IsDebug, c->MaxLogCount};
        c->IsDebug = on;
        c->MaxLogCount = maxLogCount;
    }
    ~Setting() {
        // Registered pages may refer to locals of the test, so they have to go before another test
        // could draw them.
        GameConsole::Clear();
        GameConsoleConfig::Instance()->IsDebug = saved.first;
        GameConsoleConfig::Instance()->MaxLogCount = saved.second;
    }
    std::pair<bool, int> saved;
};

// Keeps the registry's own order, which the tests compare as well.
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto &c : GameConsole::Categories())
        out.push_back(c.Name);
    return out;
}

// Sees just the widgets of the most recent frame, so read it right after the draw in question.
std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const auto &w : DebugGui::instance().lastFrameWidgets())
        if (w.kind == "label")
            out.push_back(w.label);
    return out;
}

// ---- registry ----

TEST(GameConsole, WithTheSettingOffNothingStartsAndRegistrationsDoNothing) {
    engine::Harness h;
    Setting off(false);
    // The setting is read here, so it has to be off before the call for the console object not to
    // be created.
    GameConsole::Init();
    EXPECT_EQ(GameConsole::Instance(), nullptr);
    EXPECT_EQ(engine::world().find("GameConsoleInstance"), nullptr);
    // The address alone identifies the owner of a page. The value is never used.
    int a = 0;
    GameConsole::AddDebug(&a, "测试", [] {});
    EXPECT_TRUE(GameConsole::Categories().empty());
}

TEST(GameConsole, CategoriesKeepFirstRegistrationOrderAndPagesTheirPriority) {
    engine::Harness h;
    Setting on(true);
    int owner = 0;
    std::vector<std::string> drawn;
    GameConsole::AddDebug(&owner, "测试", [&] { drawn.push_back("a"); });
    GameConsole::AddDebug(&owner, "货币", [&] { drawn.push_back("money"); });
    GameConsole::AddDebug(&owner, "测试", [&] { drawn.push_back("b"); });
    GameConsole::AddDebug(&owner, "测试", [&] { drawn.push_back("c"); });
    // A lower priority draws earlier. The other pages share the default and keep their
    // registration order, so this last one comes out first.
    GameConsole::AddDebug(&owner, "测试", [&] { drawn.push_back("first"); }, -5);
    EXPECT_EQ(names(), (std::vector<std::string>{"测试", "货币"}));
    ASSERT_TRUE(GameConsole::Draw("测试"));
    EXPECT_EQ(drawn, (std::vector<std::string>{"first", "a", "b", "c"})) << "every page of the category draws";
    // Drawing an unknown category reports false and is not an error.
    EXPECT_FALSE(GameConsole::Draw("没有"));
}

TEST(GameConsole, RemoveDebugTakesEveryPageOfItsOwnerAndKeepsTheButton) {
    engine::Harness h;
    Setting on(true);
    int mine = 0, theirs = 0;
    std::vector<std::string> drawn;
    auto page = [&] { drawn.push_back("mine"); };
    GameConsole::AddDebug(&mine, "测试", page);
    GameConsole::AddDebug(&theirs, "测试", [&] { drawn.push_back("theirs"); });
    GameConsole::AddDebug(&mine, "测试", page);
    GameConsole::AddDebug(&mine, "宠物", page);
    // Removal goes by owner across all categories: three pages in two categories disappear with
    // one call.
    GameConsole::RemoveDebug(&mine);
    GameConsole::Draw("测试");
    GameConsole::Draw("宠物");
    EXPECT_EQ(drawn, std::vector<std::string>{"theirs"});
    // The second category has no page left but is still listed, so buttons do not vanish or move
    // when an owner goes away.
    EXPECT_EQ(names(), (std::vector<std::string>{"测试", "宠物"}));
}

TEST(GameConsole, APageThatThrowsIsLoggedOnceAndTheOthersStillDraw) {
    engine::Harness h;
    Setting on(true);
    int owner = 0;
    GameConsole::AddDebug(&owner, "测试", [] {
        namespace dbg = engine::debug::dbg;
        // Leaves two layout groups and a colour open when it throws. Draw has to close them again,
        // or the pages after it would be laid out inside a broken frame.
        dbg::beginVertical({true}, "half");
        dbg::beginHorizontal();
        dbg::pushColor({1, 0, 0, 1});
        throw std::runtime_error("broken page");
    });
    GameConsole::AddDebug(&owner, "测试", [] { engine::debug::dbg::label("after"); });
    GameConsole::Draw("测试");
    GameConsole::Draw("测试");   // an unbalanced frame would abort here
    EXPECT_EQ(labels(), std::vector<std::string>{"after"});
    // Two draws, one entry: a page that fails on every frame must not flood the log.
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 1);
    // The message names the category, which tells the reader where to look for the broken page.
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "测试"));
}

TEST(GameConsole, MLogWritesOnlyWhileTheSettingIsOn) {
    engine::Harness h;
    Setting off(false);
    Nerith::Framework::MLog::Log("hidden line");
    // Switched directly after the first line, which shows that the setting is read on every call
    // and not just once. The destructor of Setting restores the earlier value.
    GameConsoleConfig::Instance()->IsDebug = true;
    Nerith::Framework::MLog::Log("shown line");
    EXPECT_FALSE(h.log().contains("hidden line"));
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Info, "shown line"));
}

// ---- the console object and its log ----

struct Console {
    // Members are built in declaration order, so the harness exists and the setting is on by the
    // time the body calls Init, which would create nothing with the setting off.
    explicit Console(int maxLogCount = 200) : setting(true, maxLogCount) {
        GameConsole::Init();
        console = GameConsole::Instance();
    }
    // Declared first and therefore destroyed last, after Setting has cleared the registry.
    engine::Harness h;
    Setting setting;
    // Borrowed from GameConsole, not owned here. Tests read it only while the harness lives.
    GameConsoleWindow *console = nullptr;
};

TEST(ConsoleLog, LinesAreNumberedFromZeroAndSortedByKind) {
    Console c;
    ASSERT_NE(c.console, nullptr);
    EXPECT_NE(engine::world().find("GameConsoleInstance"), nullptr);
    // Init registers these two pages itself, so they come before those a test adds.
    EXPECT_EQ(names(), (std::vector<std::string>{"系统", "日志"}));
    // Lines may have been logged before this point, so the kinds are read from this offset on.
    const auto first = c.console->Logs().size();
    engine::log(engine::LogLevel::Info, "one");
    engine::log(engine::LogLevel::Assert, "two");
    engine::log(engine::LogLevel::Exception, "three");
    engine::log(engine::LogLevel::Warning, "four");
    const auto &logs = c.console->Logs();
    ASSERT_EQ(logs.size(), first + 4);
    EXPECT_EQ(logs.front().Id, 0u);
    std::vector<std::string> kinds;
    for (auto i = first; i < logs.size(); ++i)
        kinds.push_back(logs[i].TypeStr);
    // Assert lines are shown as Fatal and exceptions as Error. Each kind has its own counter, so
    // the fatal line does not add to the error count.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Info", "Fatal", "Error", "Warning"}));
    EXPECT_EQ(c.console->ErrorLogCount(), 1);
    EXPECT_EQ(c.console->FatalLogCount(), 1);
}

TEST(ConsoleLog, TheInfoCapDropsTheOldestInfoLineAndKeepsWarnings) {
    Console c;
    const auto before = c.console->Logs().size();
    // The selection and the positions below rely on an empty log at the start.
    ASSERT_EQ(before, 0u);
    engine::log(engine::LogLevel::Info, "info 0");
    engine::log(engine::LogLevel::Warning, "warning kept");
    // Selects the oldest info line, the very one the loop is going to push out.
    c.console->SelectLog(0);
    // Together with \"info 0\" this makes 201 info lines against a cap of 200, so exactly one is
    // dropped. The warning does not count toward that cap and moves to the front.
    for (int i = 1; i <= 200; ++i)
        engine::log(engine::LogLevel::Info, "info " + std::to_string(i));
    EXPECT_EQ(c.console->InfoLogCount(), 200);
    EXPECT_EQ(c.console->Logs().front().Message, "warning kept");
    EXPECT_EQ(c.console->Logs()[1].Message, "info 1");
    EXPECT_FALSE(c.console->SelectedLog()) << "the dropped line was the selected one";
    EXPECT_FALSE(c.console->ShowsLogDetail());
    // Draws the page to check that the view agrees with the state: the toggle carries the capped
    // count, and the detail area is gone along with the selected line.
    GameConsole::Draw("日志");
    EXPECT_TRUE(DebugGui::instance().shown("toggle", "Info[200]"));
    EXPECT_FALSE(DebugGui::instance().shown("scroll", "GameConsoleLogDetail"));
}

TEST(ConsoleLog, TheListNeverOutgrowsItsRoomAndTheNoticeStaysOn) {
    Console c;
    engine::log(engine::LogLevel::Error, "the one error");
    // Warnings are exempt from the info cap, so only the total capacity can stop them. Of 10001
    // lines the last 250 stay, and the error, being the oldest, is pushed out.
    for (int i = 0; i < 10000; ++i)
        engine::log(engine::LogLevel::Warning, "w");
    EXPECT_EQ(c.console->Logs().size(), c.console->LogCapacity());
    EXPECT_EQ(c.console->LogCapacity(), 250u);
    EXPECT_EQ(c.console->WarningLogCount() + c.console->ErrorLogCount(), 250) << "the counters count what is kept";
    EXPECT_EQ(c.console->ErrorLogCount(), 0);
    // The notice does not depend on the error count, which is 0 again: an error that has scrolled
    // away must still be signalled.
    EXPECT_TRUE(GameConsole::Find("日志")->HasNotice());
}

TEST(ConsoleLog, AWorkerThreadsLineIsRecordedOnTheMainThreadAfterTheNextUpdate) {
    Console c;
    std::thread worker([] { engine::logWarning("from a worker"); });
    // Joining first guarantees that the line was written before the check, so its absence below
    // can only mean it is still waiting for the main thread.
    worker.join();
    auto seen = [&] {
        for (const auto &l : c.console->Logs())
            if (l.Message == "from a worker")
                return true;
        return false;
    };
    EXPECT_FALSE(seen());
    c.h.step();
    EXPECT_TRUE(seen());
}

TEST(ConsoleLog, ASelectedLineShowsItsDetail) {
    Console c;
    engine::logInfo("line\nwith two rows");
    c.console->SelectLog(0);
    // The detail keeps the line break of the message and prints the stack heading even though
    // there is no stack text under it.
    GameConsole::Draw("日志");
    EXPECT_TRUE(DebugGui::instance().shown("text", "消息：line\nwith two rows\n堆栈：\n"));
}

// ---- the system page ----

TEST(ConsoleSystemPage, QualitySuffixesAndTheMaskedDeviceId) {
    // The arguments are the level's name, its index and the number of levels. Index 0 is the
    // lowest and count - 1 the highest.
    EXPECT_EQ(GameConsoleWindow::QualityText("Low", 0, 3), "图形质量：Low [最低]");
    EXPECT_EQ(GameConsoleWindow::QualityText("High", 2, 3), "图形质量：High [最高]");
    EXPECT_EQ(GameConsoleWindow::QualityText("Mid", 1, 3), "图形质量：Mid");
    // A single level is both lowest and highest. The lowest mark wins.
    EXPECT_EQ(GameConsoleWindow::QualityText("Only", 0, 1), "图形质量：Only [最低]");
    // Everything but the last four characters becomes a star, so twelve characters give eight
    // stars and the length stays visible.
    EXPECT_EQ(GameConsoleWindow::MaskDeviceId("abcdef123456"), "********3456");
    // Too short to hide anything while showing four characters, so it is returned whole.
    EXPECT_EQ(GameConsoleWindow::MaskDeviceId("abc"), "abc");
}

TEST(ConsoleSystemPage, TheFpsToggleSwitchesTheReadout) {
    Console c;
    ASSERT_TRUE(c.console->IsShowFps);
    // A press is queued and takes effect when the button or toggle of that label is next drawn,
    // which is why each press is followed by a draw.
    DebugGui::instance().press("显示FPS");
    GameConsole::Draw("系统");
    EXPECT_FALSE(c.console->IsShowFps);
    EXPECT_TRUE(DebugGui::instance().shown("box", "系统环境"));
    auto &display = Nerith::Framework::DisplaySettings::Current();
    // Starts from the lowest level, so that the step down below hits the limit and the step up has
    // a known result.
    display.setQualityLevel(0);
    GameConsole::Draw("系统");
    EXPECT_TRUE(DebugGui::instance().shown("label", "图形质量：" + display.qualityNames[0] + " [最低]"));
    DebugGui::instance().press("降低一级图形质量");
    GameConsole::Draw("系统");
    EXPECT_EQ(display.qualityLevel, 0) << "nothing below the lowest";
    DebugGui::instance().press("提升一级图形质量");
    GameConsole::Draw("系统");
    EXPECT_EQ(display.qualityLevel, 1);
    // The device identifier shows masked but its last four characters.
    const std::string id = engine::systemInfo().deviceUniqueIdentifier;
    EXPECT_TRUE(DebugGui::instance().shown("label", "设备标识：" + GameConsoleWindow::MaskDeviceId(id)));
    // Masking leaves identifiers of four characters or fewer whole, so the search would wrongly
    // fail for those. For longer ones, no widget of any kind may contain the full text.
    if (id.size() > 4)
        for (const auto &w : DebugGui::instance().lastFrameWidgets())
            EXPECT_EQ(w.label.find(id), std::string::npos) << w.label;
}

// The render size is the main camera's, the graphics facts are the back end's, and the memory group lists the
// allocator's figures and its free blocks by size class.
TEST(ConsoleSystemPage, TheCameraTheGraphicsDeviceAndTheHeapFillTheirGroups) {
    Console c;
    auto *cameraObject = engine::world().createObject("MainCamera");
    auto *camera = cameraObject->addComponent<engine::Camera>();
    // Half the screen's width and its full height, so a size taken from the screen instead of the
    // camera would not match.
    camera->viewport = {0, 0, 0.5f, 1};
    cameraObject->tag = "MainCamera";
    // Memory size and both identifier codes stay unset, and the page has to show n/a for those.
    engine::GraphicsDevice gpu;
    gpu.name = "Test renderer";
    gpu.type = "OpenGLCore";
    gpu.version = "OpenGL 3.3 Mesa";
    gpu.vendor = "Test vendor";
    engine::setGraphicsDevice(gpu);
    GameConsole::Draw("系统");
    // Copied right after the draw, since the list behind it describes only the last frame.
    const auto all = labels();
    const auto has = [&](const std::string &text) { return std::find(all.begin(), all.end(), text) != all.end(); };
    const std::string size = GameConsoleWindow::CameraResolutionText(engine::Camera::main());
    const auto &screen = engine::screen();
    // The width is cut to a whole number: a screen 1080 wide gives 540.
    EXPECT_EQ(size, std::to_string(static_cast<int>(screen.width * 0.5f)) + "x" + std::to_string(screen.height))
        << "the camera's half of the screen";
    EXPECT_TRUE(has("渲染分辨率：" + size));
    EXPECT_TRUE(has("渲染分辨率(scaled)：" + size));
    for (const char *line : {"显卡：Test renderer", "显卡类型：OpenGLCore", "API版本：OpenGL 3.3 Mesa",
                             "显卡供应商：Test vendor", "显存：n/a", "显卡标识：n/a", "显卡供应商标识码：n/a",
                             "设备类型：Desktop"})
        EXPECT_TRUE(has(line)) << line;
    EXPECT_TRUE(has("语言：" + engine::systemInfo().systemLanguage));
    // Something is free on a heap that has run a game's worth of tests.
    std::array<std::uint64_t, 24> blocks{};
    // Returns the number of free blocks and spreads the same blocks over 24 size classes, so the
    // classes must add up to the total.
    const auto total = engine::freeBlockStats(blocks);
    std::uint64_t sum = 0;
    for (auto n : blocks)
        sum += n;
    EXPECT_EQ(sum, total);
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer's allocator keeps books the C library cannot report
    EXPECT_GT(total, 0u);
    // A reverse search limited to position 0 matches just at the start, so this looks for a label
    // with that prefix whatever size and count follow.
    const auto row = std::find_if(all.begin(), all.end(), [](const std::string &l) { return l.rfind("内存块大小[", 0) == 0; });
    EXPECT_NE(row, all.end()) << "a row per size class in use";
#endif
    EXPECT_NE(std::find_if(all.begin(), all.end(), [](const std::string &l) { return l.rfind("空闲内存块总数量[", 0) == 0; }),
              all.end());
    // The device description is global, so it is reset to keep the test renderer from showing up
    // in other tests.
    engine::setGraphicsDevice({});
}

TEST(ConsoleSystemPage, MegabytesTruncateAndTheLocaleNamesTheLanguage) {
    // One byte short of a megabyte gives 0 and three megabytes plus five bytes give 3: the
    // division drops the rest.
    EXPECT_EQ(GameConsoleWindow::MegabytesText(1048575), "0MB");
    EXPECT_EQ(GameConsoleWindow::MegabytesText(3 * 1048576 + 5), "3MB");
    // Without a camera the text falls back to the same mark as other unknown facts.
    EXPECT_EQ(GameConsoleWindow::CameraResolutionText(nullptr), "n/a");
    struct Case {
        const char *all, *messages, *lang, *language;
    };
    // The first argument that names a language wins, in the order given. Null, empty, C and POSIX
    // name none and pass the choice on, so C followed by fr_FR.UTF-8 gives fr_FR. Anything from a
    // dot or an at sign on is cut off.
    for (const Case &c : {Case{nullptr, nullptr, "zh_CN.UTF-8", "zh_CN"}, Case{"", "de_DE@euro", "en_US", "de_DE"},
                          Case{"C", nullptr, "fr_FR.UTF-8", "fr_FR"}, Case{nullptr, nullptr, nullptr, "n/a"},
                          Case{"POSIX", nullptr, "", "n/a"}})
        EXPECT_EQ(engine::languageFromLocale(c.all, c.messages, c.lang), c.language)
            << (c.lang ? c.lang : "(none)");
}

// ---- the window ----

TEST(ConsoleWindow, RectanglesFollowTheScreen) {
    struct Case {
        int w, h;
        engine::debug::Rect entry, window;
    };
    // The layout scales with the height alone: 1440 by 1920 gives the same rectangles as 1080 by
    // 1920, and 3840 doubles the entry to 240 by 100. The window's offset adds one unscaled pixel,
    // so 120 + 1 becomes 240 + 1 and not 242.
    const Case cases[] = {
        {1080, 1920, {0, 187, 120, 50}, {121, 21, 864, 1728}},
        {2160, 3840, {0, 374, 240, 100}, {241, 41, 1728, 3456}},
        {1440, 1920, {0, 187, 120, 50}, {121, 21, 864, 1728}},
    };
    Console c;
    for (const auto &k : cases) {
        engine::screen().setResolution(k.w, k.h, true);
        const auto entry = c.console->EntryScreenRect(), window = c.console->WindowScreenRect();
        // Compared as lists of numbers so that a failure prints all four values.
        EXPECT_EQ((std::vector<float>{entry.x, entry.y, entry.width, entry.height}),
                  (std::vector<float>{k.entry.x, k.entry.y, k.entry.width, k.entry.height}))
            << k.w << "x" << k.h;
        EXPECT_EQ((std::vector<float>{window.x, window.y, window.width, window.height}),
                  (std::vector<float>{k.window.x, k.window.y, k.window.width, k.window.height}))
            << k.w << "x" << k.h;
    }
}

TEST(ConsoleWindow, ReadoutColoursPulseAndWrapping) {
    const auto red = engine::debug::Tint{1, 0, 0, 1}, green = engine::debug::Tint{0, 1, 0, 1};
    EXPECT_EQ(GameConsoleWindow::FpsColor(19), red);
    // The readout has three bands: red below 20, one middle colour from 20 to 39, green from 40.
    EXPECT_EQ(GameConsoleWindow::FpsColor(20), GameConsoleWindow::FpsColor(39));
    EXPECT_NE(GameConsoleWindow::FpsColor(20), red);
    EXPECT_EQ(GameConsoleWindow::FpsColor(40), green);
    // Green and blue rise from the start of each second to 0.5 at its middle and fall back, so
    // 0.25 and 0.75 give the same tint. The whole seconds do not matter.
    EXPECT_EQ(GameConsoleWindow::PulseColor(10.25), (engine::debug::Tint{1, 0.25f, 0.25f, 1}));
    EXPECT_EQ(GameConsoleWindow::PulseColor(10.5), (engine::debug::Tint{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(GameConsoleWindow::PulseColor(10.75), (engine::debug::Tint{1, 0.25f, 0.25f, 1}));
    // A and B take 80 of the 100 units. Adding C would make 120, which fits the full width of 125
    // but not the room that is left of it.
    const auto rows = GameConsoleWindow::WrapButtons({"a", "b", "c"}, {40, 40, 40}, 125);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}})) << "100 units of room, not 125";
}

// Performs one full touch at a point measured from the top of the screen. It borrows the harness,
// which must outlive it.
struct Tap {
    engine::Harness &h;
    void at(float x, float yFromTop) {
        auto &driver = *engine::inputSystem().testDriver();
        // Touches are given from the bottom edge while the console's rectangles count from the
        // top, so the height is flipped here.
        const float y = engine::screen().height - yFromTop;
        driver.touchDown(0, {x, y});
        // A frame has to pass between down and up, otherwise press and release would fall into the
        // same frame. The two frames after the release let its effect reach the drawn widgets.
        h.step();
        driver.touchUp(0);
        h.step(2);
    }
};

TEST(ConsoleWindow, TheEntryOpensAndClosesTheWindowAndTheGesturesFollow) {
    Console c;
    int closed = 0;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<Nerith::Framework::GameConsoleCloseWindowEvent>(
        [&](const auto &) { ++closed; });
    // Hides the readout, which must not take the entry's touch area with it.
    c.console->IsShowFps = false;
    c.h.step();
    // Steps default to a sixtieth of a second, so the readout would be 60.
    EXPECT_FALSE(DebugGui::instance().shown("label", "60")) << "no readout while hidden and closed";
    Tap tap{c.h};
    // At 1080 by 1920 the entry covers 0 to 120 across and 187 to 237 down, so this point falls
    // inside it.
    tap.at(60, 210);
    ASSERT_TRUE(c.console->IsOpenWindow()) << "the hidden entry still opens the window";
    EXPECT_TRUE(DebugGui::instance().shown("label", "60")) << "the readout shows while the window is open";
    // Gestures are off while the window is open, so touches on it do not also act on the game, and
    // closing must turn them on again.
    EXPECT_FALSE(engine::gestures::settings().enabled);
    EXPECT_TRUE(engine::world().find("GM面板背景")->activeSelf());
    EXPECT_TRUE(DebugGui::instance().shown("window", "GM面板"));
    EXPECT_EQ(closed, 0) << "opening publishes nothing";
    // The same point closes the window, so the entry has to stay reachable while the window is
    // open.
    tap.at(60, 210);
    EXPECT_FALSE(c.console->IsOpenWindow());
    EXPECT_TRUE(engine::gestures::settings().enabled);
    // The event marks the closing alone: one after a full cycle of opening and closing.
    EXPECT_EQ(closed, 1);
}

TEST(ConsoleWindow, ACategoryButtonShowsItsPagesAndTheNoticePulsesOnlyOffCurrent) {
    Console c;
    int owner = 0;
    GameConsole::AddDebug(&owner, "测试", [] { engine::debug::dbg::label("测试页"); });
    // Returns a word instead of failing on a null widget, so a button that was not drawn shows up
    // as a plain mismatch.
    auto tintOf = [](const char *name) {
        const auto *b = DebugGui::instance().find("button", name);
        return b ? b->value : std::string("missing");
    };
    c.console->OpenWindow();
    c.h.step();
    EXPECT_FALSE(DebugGui::instance().shown("label", "测试页")) << "no category is current at start";
    EXPECT_EQ(tintOf("日志"), "1.00 1.00 1.00 1.00");
    // Sets the log page's notice. Until then its button has the neutral white tint checked above.
    engine::logError("a fault");
    c.h.clock().advanceSeconds(0.25);
    c.h.step();
    EXPECT_NE(tintOf("日志"), "1.00 1.00 1.00 1.00") << "an error makes the log's button pulse";
    const auto paused = tintOf("日志");
    // Real time goes on during the steps below while scaled time stands still, so a pulse driven
    // by the wrong clock would change the tint.
    engine::time().timeScale = 0;
    c.h.step(3);
    c.h.stepFor(0.3);
    EXPECT_EQ(tintOf("日志"), paused) << "the pulse follows scaled time";
    // Scaled time has to run again before the rest of the test, and the value is shared engine
    // state.
    engine::time().timeScale = 1;
    DebugGui::instance().press("测试");
    // The window draws itself during a step, so the queued press is handled there and the page is
    // visible by the second frame.
    c.h.step(2);
    EXPECT_EQ(c.console->CurrentCategoryName(), "测试");
    EXPECT_TRUE(DebugGui::instance().shown("label", "测试页"));
    EXPECT_EQ(tintOf("测试"), "0.00 1.00 0.00 1.00") << "the current category is green";
    DebugGui::instance().press("日志");
    c.h.step(2);
    // The error is still in the log, so this shows that the green of the current category takes
    // precedence over the pulse.
    EXPECT_EQ(tintOf("日志"), "0.00 1.00 0.00 1.00") << "no pulse on the current category";
}

} // namespace
