/*
 * Drives CanvasTutorial's buttons over a small hand-made page list and follows TutorialNo in the
 * game record. ShowTutorial opens the page that number names, and ButtonYes, ButtonNext and
 * ButtonNo change the number and the visible page. The tests cover a chapter ended by a divider,
 * one ended by the list's end, and a declined tutorial.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/records/GameRecord.h"
#include "game/ui/CanvasTutorial.h"

using namespace engine;
using game::GameManager;

namespace {

// Pages 0-2 form the first chapter (0 is the question), 4-5 the second; 3 divides them.
class TutorialTest : public ::testing::Test {
  protected:
    // Pages start hidden, so Shown reports what the tutorial itself switched on. The null at index
    // 3 keeps list positions equal to page numbers.
    void SetUp() override {
        scene.manager->SetGameRecord(std::make_shared<game::GameRecord>());
        root = GameObject::Create("Tutorial");
        tutorial = root->AddComponent<game::CanvasTutorial>();
        for (int i = 0; i < 6; ++i) {
            if (i == 3) {
                tutorial->TutorialObjects.push_back(nullptr);
                continue;
            }
            GameObject* page = GameObject::Create("Page" + std::to_string(i), &root->transform());
            page->SetActive(false);
            tutorial->TutorialObjects.push_back(page);
        }
    }
    // Returns a reference, so a test can set the starting page and later read the result through
    // the same call.
    int& No() { return GameManager::GameRecord()->TutorialNo; }
    // The null check makes a divider count as not shown.
    bool Shown(int i) { return tutorial->TutorialObjects[i] && tutorial->TutorialObjects[i]->activeSelf(); }
    uitest::UiTestScene scene;
    GameObject* root = nullptr;
    game::CanvasTutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, AcceptingWalksTheChapterAndEndsPastItsDivider) {
    No() = 0;
    tutorial->ShowTutorial();
    EXPECT_TRUE(Shown(0));
    tutorial->ButtonYes();
    EXPECT_EQ(No(), 1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    tutorial->ButtonNext();
    EXPECT_EQ(No(), 2);
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(1));
    tutorial->ButtonNext();  // the divider at 3 ends the chapter
    EXPECT_EQ(No(), 4) << "the divider's index + 1";
    scene.driver.Step(1);
    EXPECT_EQ(GameObject::Find("Tutorial"), nullptr);
}

TEST_F(TutorialTest, TheLastChapterEndsAtTheListLengthPlusOne) {
    No() = 4;
    tutorial->ShowTutorial();
    EXPECT_TRUE(Shown(4));
    tutorial->ButtonNext();
    EXPECT_TRUE(Shown(5));
    // The end of the list acts like a divider at index 6, and 6 + 1 gives 7.
    tutorial->ButtonNext();
    EXPECT_EQ(No(), 7);
}

TEST_F(TutorialTest, DecliningLeavesMinusOneAndNoPageShowsAgain) {
    No() = 0;
    tutorial->ShowTutorial();
    tutorial->ButtonNo();
    EXPECT_EQ(No(), -1);
    EXPECT_FALSE(root->activeSelf());
    // A later chapter asking to show finds the tutorial declined.
    root->SetActive(true);
    // Declining hid the root; the page's own flag is cleared too, so the loop below would notice
    // if ShowTutorial set it again.
    tutorial->TutorialObjects[0]->SetActive(false);
    tutorial->ShowTutorial();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Shown(i)) << i;
}

}  // namespace
