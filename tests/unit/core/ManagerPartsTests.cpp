// The game manager's three parts, each on its own: the save, the log capture and the scene flow.
#include <gtest/gtest.h>

#include "../records/RecordFixture.h"
#include "engine/io/Prefs.h"
#include "game/core/LogCapture.h"
#include "game/core/SaveService.h"
#include "game/core/SceneFlow.h"
#include "tests/support/CallbackStage.h"

namespace game::testing {
namespace {

// Uses SaveService, LogCapture and SceneFlow without a GameManager around them. SaveService writes
// only when it has both a record and a pending mark, and a write uses up the mark. LogCapture
// gathers lines into static text that outlives the capture object. SceneFlow takes its timer from
// a host component, its visible effects from the stage it owns and its run from RunContext. The
// store, hooks and console switch are global, so the tests set or restore them themselves.
TEST(SaveServiceTest, WritesOnlyWhenAskedAndKeepsAnUnreadableTextAside) {
    engine::Prefs::UseMemoryBackend();
    SaveService save("PartsSave");
    save.MarkDirty();
    save.WriteIfDirty();
    EXPECT_FALSE(engine::Prefs::HasKey("PartsSave")) << "nothing to write without a record";

    save.SetRecord(std::make_shared<GameRecord>());
    save.Record()->TutorialNo = 4;
    // The mark made before there was a record is gone, and changing a field asks for nothing, so
    // the count stays 0.
    save.WriteIfDirty();
    EXPECT_EQ(save.WriteCount(), 0);
    save.MarkDirty();
    save.MarkDirty();
    save.WriteIfDirty();
    save.WriteIfDirty();
    EXPECT_EQ(save.WriteCount(), 1);
    EXPECT_EQ(engine::Prefs::GetString("PartsSave"), save.Text());

    // Valid JSON, but with a word where a number belongs. The loaded record shows 0 rather than
    // the 4 of the record held before it.
    engine::Prefs::SetString("PartsSave", "{\"TutorialNo\":\"four\"}");
    engine::Debug::SetConsoleEnabled(false);
    save.Load();
    engine::Debug::SetConsoleEnabled(true);
    ASSERT_NE(save.Record(), nullptr);
    EXPECT_EQ(save.Record()->TutorialNo, 0) << "a new record starts";
    EXPECT_EQ(engine::Prefs::GetString("PartsSave.broken"), "{\"TutorialNo\":\"four\"}");
}

TEST(SaveServiceTest, ARecordFromOutsideIsHeldToTheSaveRange) {
    SaveService save("PartsSave");
    auto record = std::make_shared<GameRecord>();
    // Fits a 32-bit int but lies far above the limit, which SetRecord must apply without any Load.
    record->TutorialNo = 2'000'000'000;
    engine::Debug::SetConsoleEnabled(false);
    save.SetRecord(record);
    engine::Debug::SetConsoleEnabled(true);
    EXPECT_LE(save.Record()->TutorialNo, 10'000'000);
}

TEST(LogCaptureTest, CapturesWhileStartedAndResets) {
    LogCapture::Reset();
    engine::Debug::SetConsoleEnabled(false);
    {
        LogCapture capture;
        engine::Debug::Log("before");
        capture.Start();
        engine::Debug::Log("one");
        engine::Debug::LogWarning("two");
        capture.Stop();
        engine::Debug::Log("after");
    }
    engine::Debug::SetConsoleEnabled(true);
    EXPECT_EQ(LogCapture::Text(), "one\ntwo\n");
    LogCapture::Reset();
    EXPECT_EQ(LogCapture::Text(), "");
}

/// Any component can carry the flow's timed steps.
struct FlowHost : engine::Component {
    // A member of its host, so it cannot outlive the component it is given.
    SceneFlow flow{*this};
};

TEST(SceneFlowPartTest, WorksForAnyRunOwnerThroughItsStage) {
    engine::World world;
    LocalRun run;
    run.SetDatabase(MakeDatabase());
    RecordHooks::Reset();
    std::vector<std::string> calls;
    RecordHooks::Get().SetBootSkill = [&](UnitRecord* user, UnitRecord*, SkillActionCode action) {
        calls.push_back(ToString(action));
    };
    auto* host = engine::GameObject::Create("Flow")->AddComponent<FlowHost>();
    SceneFlow* flow = &host->flow;
    auto stage = std::make_unique<CallbackStage>();
    stage->OnStopMusic = [&] { calls.push_back("music stopped"); };
    stage->OnResult = [&](bool food) { calls.push_back(food ? "food result" : "failed result"); };
    stage->OnCurtain = [&](SceneName scene, TransitionMode) { calls.push_back("curtain " + ToString(scene)); };
    flow->SetStage(std::move(stage));

    RunContext::TeamRecord()->Init();
    flow->Lost();
    EXPECT_EQ(calls, (std::vector<std::string>{"music stopped", "BattleLost"}));
    // Three 60 Hz frames past the one-second delay.
    world.RunFor(1.05);
    EXPECT_EQ(calls.back(), "failed result");
    flow->Win();
    EXPECT_EQ(calls.back(), "curtain Dungeon");
    EXPECT_NE(RunContext::TeamRecord()->RewardStatus, nullptr);
    // The hook captures the local calls by reference, so it must be gone before the test returns.
    RecordHooks::Reset();
}

}  // namespace
}  // namespace game::testing
