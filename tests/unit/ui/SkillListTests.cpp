/*
 * Checks the skill list window: how its cards are sorted, which cards each mode or battle pile
 * shows, and what a card draws for its level. Every test starts from the same saved run and works
 * on the hero's records in memory. The tests of the window build it with CreateSkillList, call one
 * of the controller's Show methods, and read the result from the controller's fields or, for taps
 * and labels, through the scene's driver by object path. Where a loop builds one window after
 * another, the old one is destroyed and a frame is run before the next is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/records/DeckRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/LevelMarks.h"
#include "game/ui/SkillListSorter.h"
#include "game/ui/UiPrefabs.h"
#include "tests/support/ShotDir.h"

using namespace engine;
using game::GameManager;
using game::SkillRecordPtr;
using game::Sort;

namespace {

// Loads the saved run before each test, because the tests change cards and piles in place. The
// deck vector is a copy, but its elements point to the hero's own cards: deck[0]->AddLevel(1)
// changes the card that the window will show, while moving elements around in the vector leaves
// the hero's record alone.
class SkillListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The loader answers with an error text, empty when it worked. A fatal failure in SetUp
        // keeps the test body from running, so the tests use the hero's record and the deck
        // without checking them again.
        ASSERT_EQ(scene.LoadShippedRun("plain_battle.json"), "");
        deck = GameManager::HeroRecord()->DeckRecord().GetSkillList();
        // The pile tests index up to deck[3]. The level test needs five cards and checks that for
        // itself.
        ASSERT_GE(deck.size(), 4u);
    }
    uitest::UiTestScene scene;
    std::vector<SkillRecordPtr> deck;
};

// Each order is ascending in its keys, keeps every card once and leaves the deck as it was.
TEST_F(SkillListTest, EachOrderSortsACopyByItsKeys) {
    // Mix the acquisition numbers so the orders differ from the deck's own order.
    for (size_t i = 0; i < deck.size(); ++i) deck[i]->SetOrder(static_cast<int>((i * 7) % deck.size()));
    // With ten cards the numbers given above are 0, 7, 4, 1, 8, 5, 2, 9, 6, 3; they are all
    // different as long as the deck's size is not a multiple of 7. The snapshot holds pointers, so
    // comparing with it later tells which card stands where, not whether a card's contents
    // changed.
    const auto before = deck;
    using Key = std::tuple<int, int, int, std::string, int>;
    // Pairs an order with the key it must sort by. Tuples compare from the left, and the places an
    // order does not use hold the same constant for every card, so they never decide. The lambdas
    // capture nothing, which is what lets them convert to a plain function pointer.
    struct Case {
        Sort order;
        Key (*key)(const SkillRecordPtr&);
    };
    const Case cases[] = {
        {Sort::OrderAcquisition,
         [](const SkillRecordPtr& r) {
             return Key{r->Order(), 0, 0, "", 0};
         }},
        {Sort::OrderCategory,
         [](const SkillRecordPtr& r) {
             return Key{static_cast<int>(r->GetCategoryCode()), 0, 0, r->GetID(), r->GetLevel(false)};
         }},
        {Sort::OrderCost,
         [](const SkillRecordPtr& r) {
             // Material outweighs arrow points, and these outweigh skill points: a cost of (0, 2,
             // 5) comes before (1, 0, 0). ID and level settle equal costs.
             return Key{r->GetMaterialPoint(), r->GetArrowPoint(), r->GetSkillPoint(), r->GetID(),
                        r->GetLevel(false)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::ToString(c.order));
        auto sorted = game::SkillListSorter::Sorted(deck, c.order);
        // The three-iterator is_permutation below takes the second range to be as long as the
        // first, so the sizes have to match before it runs.
        ASSERT_EQ(sorted.size(), deck.size());
        EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), deck.begin()));
        // Equal neighbours are accepted, because two copies of one card at the same level have the
        // same key.
        for (size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(c.key(sorted[i - 1]), c.key(sorted[i])) << i;
        EXPECT_EQ(deck, before) << "the deck's own list never moves";
    }
}

TEST_F(SkillListTest, TheCheapestMaterialCostComesFirstWhateverTheSkillPoints) {
    auto sorted = game::SkillListSorter::Sorted(deck, Sort::OrderCost);
    // Finds where the cards that cost material begin; from there to the end no free one may
    // follow. Material costs 0, 0, 1, 2 pass, while 0, 1, 0 fail at the third card. If no card
    // costs material, the iterator is end() and the loop checks nothing.
    auto firstWithMaterial = std::find_if(sorted.begin(), sorted.end(),
                                          [](const SkillRecordPtr& r) { return r->GetMaterialPoint() > 0; });
    for (auto it = firstWithMaterial; it != sorted.end(); ++it) EXPECT_GT((*it)->GetMaterialPoint(), 0);
}

// The chosen order is kept in the game record, not in the window, so each press is checked by
// sorting the deck with whatever order the record now holds and comparing that with the shown
// cards. Starting from any of the three orders works, since the test remembers the first one and
// expects it back after the third press.
TEST_F(SkillListTest, TheSortButtonCyclesThroughTheThreeOrdersAndRebuilds) {
    GameObject* root = game::CreateSkillList();
    auto* list = root->GetComponent<game::CanvasSkillListController>();
    list->ShowDeckOriginal(game::SkillInfoMode::Check, nullptr);
    auto* record = GameManager::GameRecord();
    const Sort start = record->Sort();
    scene.driver.RunFor(0.4);
    EXPECT_EQ(list->GridLayoutGroup->childCount(), static_cast<int>(deck.size()));
    std::vector<std::string> captions;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(scene.driver.Tap("SkillList/Window/Sort/SortButton")) << scene.driver.lastError();
        captions.push_back(scene.driver.ReadText("SkillList/Window/Sort/Order/Text").value_or(""));
        EXPECT_EQ(list->ShownRecords(), game::SkillListSorter::Sorted(deck, record->Sort()));
    }
    EXPECT_EQ(record->Sort(), start) << "three presses come back to the first order";
    std::sort(captions.begin(), captions.end());
    // After sorting, equal captions would stand side by side, and unique would then return
    // something before end().
    EXPECT_EQ(std::unique(captions.begin(), captions.end()), captions.end()) << "three different order names";
    EXPECT_EQ(list->GridLayoutGroup->childCount(), static_cast<int>(deck.size())) << "rebuilt, not added to";
}

// Raises one card and expects the level-up list to hold exactly the cards still at level one. The
// expected number is counted from the hero's record after the change, over the deck and the
// dungeon deck together, because this mode offers cards from both.
TEST_F(SkillListTest, TheLevelUpListLeavesOutCardsAlreadyRaised) {
    deck[0]->AddLevel(1);
    GameObject* root = game::CreateSkillList();
    auto* list = root->GetComponent<game::CanvasSkillListController>();
    list->ShowDeckOriginal(game::SkillInfoMode::Levelup, nullptr);
    const auto& shown = list->ShownRecords();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), deck[0]), 0);
    for (const auto& r : shown) EXPECT_EQ(r->GetLevel(false), 1);
    int levelOne = 0;
    for (const auto& r : GameManager::HeroRecord()->DeckRecord().GetSkillList())
        levelOne += r->GetLevel(false) == 1;
    for (const auto& r : GameManager::HeroRecord()->DeckRecord().DungeonDeckCards)
        levelOne += r->GetLevel(false) == 1;
    EXPECT_EQ(static_cast<int>(shown.size()), levelOne);
}

// Calls the three Show methods on one window, one after the other, so each must replace what the
// last one listed. The piles hold 2, 1 and 0 cards: a method that reads the wrong pile gives a
// wrong count. The empty pile still needs a caption of its own.
TEST_F(SkillListTest, TheBattlePilesShowTheirOwnCardsUnderTheirCaptions) {
    auto& d = GameManager::HeroRecord()->DeckRecord();
    d.DeckCards = {deck[0], deck[1]};
    d.DisCards = {deck[2]};
    d.ConCards = {};
    GameObject* root = game::CreateSkillList();
    auto* list = root->GetComponent<game::CanvasSkillListController>();
    struct Case {
        void (game::CanvasSkillListController::*show)();
        size_t count;
    };
    std::vector<std::string> captions;
    for (Case c : {Case{&game::CanvasSkillListController::ShowDeck, 2},
                   Case{&game::CanvasSkillListController::ShowDiscard, 1},
                   Case{&game::CanvasSkillListController::ShowConsumption, 0}}) {
        (list->*c.show)();
        EXPECT_EQ(list->ShownRecords().size(), c.count);
        captions.push_back(list->ListCaptionText->text());
        EXPECT_FALSE(captions.back().empty());
    }
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(std::unique(captions.begin(), captions.end()), captions.end());
}

// In battle the three piles are tabs: a tap on one lists that pile under its caption and marks its tab;
// the deck's list has no tabs at all.
TEST_F(SkillListTest, TheBattleTabsSwitchBetweenThePilesAndTheDeckHasNone) {
    auto& d = GameManager::HeroRecord()->DeckRecord();
    // Three, one and two cards, so that the count alone already tells the piles apart.
    d.DeckCards = {deck[0], deck[1], deck[2]};
    d.DisCards = {deck[3]};
    d.ConCards = {deck[1], deck[0]};
    const auto* text = &GameManager::Data()->LocalizeData;
    // A key missing from the tables gives an empty caption here instead of an exception.
    auto caption = [&](const char* key) { return text->GetSystemLocalize(key, std::nullopt).value_or(""); };
    GameObject* root = game::CreateSkillList();
    auto* list = root->GetComponent<game::CanvasSkillListController>();
    list->ShowDeck();
    scene.driver.RunFor(0.4);
    struct Case {
        const char* tab;
        const std::vector<SkillRecordPtr>* pile;
        const char* key;
    };
    const std::string tabs = "SkillList/Window/Tabs/";
    // The window opens on the deck pile, so this order makes each tap a real change: deck to
    // discard, to consumption, and back to deck.
    const Case cases[] = {{"DiscardTab", &d.DisCards, "UsedSkillList"},
                          {"ConsumptionTab", &d.ConCards, "ConSkillList"},
                          {"DeckTab", &d.DeckCards, "NouseSkillList"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(scene.driver.Tap(tabs + c.tab)) << scene.driver.lastError();
        scene.driver.Step(1);
        const auto& shown = list->ShownRecords();
        EXPECT_EQ(shown.size(), c.pile->size());
        // Compares as sets, because the window may list a pile in another order than the pile
        // itself has.
        EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), c.pile->begin(), c.pile->end()));
        EXPECT_EQ(list->GridLayoutGroup->childCount(), static_cast<int>(c.pile->size()));
        EXPECT_EQ(list->ListCaptionText->text(), caption(c.key));
        EXPECT_EQ(scene.driver.ReadText(tabs + c.tab + "/Text"), caption(c.key));
        // Compares each tab's sprite with that of the tapped tab, which may match for the tapped
        // tab alone. The address comparison works because both loops take references into the same
        // array.
        for (const Case& other : cases)
            EXPECT_EQ(scene.driver.Find(tabs + other.tab)->GetComponent<Image>()->sprite ==
                          scene.driver.Find(tabs + c.tab)->GetComponent<Image>()->sprite,
                      &other == &c)
                << other.tab << ": only the pile on show wears its own face";
    }
    // The deck's list, in the same window: no tab to reach, and the grid back at its full height.
    list->ShowDeckOriginal(game::SkillInfoMode::Check, nullptr);
    scene.driver.Step(1);
    for (const Case& c : cases) EXPECT_FALSE(scene.driver.Tap(tabs + c.tab)) << c.tab;
    EXPECT_EQ(list->ListCaptionText->text(), caption("SkillList"));
    // The height is compared with the controller's own TabView value, so the test does not fix a
    // number of the layout.
    EXPECT_GT(list->ListView->sizeDelta().y, list->TabView.size.y);
}

// The list draws the shared card view, one per shown card in the shown order, and a tap on one opens
// the information of that card.
TEST_F(SkillListTest, TheListDrawsTheSharedCardViewsAndATapOpensTheCard) {
    GameObject* root = game::CreateSkillList();
    auto* list = root->GetComponent<game::CanvasSkillListController>();
    list->ShowDeckOriginal(game::SkillInfoMode::Check, nullptr);
    const auto& shown = list->ShownRecords();
    const auto& cards = list->GridLayoutGroup->children();
    // The cards are read before any frame has run, so ShowDeckOriginal has to build them at once.
    // The fatal size check keeps shown[i] in range.
    ASSERT_EQ(cards.size(), shown.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        auto* view = cards[i]->gameObject().GetComponent<game::ButtonCardController>();
        ASSERT_NE(view, nullptr) << i;
        // Compares the pointers: the view must hold the very card of the record, not an equal
        // copy.
        EXPECT_EQ(view->SkillRecord, shown[i]);
        EXPECT_EQ(view->NameText->text(), shown[i]->GetName());
    }
    scene.driver.RunFor(0.5);
    ASSERT_TRUE(scene.driver.Tap("SkillList/Window/View/Content/Card")) << scene.driver.lastError();  // the first
    scene.driver.RunFor(0.5);
    auto* info = GameObject::Find("SkillInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetComponent<game::CanvasSkillInfoController>()->SkillNameText->text(), shown[0]->GetName());
}

// A picture of the list in both languages, for review; every label and card name must exist.
TEST_F(SkillListTest, TheListOpensCompleteInBothLanguages) {
    if (!scene.HasArt()) GTEST_SKIP() << "the art index is not built";
    setenv("ANVILDEEP_SOFTWARE_RENDERER", "1", 1);  // no graphics driver for the leak checker to trip on
    std::filesystem::create_directories(ShotDir());
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        scene.SetLanguage(language);
        // Cleared after the language change and before the window is built, so the warnings read
        // below come from opening the list in this language.
        scene.ClearWarnings();
        GameObject* root = game::CreateSkillList();
        root->GetComponent<game::CanvasSkillListController>()->ShowDeckOriginal(game::SkillInfoMode::Check,
                                                                                nullptr);
        scene.driver.RunFor(0.5);
        // ADD_FAILURE does not stop the test, so one run reports every warning.
        for (const auto& w : scene.Warnings()) ADD_FAILURE() << w;
        for (auto* card : root->GetComponent<game::CanvasSkillListController>()->GridLayoutGroup->children())
            EXPECT_FALSE(card->gameObject().GetComponentInChildren<Text>()->text().empty());
        ASSERT_TRUE(
            scene.driver.Screenshot(ShotDir() + "/skill_list" + (language == 0 ? "_ja" : "_en") + ".png"));
        // The same list on a battle pile, with its tabs named.
        GameManager::HeroRecord()->DeckRecord().DisCards = {deck[0], deck[1], deck[2]};
        root->GetComponent<game::CanvasSkillListController>()->ShowDiscard();
        scene.driver.RunFor(0.3);
        for (const char* tab : {"DeckTab", "DiscardTab", "ConsumptionTab"})
            EXPECT_FALSE(scene.driver.ReadText(std::string("SkillList/Window/Tabs/") + tab + "/Text")
                             .value_or("")
                             .empty())
                << tab;
        ASSERT_TRUE(scene.driver.Screenshot(ShotDir() + "/skill_list_piles" +
                                            (language == 0 ? "_ja" : "_en") + ".png"));
        // Both rounds look objects up under the same SkillList path, so the old window has to be
        // gone before the next one is built.
        GameObject::Destroy(root);
        scene.driver.Step(1);
    }
}

}  // namespace

namespace {

// What a card's level row holds: its marks and, past a few, the count.
struct LevelRow {
    int marks = 0;
    std::string count;
};

// Looks at the direct children of the row. A child named LevelMark adds a mark, and a text in a
// child gives the count; with several texts the last one stays. A row of one mark and the text
// "×6" reads as {1, "×6"}, and a row without text leaves the count empty.
LevelRow ReadLevelRow(engine::Transform* row) {
    LevelRow out;
    for (engine::Transform* child : row->children()) {
        if (child->gameObject().name() == "LevelMark") ++out.marks;
        if (auto* text = child->gameObject().GetComponentInChildren<engine::Text>()) out.count = text->text();
    }
    return out;
}

// A level of ten million, which a damaged save may hold, costs the card a mark and a number, never
// ten million objects.
TEST_F(SkillListTest, ACardShowsAFewMarksWhateverItsLevel) {
    struct Case {
        int level;
        int marks;
        std::string count;
    };
    // A card shows its level minus one. Up to five raises are drawn as single marks (level 6 gives
    // 5); from six on there is one mark and the number, so level 7 gives "×6". Levels 6 and 7
    // stand on the two sides of that limit.
    const Case cases[] = {
        {1, 0, ""}, {3, 2, ""}, {6, 5, ""}, {7, 1, "\u00d76"}, {10'000'000, 1, "\u00d79999999"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Resetting gives level one, so adding level - 1 lands exactly on the case's level: 7
        // needs 6. The modulo keeps the index inside the deck, since its size is checked after
        // this loop.
        deck[i % deck.size()]->ResetLevel();
        deck[i % deck.size()]->AddLevel(cases[i].level - 1);
    }
    ASSERT_GE(deck.size(), std::size(cases));
    GameObject* root = game::CreateSkillList();
    auto* list = root->GetComponent<game::CanvasSkillListController>();
    list->ShowDeckOriginal(game::SkillInfoMode::Check, nullptr);
    scene.driver.Step(1);
    size_t seen = 0;
    for (engine::Transform* card : list->GridLayoutGroup->children()) {
        auto* view = card->gameObject().GetComponent<game::ButtonCardController>();
        ASSERT_NE(view, nullptr);
        for (size_t i = 0; i < std::size(cases); ++i) {
            // The window sorts its cards, so a view's place says nothing about its case; the
            // record it holds does. Cards outside the cases are passed over.
            if (view->SkillRecord != deck[i]) continue;
            SCOPED_TRACE(cases[i].level);
            ++seen;
            const LevelRow row = ReadLevelRow(view->LevelTransform);
            EXPECT_EQ(row.marks, cases[i].marks);
            EXPECT_EQ(row.count, cases[i].count);
            EXPECT_LE(view->LevelTransform->childCount(), game::MAX_LEVEL_MARKS);
        }
    }
    // Without this count the loop above would pass even if none of the five cards were listed.
    EXPECT_EQ(seen, std::size(cases)) << "every case is on the list";
    // The information panel shows the same.
    for (size_t i : {size_t{2}, std::size(cases) - 1}) {
        SCOPED_TRACE(cases[i].level);
        GameObject* panel = game::CreateSkillInfo();
        auto* info = panel->GetComponent<game::CanvasSkillInfoController>();
        info->ShowInfo(game::SkillInfoMode::Check, deck[i], GameManager::HeroRecord(), [] {});
        scene.driver.RunFor(0.4);
        const LevelRow row = ReadLevelRow(info->LevelTransform);
        EXPECT_EQ(row.marks, cases[i].marks);
        EXPECT_EQ(row.count, cases[i].count);
        GameObject::Destroy(panel);
        scene.driver.Step(1);
    }
}

}  // namespace
