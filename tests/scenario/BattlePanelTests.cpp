#include <SDL_rect.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleScenario.h"
#include "engine/core/GameObject.h"
#include "engine/io/Json.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPass.h"
#include "game/battle/BattleBot.h"
#include "game/ui/ButtonCardController.h"
#include "game/battle/IUnitStatusView.h"
#include "game/battle/MonsterSpriteController.h"
#include "game/battle/SkillDirector.h"
#include "game/records/ConditionRecord.h"
#include "game/records/DeckRecord.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/TeamRecord.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/IconNextSkillController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UIShake.h"
#include "tests/support/ObjectPath.h"

namespace game::scenario {
namespace {

// A canvas rectangle (origin bottom left, y up) in screen pixels (origin top left, y down).
SDL_FRect OnScreen(const engine::Rect& r) {
    return {r.x, engine::Screen::CANVAS_HEIGHT - r.yMax(), r.width, r.height};
}

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The shared panel the battle bound to the unit (its view component sits on the panel's object).
CanvasUnitStatusController* PanelOf(UnitRecord& unit) {
    engine::Component* view = unit.StatusController.Get();
    return view ? view->gameObject().GetComponent<CanvasUnitStatusController>() : nullptr;
}

using testing::ObjectPath;

// Every field size uses its own layout; in each, every monster has its panel with its values, and the
// panels stay on the screen, clear of the pictures, of each other, of the hand and of end turn.
TEST_F(BattleScenario, EachMonsterHasItsPanelClearOfThePicturesAndTheHand) {
    const std::vector<std::vector<std::string>> fields = {
        {"FieldSlime"},
        {"FieldSlime", "Crow"},
        {"FieldSlime", "HornedRabbit", "Crow"},
        {"FieldSlime", "HornedRabbit", "Crow", "FieldSlime"},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.size());
        SetField(field);
        Enter();
        WaitForHand();
        engine::UiPass().Layout(world);
        std::vector<SDL_FRect> panels;
        for (size_t i = 0; i < field.size(); ++i) {
            UnitRecord& monster = Monster(static_cast<int>(i));
            CanvasUnitStatusController* panel = PanelOf(monster);
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->gameObject().activeInHierarchy());
            EXPECT_EQ(panel->Unit(), &monster);
            EXPECT_EQ(panel->LevelText->text(), "Lv" + std::to_string(monster.GetLevelStatus()[0]));
            EXPECT_EQ(panel->HPText->text(),
                      std::to_string(monster.GetLP()) + "/" + std::to_string(monster.GetMaxLP()));
            const SDL_FRect rect = OnScreen(panel->gameObject().GetComponent<engine::RectTransform>()->worldRect());
            EXPECT_GE(rect.x, 0);
            EXPECT_LE(rect.x + rect.w, engine::Screen::CANVAS_WIDTH);
            for (const SDL_FRect& other : panels) EXPECT_FALSE(Overlap(rect, other));
            panels.push_back(rect);
        }
        for (int slot = 0; slot < BattleDirector::SLOT_COUNT; ++slot) {
            MonsterSpriteController* sprite = Director().Sprite(slot);
            if (!sprite || !sprite->gameObject().activeInHierarchy()) continue;
            SDL_FRect picture;
            ASSERT_TRUE(sprite->Renderer->ScreenRect(*engine::Camera::main(), &picture, nullptr));
            for (const SDL_FRect& panel : panels) EXPECT_FALSE(Overlap(panel, picture)) << "slot " << slot;
        }
        for (const char* control : {"Hand", "EndTurnButton", "BattleCanvas/Safe/HeroStatus/Bar"}) {
            engine::GameObject* o = driver.Find(control);
            ASSERT_NE(o, nullptr) << control;
            const SDL_FRect rect = OnScreen(o->GetComponent<engine::RectTransform>()->worldRect());
            for (const SDL_FRect& panel : panels)
                EXPECT_FALSE(Overlap(panel, rect)) << control << ": panel " << panel.x << "," << panel.y << " "
                                                   << panel.w << "x" << panel.h << " against " << rect.x << ","
                                                   << rect.y << " " << rect.w << "x" << rect.h;
        }
        world.Clear();
        SetUp();
    }
}

// Every monster of the shipped content, standing in any slot of any layout, is drawn whole inside the
// field's strip of the screen, and so is the panel under its feet.
TEST_F(BattleScenario, EveryMonsterFitsTheScreenInEverySlotOfEveryLayout) {
    SetField({"FieldSlime", "HornedRabbit", "Crow", "FieldSlime"});
    Enter();
    WaitForHand();
    const engine::Camera& camera = *engine::Camera::main();
    const SDL_FRect field = camera.viewport;
    std::vector<const MonsterParams*> rows;
    for (const auto* list : {&database->MonsterData.MonsterList, &database->MonsterData.BossList})
        for (const MonsterParams& row : *list) rows.push_back(&row);
    ASSERT_GT(rows.size(), 2u);
    const int slots[3] = {3, 2, 4};
    for (int layout = 0; layout < 3; ++layout)
        for (int slot = 0; slot < slots[layout]; ++slot) {
            MonsterSpriteController* sprite = Director().Layouts[layout].Sprites[slot];
            IUnitStatusView* status = Director().Layouts[layout].Statuses[slot];
            ASSERT_NE(sprite, nullptr);
            ASSERT_NE(status, nullptr);
            auto* panel = dynamic_cast<engine::Component*>(status);
            ASSERT_NE(panel, nullptr);
            const bool pictureWasShown = sprite->gameObject().activeSelf();
            const bool panelWasShown = panel->gameObject().activeSelf();
            sprite->gameObject().SetActive(true);
            panel->gameObject().SetActive(true);
            engine::UiPass().Layout(world);
            const SDL_FRect p = OnScreen(panel->gameObject().GetComponent<engine::RectTransform>()->worldRect());
            EXPECT_GE(p.x, 0) << layout << "_" << slot;
            EXPECT_LE(p.x + p.w, engine::Screen::CANVAS_WIDTH) << layout << "_" << slot;
            for (const MonsterParams* row : rows) {
                SCOPED_TRACE(std::to_string(layout) + "_" + std::to_string(slot) + " " + row->UnitCode);
                UnitRecord unit(row->UnitCode, slot, 1, slot);
                sprite->SetSprite(&unit);
                SDL_FRect r;
                ASSERT_TRUE(sprite->Renderer->ScreenRect(camera, &r, nullptr));
                EXPECT_GE(r.x, field.x);
                EXPECT_LE(r.x + r.w, field.x + field.w);
                EXPECT_GE(r.y, field.y);
                EXPECT_LE(r.y + r.h, field.y + field.h);
                sprite->SetSprite(nullptr);
            }
            sprite->gameObject().SetActive(pictureWasShown);
            panel->gameObject().SetActive(panelWasShown);
        }
}

// Guard and conditions appear on the panel after a refresh; holding a condition explains it and
// holding the next skill opens its card, each until the finger lifts.
TEST_F(BattleScenario, AMonsterPanelShowsGuardConditionsAndTheNextSkillWhileHeld) {
    SetField({"FieldSlime", "Crow"});
    Enter();
    WaitForHand();
    UnitRecord& slime = Monster(0);
    CanvasUnitStatusController* panel = PanelOf(slime);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GuardObject->activeSelf()) << "no guard yet";
    EXPECT_EQ(panel->ConditionLayout->children().size(), 0u);

