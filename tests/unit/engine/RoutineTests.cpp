/*
 * Tests the coroutines that components run: waits for time, frames, a condition or another
 * routine, and the ways a routine ends early. Most routines of Timeline write down the frame in
 * which they ran; a test starts one, steps the world by a fixed time and compares the marks.
 * StartRoutine runs the body at once up to its first wait, so a first mark carries the frame that
 * was current at the start. After a wait the body goes on only inside World::Step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Passed to Step so that waits come out as known frame counts: 0.1 s is 6 frames.
constexpr double STEP = 1.0 / 60.0;

// Routines that write the frame number at which each of their steps ran.
class Timeline : public Component {
  public:
    // Frame numbers, except in Instant and ParentOfInstant, which write 1 and 2 to show their
    // order.
    std::vector<int64_t> marks;
    bool flag = false;
    bool childDone = false;

    Routine Seconds(double s) {
        marks.push_back(Time::frameCount());
        co_await WaitSeconds(s);
        marks.push_back(Time::frameCount());
    }
    // Leaves n + 1 marks, one before each wait and one after the last: 3 started in frame 1 gives
    // 1, 2, 3, 4.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(Time::frameCount());
            co_await NextFrame();
        }
        marks.push_back(Time::frameCount());
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        marks.push_back(Time::frameCount());
    }
    Routine UntilOwning() {
        auto shared = std::make_shared<std::string>("a text long enough to live on the heap, not inline");
        // The lambda owns a share of the string and reads it at each check, so the wait must keep
        // the captures alive for as many frames as it lasts.
        auto ready = [shared, this] { return flag && !shared->empty(); };
        co_await WaitUntil(ready);
        marks.push_back(Time::frameCount());
    }
    Routine Child() {
        co_await WaitSeconds(0.1);
        childDone = true;
    }
    Routine Parent() {
        marks.push_back(Time::frameCount());
        co_await Child();
        marks.push_back(Time::frameCount());
    }
    Routine Instant() {
        marks.push_back(1);
        co_return;
    }
    Routine ParentOfInstant() {
        co_await Instant();
        marks.push_back(2);  // runs in the same step as the child
    }
    Routine Throws() {
        // The wait makes the exception come out of a later step of the world and not out of
        // StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }
    // Never ends by itself, so its marks stop growing only when something stops it.
    Routine Forever() {
        for (;;) {
            marks.push_back(Time::frameCount());
            co_await NextFrame();
        }
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override { Debug::SetConsoleEnabled(false); }
    void TearDown() override {
        Debug::SetConsoleEnabled(true);
        Debug::ClearListeners();
    }
    World world;
    Timeline* Make() { return GameObject::Create("t")->AddComponent<Timeline>(); }
};

TEST_F(RoutineTest, WaitSecondsResumesOnFirstFrameWithEnoughGameTime) {
    struct Case {
        double seconds;
        int64_t resumeFrame;  // started in frame 1 (time 1/60)
    };
    // At 60 frames per second 0.3 s is exactly 18 frames: float steps must not push it to 19.
    for (Case c : {Case{0.3, 19}, Case{0.15, 10}, Case{0.1, 7}, Case{0.0, 2}, Case{1.0, 61}}) {
        SCOPED_TRACE(c.seconds);
        // A world per case starts the frame count over. The object created next lands in this
        // world, although the fixture's own is alive too.
        World w;
        Timeline* t = GameObject::Create("t")->AddComponent<Timeline>();
        w.Step(1, STEP);
        // Started after frame 1, so 0.15 s, which is 9 frames, ends in frame 10, and a wait of 0
        // still lasts until frame 2.
        t->StartRoutine(t->Seconds(c.seconds));
        // Enough for the longest case, which resumes in frame 61.
        w.Step(70, STEP);
        ASSERT_EQ(t->marks.size(), 2u);
        EXPECT_EQ(t->marks[0], 1);
        EXPECT_EQ(t->marks[1], c.resumeFrame);
    }
}

TEST_F(RoutineTest, WaitSecondsFollowsTheTimeScale) {
    Timeline* t = Make();
    Time::SetTimeScale(0.5f);
    world.Step(1, STEP);
    t->StartRoutine(t->Seconds(0.1));
    world.Step(30, STEP);
    ASSERT_EQ(t->marks.size(), 2u);
    EXPECT_EQ(t->marks[1], 13);  // 0.1 s of game time takes 12 frames at half speed
    // The scale is set on Time and not on this world, so it is put back for the tests that follow.
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    Timeline* t = Make();
    world.Step(1, STEP);
    t->StartRoutine(t->Frames(3));
    world.Step(5, STEP);
    EXPECT_EQ(t->marks, (std::vector<int64_t>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameAndNeverResumesInTheSameFrame) {
    Timeline* t = Make();
    t->flag = true;  // already true: still waits for the next frame
    world.Step(1, STEP);
    t->StartRoutine(t->Until());
    // The flag is true already, yet the routine has stopped at its wait and written nothing.
    EXPECT_TRUE(t->marks.empty());
    world.Step(1, STEP);
    EXPECT_EQ(t->marks, (std::vector<int64_t>{2}));

    Timeline* u = Make();
    u->StartRoutine(u->Until());
    world.Step(5, STEP);
    EXPECT_TRUE(u->marks.empty());
    u->flag = true;
    world.Step(1, STEP);
    // Two frames had run before this routine started and five passed with the flag down, so the
    // next one is frame 8.
    EXPECT_EQ(u->marks, (std::vector<int64_t>{8}));
}

TEST_F(RoutineTest, APredicateOwningItsCapturesSurvivesTheWait) {
    Timeline* t = Make();
    t->StartRoutine(t->UntilOwning());
    // Three frames with the flag down make the world ask the predicate again and again before it
    // may succeed in frame 4.
    world.Step(3, STEP);
    t->flag = true;
    world.Step(1, STEP);
    EXPECT_EQ(t->marks, (std::vector<int64_t>{4}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
    Timeline* t = Make();
    world.Step(1, STEP);
    t->StartRoutine(t->Parent());
    world.Step(10, STEP);
    EXPECT_TRUE(t->childDone);
    // The child's 0.1 s ends 6 frames after frame 1, and the parent goes on in that same frame 7.
    EXPECT_EQ(t->marks, (std::vector<int64_t>{1, 7}));

    Timeline* u = Make();
    u->StartRoutine(u->ParentOfInstant());
    // No step has run in between: the child ends without waiting, so both marks are written inside
    // StartRoutine.
    EXPECT_EQ(u->marks, (std::vector<int64_t>{1, 2}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectOrComponentOrOnRequest) {
    Timeline* a = Make();
    Timeline* b = Make();
    Timeline* c = Make();
    RoutineId ida = a->StartRoutine(a->Forever());
    b->StartRoutine(b->Forever());
    RoutineId idc = c->StartRoutine(c->Forever());
    world.Step(2, STEP);
    EXPECT_TRUE(a->IsRoutineRunning(ida));
    a->StopRoutine(ida);
    GameObject::Destroy(&b->gameObject());
    // Deactivation stops the routine at once, as the check below runs before any further frame.
    c->gameObject().SetActive(false);
    EXPECT_FALSE(c->IsRoutineRunning(idc));
    // Taken after all three stops, so any mark added by the next three frames would show.
    size_t before = a->marks.size();
    size_t beforeC = c->marks.size();
    world.Step(3, STEP);
    EXPECT_EQ(a->marks.size(), before);
    EXPECT_EQ(c->marks.size(), beforeC);
    EXPECT_EQ(a->RunningRoutineCount(), 0);
    // All three objects are named "t", so this lookup finds a as the first one left.
    EXPECT_EQ(world.FindIncludingInactive("t"), &a->gameObject());  // b is gone, a still exists
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAnError) {
    Timeline* t = Make();
    t->gameObject().SetActive(false);
    int errors = 0;
    Debug::AddListener(
        [&](const std::string&, const std::string&, LogType type) { errors += type == LogType::Error; });
    // An id of 0 stands for no routine; the body hasn't run even to its first mark.
    EXPECT_EQ(t->StartRoutine(t->Forever()), 0);
    EXPECT_TRUE(t->marks.empty());
    EXPECT_EQ(errors, 1);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    Timeline* t = Make();
    std::vector<std::string> exceptions;
    Debug::AddListener([&](const std::string& m, const std::string&, LogType type) {
        if (type == LogType::Exception) exceptions.push_back(m);
    });
    t->StartRoutine(t->Throws());
    // Runs on the same component as the failing routine, so it shows that the exception doesn't
    // stop its neighbours.
    RoutineId other = t->StartRoutine(t->Forever());
    world.Step(3, STEP);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("broken step"), std::string::npos);
    EXPECT_TRUE(t->IsRoutineRunning(other));
}

// Stops all routines of its component from inside one of them, during its second pass.
class SelfStopper : public Component {
  public:
    int steps = 0;
    Routine Run() {
        for (;;) {
            ++steps;
            if (steps == 2)
                StopAllRoutines();  // stops itself mid-step; its frame must survive until it suspends
            co_await NextFrame();
        }
    }
};

TEST_F(RoutineTest, RoutineMayStopItselfSafely) {
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    world.Step(5, STEP);
    // The first pass runs inside StartRoutine and the second in the first frame; the stop takes
    // hold at the next wait, so the other four frames add nothing.
    EXPECT_EQ(s->steps, 2);
    EXPECT_EQ(s->RunningRoutineCount(), 0);
}

}  // namespace
