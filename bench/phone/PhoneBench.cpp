// The phone chat as a frame feels it: a conversation waiting between two steps, and the red dots over many
// NPCs.
#include "bench/AllocationCount.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/PhoneChatDialogueData.h"
#include "cfg/rows/PhoneChatNPCData.h"
#include "engine/testing/Harness.h"
#include "game/phone/PhoneChatKinds.h"
#include "game/phone/PhoneChatManager.h"
#include "game/phone/PhoneChatNeighbours.h"
#include "game/record/GameRecord.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace cfg::Hearthold;
using AppLogic::PhoneChat::PhoneChatManager;

// N NPCs, each with one dialogue of a text and a task that waits.
struct World {
    engine::Harness h;
    // The manager gets only a pointer to this, so it is declared before chat and destroyed after
    // it.
    AppLogic::PhoneChat::PhoneChatNeighbours none;
    PhoneChatManager chat;
    // These two lists own the rows; the NPC's dialogue reference and the rows given to SetRows are
    // filled from raw pointers.
    std::vector<std::shared_ptr<PhoneChatDialogueData>> dialogues;
    std::vector<std::shared_ptr<PhoneChatNPCData>> npcs;

    explicit World(int n) {
        std::vector<const PhoneChatNPCData *> rows;
        for (int i = 1; i <= n; ++i) {
            auto d = std::make_shared<PhoneChatDialogueData>();
            d->Id = i;
            auto text = std::make_shared<PhoneChatContent_Text>();
            text->Id = 1;
            text->Texts.push_back(cfg::Text("line"));
            auto task = std::make_shared<PhoneChatContent_Task>();
            task->Id = 2;
            task->TaskType = PhoneChatTaskType::PlayerLevelReach;
            task->TaskTarget = 99;
            d->ContentData.push_back(text);
            d->ContentData.push_back(task);
            dialogues.push_back(d);
            auto npc = std::make_shared<PhoneChatNPCData>();
            npc->Id = i;
            npc->Dialogues_Ref.push_back(d.get());
            npcs.push_back(npc);
            rows.push_back(npc.get());
        }
        chat.SetNeighbours(&none);
        chat.SetRows(rows);
        chat.Load(Nerith::Framework::RecordHelper::GameRecord{});
        chat.Init();
        // Only NPC 1 is set as the updating model, however many NPCs the world holds.
        chat.SetUpdatingModel(chat.FindNpc(1));
        // 200 steps of 0.01 s give the conversation two seconds to pass its text, so the
        // benchmarks start from the waiting state.
        for (int i = 0; i < 200; ++i)
            chat.Update(0.01f); // to the waiting task
    }
};

void BM_ChatUpdate(benchmark::State &state) {
    World w(8);
    for (auto _ : state)
        w.chat.Update(0.0001f);
    // Counted after the timed loop, so counting does not disturb the timing. The figure is the
    // total for 100 updates, not the count per update.
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] {
        for (int i = 0; i < 100; ++i)
            w.chat.Update(0.0001f);
    }));
}
BENCHMARK(BM_ChatUpdate);

void BM_ChatRedPoint(benchmark::State &state) {
    // The NPC count is the benchmark's argument, so comparing /8 with /64 shows how the check
    // grows with it.
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        w.chat.CheckRedPoint();
    // Unlike the update's counter, this one covers a single check, made after the timed loop has
    // already warmed it.
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] { w.chat.CheckRedPoint(); }));
}
BENCHMARK(BM_ChatRedPoint)->Arg(8)->Arg(64);

} // namespace