    slime.AddStance(StanceCode::Guard, 7);
    slime.ConditionRecord().ConditionStatuses.push_back(std::make_shared<ConditionStatus>("Poison", 3));
    slime.ConditionRecord().ConditionStatuses.push_back(std::make_shared<ConditionStatus>("Weakened", 2));
    Director().UpdataStatus();
    driver.Step(1);
    EXPECT_TRUE(panel->GuardObject->activeSelf());
    EXPECT_EQ(panel->GuardText->text(), "7");
    ASSERT_EQ(panel->ConditionLayout->children().size(), 2u);

    struct Held {
        std::string path;
        const char* window;
    };
    SkillRecordPtr next = slime.GetNextSkill(false);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(panel->NextSkill->gameObject().activeInHierarchy());
    for (const Held& held : {Held{ObjectPath(panel->ConditionLayout->children()[0]->gameObject()), "ConditionInfo"},
                             Held{ObjectPath(panel->NextSkill->gameObject()), "SkillInfo"}}) {
        SCOPED_TRACE(held.path);
        auto point = driver.ScreenPoint(held.path);
        ASSERT_TRUE(point);
        events.PointerDown(*point);
        driver.RunFor(0.5);
        EXPECT_NE(driver.Find(held.window), nullptr);
        events.PointerUp(*point);
        EXPECT_TRUE(driver.StepUntil([&] { return driver.Find(held.window) == nullptr; }, 2));
    }
    // The card shown is the monster's next skill, named in the player's language.
    auto point = driver.ScreenPoint(ObjectPath(panel->NextSkill->gameObject()));
    events.PointerDown(*point);
    driver.RunFor(0.5);
    EXPECT_EQ(driver.ReadText("SkillInfo/Window/Name/Text"), next->GetName());
    events.PointerUp(*point);
    driver.Step(1);
    EXPECT_EQ(Hero().DeckRecord().DealCards.size(), Director().ButtonCards.size()) << "nothing was played";
}

