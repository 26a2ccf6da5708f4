/*
 * Steps a small UI scene frame by frame to check the timing of animated panels and of the curtain
 * used for scene changes. Both raise IsTransition while an animation runs and ignore repeated
 * requests during it. A dialog ends either hidden or destroyed, depending on how it was closed.
 * The curtain runs its action once it has closed, then lifts in the next scene, or by itself if no
 * scene change follows.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/AnimatedTransition.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiPrefabs.h"

using namespace engine;
using game::AnimatedDialog;
using game::AnimatedTransition;
using game::TransitionMode;
using game::UiFactory;

namespace {

class AnimatedDialogTest : public ::testing::Test {
  protected:
    // The scene member is built before this body runs, so its world exists when the shell is
    // created. One step is taken before the tests touch the dialog.
    AnimatedDialogTest() {
        shell = UiFactory::DialogShell("Window", nullptr, {400, 300}, "dialog");
        scene.world.Step(1);
    }
    std::string State() const { return shell.dialog->_animator->currentStateName(); }
    uitest::UiTestScene scene;
    UiFactory::Shell shell;
};

TEST_F(AnimatedDialogTest, OpensToShownAndClosesToHiddenBeforeLettingThePanelGo) {
    EXPECT_FALSE(shell.dialog->IsOpen());
    shell.dialog->Open();
    EXPECT_TRUE(shell.dialog->IsOpen());
    // IsOpen turns true as soon as opening is asked for, whereas IsTransition stays true until the
    // animation has ended. Code that needs a fully shown panel has to wait for the latter.
    EXPECT_TRUE(shell.dialog->IsTransition);
    ASSERT_TRUE(scene.driver.StepUntil([&] { return !shell.dialog->IsTransition; }, 2.0));
    EXPECT_EQ(State(), "Shown");
    // A normalized time of 1 or more means the state has played to its end, so the transition flag
    // was not dropped early.
    EXPECT_GE(shell.dialog->_animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);

    shell.dialog->Close();
    EXPECT_TRUE(shell.dialog->IsTransition);
    scene.driver.Step(2);
    EXPECT_TRUE(shell.root->activeSelf()) << "the panel stays while Hidden plays";
    EXPECT_EQ(State(), "Hidden");
    ASSERT_TRUE(scene.driver.StepUntil([&] { return !shell.dialog->IsTransition; }, 2.0));
    // Close only deactivates the panel. The object itself lives on, unlike after Destroy.
    EXPECT_FALSE(shell.root->activeSelf());
    EXPECT_FALSE(shell.root->IsDestroyed());
}

TEST_F(AnimatedDialogTest, RepeatedTapsDuringAnAnimationAreIgnored) {
    shell.dialog->Open();
    scene.driver.Step(1);
    shell.dialog->Open();
    shell.dialog->Close();  // still opening: ignored
    // One routine means that neither the second Open nor the Close started or queued another
    // beside the first.
    EXPECT_EQ(shell.dialog->RunningRoutineCount(), 1);
    ASSERT_TRUE(scene.driver.StepUntil([&] { return !shell.dialog->IsTransition; }, 2.0));
    EXPECT_TRUE(shell.dialog->IsOpen());
    shell.dialog->Open();  // already open
    EXPECT_FALSE(shell.dialog->IsTransition);

    // The first Destroy starts the closing animation, and the two calls after it add nothing. The
    // window must still be removed at the end, so the later Close cannot turn the removal into a
    // mere hide.
    shell.dialog->Destroy();
    shell.dialog->Destroy();
    shell.dialog->Close();
    EXPECT_EQ(shell.dialog->RunningRoutineCount(), 1);
    ASSERT_TRUE(scene.driver.StepUntil([&] { return GameObject::Find("Window") == nullptr; }, 2.0));
}

// Unlike Close, which is dropped during the opening, Destroy is remembered and carried out
// afterwards. The count stays at one because the running routine takes this on. The limit is
// longer here since opening and closing both have to finish.
TEST_F(AnimatedDialogTest, DestroyAskedWhileOpeningFollowsOnceShown) {
    shell.dialog->Open();
    scene.driver.Step(1);
    shell.dialog->Destroy();  // the panel's work ended at a tap during its opening
    EXPECT_EQ(shell.dialog->RunningRoutineCount(), 1);
    ASSERT_TRUE(scene.driver.StepUntil([&] { return GameObject::Find("Window") == nullptr; }, 3.0))
        << "the window must not stay on screen for good";
}

TEST_F(AnimatedDialogTest, ClosingAClosedPanelDoesNothing) {
    shell.dialog->Close();
    shell.dialog->Destroy();
    EXPECT_FALSE(shell.dialog->IsTransition);
    // Thirty frames give a wrongly started routine time to show its effect. A panel that was never
    // opened is left in place even by Destroy.
    scene.driver.Step(30);
    EXPECT_FALSE(shell.root->IsDestroyed());
    EXPECT_FALSE(shell.root->activeSelf());
}

// The curtain in each mode: the action runs once, after the state and the mode's extra wait.
TEST(AnimatedTransitionTest, CallsItsCompletionOnceAfterTheCurtainHasClosed) {
    // Here extra is the wait between the end of the animation and the action, which only the
    // Encount mode has.
    struct Case {
        TransitionMode mode;
        const char* state;
        double extra;
    };
    for (Case c : {Case{TransitionMode::Normal, "FadeOut", 0}, Case{TransitionMode::Title, "TitleStart", 0},
                   Case{TransitionMode::Encount, "Encount", 1.0}}) {
        SCOPED_TRACE(c.state);
        uitest::UiTestScene scene;
        AnimatedTransition* curtain = game::CreateCurtain();
        scene.world.Step(1);
        int calls = 0;
        curtain->Transition([&] { ++calls; }, c.mode);
        // Adding 100 makes a wrongly accepted second request stand out from a first action that
        // ran twice.
        curtain->Transition([&] { calls += 100; }, c.mode);  // a second request while closing is ignored
        ASSERT_TRUE(scene.driver.StepUntil([&] { return !curtain->IsTransition; }, 3.0));
        EXPECT_EQ(curtain->_animator->currentStateName(), c.state);
        if (c.extra > 0) {
            // After 0.9 s of the 1.0 s wait the action must not have run; 0.2 s later, at 1.1 s,
            // it must have. IsTransition is already false during this wait, so it does not tell
            // whether the action has been called.
            scene.driver.RunFor(c.extra - 0.1);
            EXPECT_EQ(calls, 0) << "still in the extra wait";
            EXPECT_FALSE(curtain->IsTransition);
            scene.driver.RunFor(0.2);
        } else {
            scene.driver.Step(1);
        }
        EXPECT_EQ(calls, 1);
        // Time passes well beyond the action so that a late second call would be counted.
        scene.driver.RunFor(2.0);
        EXPECT_EQ(calls, 1);
    }
}

TEST(AnimatedTransitionTest, AnUnknownModeNeverCallsItsAction) {
    uitest::UiTestScene scene;
    AnimatedTransition* curtain = game::CreateCurtain();
    scene.world.Step(1);
    bool called = false;
    // The value 7 matches none of the modes used above. The request is dropped entirely: no state
    // change, no transition flag and no action.
    curtain->Transition([&] { called = true; }, static_cast<TransitionMode>(7));
    scene.driver.RunFor(3.0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(curtain->IsTransition);
    EXPECT_EQ(curtain->_animator->currentStateName(), "Idle");
}

TEST(CurtainTest, GoesAlongIntoTheNextSceneAndLiftsThere) {
    uitest::UiTestScene scene;
    scene.world.RegisterScene("Next", [](World& w) { w.CreateObject("NextSceneMarker"); });
    AnimatedTransition* curtain = game::CreateCurtain();
    scene.world.Step(1);
    // The action itself loads the scene, so the marker can appear only after the curtain has
    // closed.
    curtain->Transition([] { World::Current()->LoadScene("Next"); }, TransitionMode::Normal);
    ASSERT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("NextSceneMarker") != nullptr; }, 2.0));
    GameObject* kept = GameObject::Find("Curtain");
    // An ASSERT, because the curtain pointer from the old scene is used again below and is valid
    // only if the object came along.
    ASSERT_NE(kept, nullptr) << "the curtain covers the new scene's first frames";
    scene.driver.Step(2);
    EXPECT_EQ(curtain->_animator->currentStateName(), "Open");
    EXPECT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("Curtain") == nullptr; }, 2.0));
}

TEST(CurtainTest, LiftsByItselfWhenNoSceneChangeFollows) {
    uitest::UiTestScene scene;
    AnimatedTransition* curtain = game::CreateCurtain();
    scene.world.Step(1);
    // The action does nothing, so no new scene arrives to lift the curtain. It still waits in the
    // dark at 1.5 s and must be gone within the 3 s after that, or the screen would stay covered.
    curtain->Transition([] {}, TransitionMode::Title);
    scene.driver.RunFor(1.5);
    ASSERT_NE(GameObject::Find("Curtain"), nullptr);
    EXPECT_EQ(curtain->_animator->currentStateName(), "TitleStart") << "still dark, waiting for the scene";
    EXPECT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("Curtain") == nullptr; }, 3.0));
}

}  // namespace
