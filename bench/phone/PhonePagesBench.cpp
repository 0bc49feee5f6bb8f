// The phone's pages on their sample templates: reopening a long conversation, and a frame of the chat list
// while many NPCs are listed (the list is virtualised, so its frame should not grow with them).
#include "tests/game/phone/pages/PhonePagesFixture.h"

#include "engine/testing/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace phonepages;

// The fixture's harness reads the data folder from the environment, as the tests' runner sets it.
const bool dataDirSet = [] { return setenv("HH_DATA_DIR", HH_DATA_DIR, 0) == 0; }();

// One NPC whose only dialogue has n texts, played to its end.
struct LongConversation : PhoneWorld {
    AppLogic::PhoneChatDetailPage *page = nullptr;
    explicit LongConversation(int n) {
        std::vector<std::shared_ptr<PhoneChatContentBase>> lines;
        for (int i = 1; i <= n; ++i)
            lines.push_back(text(i, {"line " + std::to_string(i)}));
        dialogue(1, lines);
        npc(1, {1});
        init();
        chat.SetUpdatingModel(&model(1));
        for (int i = 0; i < n * 20 && model(1).CurrnetDialogueModel; ++i)
            chat.Update(0.5f);
        chat.StopUpdating();
        page = open<AppLogic::PhoneChatDetailPage>(UIPageId::PhoneChatDetailPage);
        page->SetData(&model(1));
        h.step(2);
    }
};

void BM_ChatDetailReload(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    LongConversation w(n);
    if (w.page->Cells().size() != static_cast<size_t>(n)) {
        state.SkipWithError("the conversation did not play to its end");
        return;
    }
    for (auto _ : state) {
        w.page->ReloadData();
        w.h.step(2); // the two-frame size routine
    }
}
BENCHMARK(BM_ChatDetailReload)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// n unlocked NPCs with a dialogue each, the list open.
struct LongList : PhoneWorld {
    AppLogic::PhoneChatPage *list = nullptr;
    explicit LongList(int n) {
        for (int i = 1; i <= n; ++i) {
            dialogue(i, {text(1, {"hello " + std::to_string(i)})});
            npc(i, {i});
        }
        init();
        list = open<AppLogic::PhoneChatPage>(UIPageId::PhoneChatPage);
        h.step(2);
    }
};

void BM_ChatListFrame(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    LongList w(n);
    if (w.list->Listed().size() != static_cast<size_t>(n)) {
        state.SkipWithError("not every NPC is listed");
        return;
    }
    for (auto _ : state)
        w.h.step();
}
BENCHMARK(BM_ChatListFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
