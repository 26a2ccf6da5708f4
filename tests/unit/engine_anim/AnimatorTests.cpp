/*
 * These tests drive small state machines through simulated time and read back the state name, its
 * progress and the values written to the scene. Flags set on the animator take effect when the
 * world is stepped, so the checks follow a set, step, read order. Step counts frames and RunFor
 * counts seconds, and since a frame adds a little extra time, mid-animation checks use tolerances.
 * The last two tests cover sampling a track on its own and a looping state that moves a child
 * object.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Two keys, at 0 and at the given number of seconds, make a straight fade. The length passed here
// should match the state's own length, so that the fade ends when normalizedTime reaches 1.
AnimTrack Alpha(float from, float to, float seconds) {
    return {"", AnimTrack::Property::Alpha, {{0, {from}}, {seconds, {to}}}};
}

// A dialog as the game authors it: "Hidden" and "Shown" driven by "IsOpen".
class DialogAnimator : public ::testing::Test {
  protected:
    // The default state and both transitions are in place before the first step. Running 0.5 s
    // then takes the 0.25 s "Hidden" state past its end, so a test starts with alpha at 0 and no
    // fade in progress.
    DialogAnimator() {
        panel = world.CreateObject("Dialog");
        group = panel->AddComponent<CanvasGroup>();
        anim = panel->AddComponent<Animator>();
        anim->AddState({"Hidden", 0.25f, false, {Alpha(1, 0, 0.25f)}});
        anim->AddState({"Shown",
                        0.5f,
                        false,
                        {Alpha(0, 1, 0.5f),
                         {"", AnimTrack::Property::Scale, {{0, {0.5f, 0.5f, 1}}, {0.5f, {1, 1, 1}}}}}});
        anim->SetDefaultState("Hidden");
        // The last field is false, so these transitions fire as soon as the flag matches, without
        // waiting for the state to end.
        anim->AddTransition({"Hidden", "Shown", {{"IsOpen", true}}, false});
        anim->AddTransition({"Shown", "Hidden", {{"IsOpen", false}}, false});
        world.Step(1);
        world.RunFor(0.5);
    }
    World world;
    GameObject* panel;
    CanvasGroup* group;
    Animator* anim;
};

TEST_F(DialogAnimator, ReportsStateNameAndProgress) {
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Hidden"));
    EXPECT_GE(info.normalizedTime, 1);
    EXPECT_FLOAT_EQ(group->alpha, 0);

    anim->SetBool(Animator::StringToHash("IsOpen"), true);
    // One frame is enough to take the transition. It leaves at most a frame or so of progress:
    // 1/60 s of a 0.5 s state is about 0.03, below the 0.1 limit.
    world.Step(1);
    info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Shown");
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Shown"));
    EXPECT_LT(info.normalizedTime, 0.1f);
    world.RunFor(0.25);
    info = anim->GetCurrentAnimatorStateInfo(0);
    // 0.25 s of a 0.5 s state is half way: alpha is 0.5, and the scale is 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(info.normalizedTime, 0.5f, 0.05f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(panel->transform().localScale.x, 0.75f, 0.03f);
    world.RunFor(0.3);
    info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_GE(info.normalizedTime, 1);  // played to its end; keeps counting
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1);

    anim->SetBool("IsOpen", false);
    world.Step(1);
    EXPECT_EQ(anim->currentStateName(), "Hidden");
    EXPECT_TRUE(anim->GetBool("IsOpen") == false);
}

TEST_F(DialogAnimator, UnknownNamesChangeNothing) {
    // A refused Play reports false and leaves the current state running. A flag that was not set
    // reads as false, and an absent layer gives an empty info instead of failing.
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_EQ(anim->currentStateName(), "Hidden");
    EXPECT_FALSE(anim->GetBool("NeverSet"));
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(3).name, "");
}

struct CurtainCase {
    const char* flag;
    const char* state;
};

class Curtain : public ::testing::TestWithParam<CurtainCase> {};

TEST_P(Curtain, FlagPlaysItsStateThenReturnsToIdleAtTheEnd) {
    World world;
    GameObject* o = world.CreateObject("Curtain");
    auto* image = o->AddComponent<Image>();
    auto* anim = o->AddComponent<Animator>();
    // Idle has zero length and a single key, which is enough to hold a constant value.
    anim->AddState({"Idle", 0, false, {{"", AnimTrack::Property::Alpha, {{0, {0}}}}}});
    for (const char* s : {"FadeOut", "TitleStart", "Encount"})
        anim->AddState({s,
                        0.4f,
                        false,
                        {{"", AnimTrack::Property::Color, {{0, {0, 0, 0, 0}}, {0.4f, {0.2f, 0, 0, 1}}}}}});
    anim->AddTransition({"", "FadeOut", {{"IsTransition", true}}, false});
    anim->AddTransition({"", "TitleStart", {{"IsTitle", true}}, false});
    anim->AddTransition({"", "Encount", {{"IsEncount", true}}, false});
    // With no conditions and the last field true, the end of the state is what triggers the return
    // to "Idle".
    for (const char* s : {"FadeOut", "TitleStart", "Encount"}) anim->AddTransition({s, "Idle", {}, true});
    world.Step(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");

    anim->SetBool(GetParam().flag, true);
    world.Step(1);
    EXPECT_EQ(anim->currentStateName(), GetParam().state);
    // The flag is cleared early on purpose: the state must still play to its end, and the flag
    // must not start it again once "Idle" is back.
    anim->SetBool(GetParam().flag, false);
    world.RunFor(0.2);
    EXPECT_EQ(anim->currentStateName(), GetParam().state);  // exit time: not before the end
    // Track colours run from 0 to 1 but the image stores 0 to 255. Half of 0.4 s gives alpha 0.5,
    // about 128, and one frame more adds about 11, within the tolerance.
    EXPECT_NEAR(image->color.a, 128, 20);
    world.RunFor(0.25);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

INSTANTIATE_TEST_SUITE_P(States, Curtain,
                         ::testing::Values(CurtainCase{"IsTransition", "FadeOut"},
                                           CurtainCase{"IsTitle", "TitleStart"},
                                           CurtainCase{"IsEncount", "Encount"}));

TEST(AnimTrack, SamplesLinearlyAndHoldsTheEnds) {
    // The first key is at 0.5 s, not 0, so time 0 tests holding before the first key. Time 1 is
    // midway: x = 5 and y = 20. A track without keys samples as zero.
    AnimTrack t{"", AnimTrack::Property::Position, {{0.5f, {0, 10}}, {1.5f, {10, 30}}}};
    EXPECT_FLOAT_EQ(t.Sample(0).y, 10);
    EXPECT_FLOAT_EQ(t.Sample(1).x, 5);
    EXPECT_FLOAT_EQ(t.Sample(1).y, 20);
    EXPECT_FLOAT_EQ(t.Sample(9).x, 10);
    EXPECT_FLOAT_EQ(AnimTrack{}.Sample(1).x, 0);
}

TEST(Animator, LoopingStateWrapsAndTracksReachChildren) {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* arrow = world.CreateObject("Arrow", &root->transform());
    auto* anim = root->AddComponent<Animator>();
    anim->AddState(
        {"Bob", 1.0f, true, {{"Arrow", AnimTrack::Property::Position, {{0, {0, 0}}, {1, {0, 100}}}}}});
    world.Step(1);
    world.RunFor(1.25);
    // After 1.25 s the 1 s loop is a quarter into its second round, so y is about 100 * 0.25 = 25.
    // The sampled time wraps, while normalizedTime keeps counting past 1.
    EXPECT_NEAR(arrow->transform().localPosition.y, 25, 3);
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo().normalizedTime, 1);
}

}  // namespace