// A monster that falls hides its panel at once, and a run saved after the fall resumes without it,
// while the living monster's panel is there in both.
TEST_F(BattleScenario, AFallenMonstersPanelStaysHiddenAfterAResume) {
    SetField({"FieldSlime", "Crow"});
    Enter();
    WaitForHand();
    Monster(0).SetDamage(999, true);
    Director().UpdataStatus();
    driver.Step(1);
    ASSERT_LE(Monster(0).GetLP(), 0);
    EXPECT_FALSE(driver.Find("MonsterStatus1_0"));
    EXPECT_TRUE(driver.Find("MonsterStatus1_1"));
    const std::string saved = engine::ToJson(*GameManager::GameRecord());

    world.Clear();
    SetUp();
    auto record = std::make_shared<GameRecord>();
    ASSERT_FALSE(engine::FromJson(saved, *record));
    GameManager::SetGameRecord(record);
    Enter();
    WaitForHand();
    EXPECT_FALSE(driver.Find("MonsterStatus1_0")) << "the fallen monster's panel came back";
    engine::GameObject* living = driver.Find("MonsterStatus1_1");
    ASSERT_NE(living, nullptr);
    EXPECT_EQ(living->GetComponent<CanvasUnitStatusController>()->Unit(), &Monster(1));
    // Refreshes during the resumed battle leave it hidden too.
    Director().UpdataStatus();
    driver.Step(1);
    EXPECT_FALSE(driver.Find("MonsterStatus1_0"));
}

// A monster's hit shakes the hero's bar and flashes it red; the food eaten at the end of the monsters'
// turn sinks from the food value as "-1".
TEST_F(BattleScenario, AMonsterHitShakesTheHeroBarAndTheEatenFoodSinksFromItsValue) {
    SetField({"FieldSlime"});
    Enter();
    WaitForHand();
    auto* shake = driver.Find("HeroStatus")->GetComponent<UIShake>();
    ASSERT_NE(shake, nullptr);
    engine::GameObject* bar = driver.Find("BattleCanvas/Safe/HeroStatus/Bar");
    const int life = Hero().GetLP();
    const int food = GameManager::TeamRecord()->GetFood();
    ASSERT_TRUE(driver.Tap("EndTurnButton"));
    ASSERT_TRUE(driver.StepUntil([&] { return Hero().GetLP() < life; }, 10)) << "the slime never hit";
    driver.Step(2);
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_EQ(shake->uiImage->color.r, 255);
    EXPECT_EQ(shake->uiImage->color.g, 0);
    EXPECT_NE(bar->transform().localPosition.x + bar->transform().localPosition.y * 3, 0.0f);
    driver.RunFor(1.1);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(bar->transform().localPosition.x, 0.0f);
    EXPECT_EQ(bar->transform().localPosition.y, 0.0f);
    EXPECT_NE(shake->uiImage->color.g, 0) << "the bar's colour came back";

    ASSERT_TRUE(driver.StepUntil([&] { return GameManager::TeamRecord()->GetFood() < food; }, 10));
    driver.Step(1);
    CanvasUnitStatusController* hero = Director().HeroStatusController;
    engine::GameObject* change = hero->FoodEffectObject.Get();
    ASSERT_NE(change, nullptr) << "no change was shown at the food";
    EXPECT_EQ(change->transform().parent(), hero->FoodEffect);
    EXPECT_EQ(driver.ReadText(ObjectPath(*change) + "/Text"), "-1");
}

// The deck button of the battle opens the draw pile with the tabs of the three piles; a tap on a tab
// lists that pile.
TEST_F(BattleScenario, TheDeckButtonOpensThePilesWithTheirTabs) {
    SetField({"FieldSlime", "Crow"});
    Enter();
    WaitForHand();
    DeckRecord& deck = Hero().DeckRecord();
    ASSERT_FALSE(deck.DeckCards.empty());
    deck.DisCards = {deck.DeckCards.front()};
    deck.DeckCards.erase(deck.DeckCards.begin());
    ASSERT_TRUE(driver.Tap("DeckButton")) << driver.lastError();
    driver.RunFor(0.5);
    engine::GameObject* root = driver.Find("SkillList");
    ASSERT_NE(root, nullptr);
    auto* list = root->GetComponent<CanvasSkillListController>();
    EXPECT_EQ(list->ShownRecords().size(), deck.DeckCards.size());
    struct Case {
        const char* tab;
        const std::vector<SkillRecordPtr>* pile;
    };
    for (const Case& c : {Case{"DiscardTab", &deck.DisCards}, Case{"ConsumptionTab", &deck.ConCards},
                          Case{"DeckTab", &deck.DeckCards}}) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(driver.Tap(std::string("SkillList/Window/Tabs/") + c.tab)) << driver.lastError();
        driver.Step(1);
        const auto& shown = list->ShownRecords();
        EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), c.pile->begin(), c.pile->end()));
    }
}

// The bot plays by tapping: with a window over the hand its taps land on the window, so no card is
// played and the turn is not ended behind the player's back.
TEST_F(BattleScenario, TheBotsTapsDoNotReachAHandCoveredByAWindow) {
    SetField({"FieldSlime", "Crow"});
    Enter();
    WaitForHand();
    Hero().AddPoint(PointCode::SkillPoint, 20);
    Director().ButtonDeck();
    driver.RunFor(0.6);
    const size_t hand = Hero().DeckRecord().DealCards.size();
    for (int move = 0; move < 12; ++move) {
        BattleBot::Move();
        driver.RunFor(0.35);
    }
    EXPECT_EQ(Hero().DeckRecord().DealCards.size(), hand);
    EXPECT_TRUE(Director().IsHeroCommand());
    // Uncovered, the same bot plays. A tap meant for a monster may have landed on a card of the list
    // and opened its information, which goes too.
    engine::GameObject* list = driver.Find("SkillList");
    ASSERT_NE(list, nullptr);
    engine::GameObject::Destroy(list);
    if (engine::GameObject* info = driver.Find("SkillInfo")) engine::GameObject::Destroy(info);
    driver.Step(1);
    for (int move = 0; move < 12 && Hero().DeckRecord().DealCards.size() == hand; ++move) {
        BattleBot::Move();
        driver.RunFor(0.35);
    }
    EXPECT_LT(Hero().DeckRecord().DealCards.size(), hand);
}


// The bot aims as a finger does, by a tap on the monster's picture in the 3D view: it takes the aim,
// unless something on the screen lies over the picture's centre.
TEST_F(BattleScenario, ABotsTapOnAPictureAimsUnlessTheScreenCoversIt) {
    SetField({"FieldSlime", "HornedRabbit", "Crow"});
    Enter();
    WaitForHand();
    Hero().TargetNo = 0;
    ASSERT_TRUE(PanelBots::Tap(&Director().Sprite(2)->gameObject()));
    driver.Step(1);
    EXPECT_EQ(Hero().TargetNo, 2);

    // A plain picture over the whole screen, as a window would be.
    engine::GameObject* cover = UiFactory::Stretch("Cover", &driver.Find("BattleCanvas/Safe")->transform());
    UiFactory::Picture(cover, "ui_solid", {0, 0, 0, 120});
    ASSERT_TRUE(PanelBots::Tap(&Director().Sprite(1)->gameObject()));
    driver.Step(1);
    EXPECT_EQ(Hero().TargetNo, 2) << "the tap went through the cover";
}

}  // namespace
}  // namespace game::scenario
