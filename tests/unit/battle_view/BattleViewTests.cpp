/*
 * Drives the battle screen's card views, the skill point window, the monster picture and the
 * gained-card effect inside a bare engine world, with no battle running. A test builds one view,
 * calls its press, show or effect method, advances the world by frames or simulated seconds, and
 * then reads public fields such as alpha, scale, text and colour. Simulated time is the shared
 * clock: checks sit just before and just after the moment a stage should end. The fixtures also
 * fill static state (game record, record hooks, current database), which has to be in place before
 * the views are built and is reset afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleWindows.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/UiFactory.h"
#include "game/battle/CanvasCardEffect.h"
#include "game/battle/MonsterShake.h"
#include "game/battle/MonsterSpriteController.h"
#include "game/battle/SkillPointController.h"
#include "game/core/GameManager.h"
#include "game/records/GameRecord.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"

namespace game {
namespace {

using engine::GameObject;

// Shared stage for the card and window tests: a world with a GameManager, a one-hero team and a
// canvas. The raw pointers below do not own anything; `hero` belongs to the team record and
// `manager` and `canvas` belong to objects in `world`, so they are of no use once TearDown has
// cleared it.
class BattleViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        // A fixed seed makes random choices repeat from run to run, so a failure can be
        // reproduced.
        engine::Random::InitState(5);
        RecordHooks::Reset();
        database = std::make_shared<DatabaseOperator>();
        // AddSkill hands out references into this list. Reserving 16 rows up front means adding a
        // row does not move the earlier ones, so those references hold up to the sixteenth row.
        database->SkillData.OtherSkillList.reserve(16);
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
        manager->Database = database;
        GameManager::SetGameRecord(std::make_shared<GameRecord>());
        // The team is reached through the static game record, so SetGameRecord has to come first.
        TeamRecord* team = GameManager::TeamRecord();
        team->HeroRecord = std::make_shared<UnitRecord>(JobCode::Blacksmith, 0);
        hero = team->HeroRecord.get();
        canvas = &world.CreateObject("Canvas")->transform();
        canvas->gameObject().AddComponent<engine::RectTransform>();
    }
    // Objects are cleared while the hooks and the quiet console are still in place, so whatever
    // runs during their destruction does so under the test's settings.
    void TearDown() override {
        world.Clear();
        RecordHooks::Reset();
        engine::Debug::SetConsoleEnabled(true);
    }
    // Adds a skill row with the given skill, arrow and material point costs and one damage element
    // aimed at the enemy. Both names are set to the id, so a test can compare the displayed name
    // with the id whichever of the two is picked.
    SkillParams& AddSkill(const std::string& id, int sp, int ap, int mp) {
        SkillParams& row = database->SkillData.OtherSkillList.emplace_back();
        row.ID = id;
        row.Names = {id, id};
        row.SkillPoint = sp;
        row.ArrowPoint = ap;
        row.MaterialPoint = mp;
        SkillElement hit;
        hit.SkillCode = SkillCode::Damage;
        hit.Target = TargetCode::Enemy;
        hit.BaseValue = 4;
        row.UseElement = {hit};
        return row;
    }
    // Builds a card under the canvas for a skill that AddSkill has already put in the database.
    // The three callbacks just count into `plays`, `infos` and `hides`, and those counters are
    // shared by all cards of a test. ShowSkill is called here because the labels are read right
    // afterwards.
    ButtonCardController* Card(const std::string& id, int level = 1) {
        ButtonCardController* view = BuildCardView(canvas);
        view->SetSkill(
            0, hero, std::make_shared<SkillRecord>(id, level, 0, 1),
            [this](const SkillRecordPtr&, ButtonCardController*) { ++plays; },
            [this](const SkillRecordPtr&, ButtonCardController*) { ++infos; }, [this] { ++hides; });
        view->ShowSkill();
        return view;
    }

    engine::World world;
    std::shared_ptr<DatabaseOperator> database;
    GameManager* manager = nullptr;
    UnitRecord* hero = nullptr;
    engine::Transform* canvas = nullptr;
    int plays = 0, infos = 0, hides = 0;
};

// Covers which cost marks a card displays. A zero skill point cost is displayed when the card is
// free altogether ("Free" shows "0") but hidden when another cost is present ("ArrowOnly"). Level
// marks count the levels above the first, so level 3 gives 2 marks and level 1 gives none.
TEST_F(BattleViewTest, CardShowsTheMarksOfItsCostsAndLevel) {
    struct Case {
        const char* id;
        int sp, ap, mp, level;
        bool spShown;
        const char* spText;
        bool apShown, mpShown;
        int levelMarks;
    };
    const std::vector<Case> cases = {
        {"Free", 0, 0, 0, 1, true, "0", false, false, 0},
        {"ArrowOnly", 0, 1, 0, 1, false, "0", true, false, 0},
        {"SkillAndMaterial", 2, 0, 3, 3, true, "2", false, true, 2},
        {"Everything", 1, 1, 4, 2, true, "1", true, true, 1},
    };
    for (const Case& c : cases) AddSkill(c.id, c.sp, c.ap, c.mp);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ButtonCardController* view = Card(c.id, c.level);
        world.Step(1);  // the old level marks go at the end of a frame
        EXPECT_EQ(view->SkillPointObject->activeSelf(), c.spShown);
        EXPECT_EQ(view->SkillPointText->text(), c.spText);
        EXPECT_EQ(view->ArrowPointObject->activeSelf(), c.apShown);
        EXPECT_EQ(view->MaterialPointObject->activeSelf(), c.mpShown);
        // The material text is compared only while its mark is visible; under a hidden mark the
        // text is left unspecified.
        if (c.mpShown) EXPECT_EQ(view->MateriallPointText->text(), std::to_string(c.mp));
        EXPECT_EQ(view->LevelTransform->childCount(), c.levelMarks);
        EXPECT_EQ(view->NameText->text(), c.id);
        // A second refresh replaces the marks rather than adding to them.
        view->ShowSkill();
        world.Step(1);
        EXPECT_EQ(view->LevelTransform->childCount(), c.levelMarks);
    }
}

// A short press plays the skill on release, not on press. Playing sets IsBootSkill, which then
// blocks further plays until whoever handles the play clears it, so a double tap cannot use the
// card twice.
TEST_F(BattleViewTest, TapPlaysOnReleaseOnceUntilTheOwnerReleasesTheMark) {
    AddSkill("Hit", 1, 0, 0);
    ButtonCardController* view = Card("Hit");
    view->ButtonDown();
    // Held for 0.2 s, which is well below the long-press time, so this still counts as a tap.
    world.RunFor(0.2);
    EXPECT_EQ(plays, 0);
    view->ButtonUp();
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(view->IsBootSkill);
    view->ButtonDown();
    view->ButtonUp();
    EXPECT_EQ(plays, 1);
    // Stands in for the owner finishing with the play; the next tap then counts again and `plays`
    // goes from 1 to 2.
    view->IsBootSkill = false;
    view->ButtonDown();
    view->ButtonUp();
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(infos, 0);
}

// Holding a card turns the press into a request for information. The checks at 0.45 s and 0.55 s
// bracket the threshold, and a further second of holding must not ask again. The release then
// reports a hide instead of a play and leaves IsBootSkill unset, so the card can still be tapped
// later.
TEST_F(BattleViewTest, LongPressShowsInformationOnceAndReleaseHidesItWithoutPlaying) {
    AddSkill("Hit", 1, 0, 0);
    ButtonCardController* view = Card("Hit");
    view->ButtonDown();
    world.RunFor(0.45);
    EXPECT_EQ(infos, 0);
    world.RunFor(0.1);
    EXPECT_EQ(infos, 1);
    world.RunFor(1.0);
    EXPECT_EQ(infos, 1);
    view->ButtonUp();
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(view->IsBootSkill);
}

// With IsAutoHide off a card plays at the press itself, with no release needed. A card that has
// started DeckInEffect ignores both press and release, so the shared counter stays at the 1 left
// by the first card.
TEST_F(BattleViewTest, ListCardsPlayOnPressAndFadingCardsIgnorePresses) {
    AddSkill("Hit", 1, 0, 0);
    ButtonCardController* list = Card("Hit");
    list->IsAutoHide = false;
    list->ButtonDown();
    EXPECT_EQ(plays, 1);
    ButtonCardController* fading = Card("Hit");
    fading->DeckInEffect();
    fading->ButtonDown();
    fading->ButtonUp();
    EXPECT_EQ(plays, 1);
}

// Compares the two ways a card leaves. UseEffect starts at once: after 0.125 s of 0.25 s both
// alpha and scale are near 0.5. DeckInEffect first holds, so at the same moment its alpha is still
// at least 0.9.
TEST_F(BattleViewTest, UsedCardFadesOutInAQuarterSecondAndDeckInWaitsFirst) {
    AddSkill("Hit", 1, 0, 0);
    ButtonCardController* used = Card("Hit");
    ButtonCardController* dealtBack = Card("Hit");
    // The ids are taken while the cards exist, because both objects are destroyed during the test
    // and their pointers may not be followed after that. Looking up an id of a destroyed object
    // yields null.
    const int usedId = used->gameObject().GetInstanceID();
    const int backId = dealtBack->gameObject().GetInstanceID();
    used->UseEffect(UseCode::None);
    dealtBack->DeckInEffect();
    world.RunFor(0.125);
    EXPECT_NEAR(used->CanvasGroup->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(used->transform().localScale.x, 0.5f, 0.05f);
    // The shrink works on x and y; z keeps its full scale.
    EXPECT_EQ(used->transform().localScale.z, 1);
    EXPECT_NEAR(dealtBack->CanvasGroup->alpha, 0.95f, 0.05f);
    used->UseEffect(UseCode::None);  // a second call changes nothing
    world.RunFor(0.15);
    EXPECT_EQ(world.FindByInstanceId(usedId), nullptr);
    EXPECT_NE(world.FindByInstanceId(backId), nullptr);
    // Brings the total to 0.675 s, past both the wait and the fade of the card going back to the
    // deck.
    world.RunFor(0.4);
    EXPECT_EQ(world.FindByInstanceId(backId), nullptr);
}

TEST_F(BattleViewTest, PointWindowFlashFadesInHalfASecond) {
    GameObject* window = world.CreateObject("Window", canvas);
    auto* controller = window->AddComponent<SkillPointController>();
    controller->WindowImage = window->AddComponent<engine::Image>();
    controller->WindowImage->color.a = 0;
    controller->SetColor();
    EXPECT_FLOAT_EQ(controller->FlashAlpha(), 1);
    world.RunFor(0.25);
    EXPECT_NEAR(controller->FlashAlpha(), 0.5f, 0.05f);
    world.RunFor(0.3);
    EXPECT_EQ(controller->FlashAlpha(), 0);
}

// Adds a boss and its picture to the battle stage. `monster` is the record, `sprite` draws the
// marks and the fade, and `shake` moves and tints the same renderer.
class MonsterPictureTest : public BattleViewTest {
  protected:
    void SetUp() override {
        // The base must run first, since the rows below go into the database it creates.
        BattleViewTest::SetUp();
        MonsterParams& row = database->MonsterData.MonsterList.emplace_back();
        row.UnitCode = "Boss";
        row.IsBoss = true;
        row.MonsterNames = {"Boss", "Boss"};
        row.Skills = {"Wait"};
        // The marks' words come from the screen labels in the device's language.
        database->LocalizeData.UILocalizeList.push_back({"TargetMark", {"ねらい", "TARGET"}});
        database->LocalizeData.UILocalizeList.push_back({"ActionMark", {"こうどう", "ACTION"}});
        DatabaseOperator::SetCurrent(database.get());
        monster = std::make_shared<UnitRecord>("Boss", 0, 3, 2);
        picture = world.CreateObject("Picture");
        auto* renderer = picture->AddComponent<engine::BillboardRenderer>();
        sprite = picture->AddComponent<MonsterSpriteController>();
        // The picture's own position number. ShowTarget compares it with the hero's TargetNo, so
        // the tests use 2 for "this one" and 1 for "another".
        sprite->StatusNo = 2;
        sprite->InfoText =
            world.CreateObject("Info", &picture->transform())->AddComponent<engine::WorldText>();
        sprite->ArrowText =
            world.CreateObject("Arrow", &picture->transform())->AddComponent<engine::WorldText>();
        shake = picture->AddComponent<MonsterShake>();
        shake->Renderer = renderer;
        // Comes last, after the texts and the shake are attached. It also links the record back to
        // this sprite, which the first test below checks.
        sprite->SetSprite(monster.get());
    }
    void TearDown() override {
        // The static pointer is a plain one into `database`, so it is taken back before the
        // fixture lets go of the owner.
        DatabaseOperator::SetCurrent(nullptr);
        BattleViewTest::TearDown();
    }
    std::shared_ptr<UnitRecord> monster;
    GameObject* picture = nullptr;
    MonsterSpriteController* sprite = nullptr;
    MonsterShake* shake = nullptr;
};

// Runs the mark methods one after another on the same sprite. "target elsewhere" and "awake" each
// follow a visible mark, so they also prove that an old word is cleared and not merely left unset.
TEST_F(MonsterPictureTest, MarksShowTheirWordAndColour) {
    EXPECT_EQ(monster->SpriteController.Get(), sprite);
    // The language depends on the machine running the test, so the expected words are looked up
    // instead of fixed. The two checks below then require a known word and the same language for
    // both marks.
    const std::string target = UiFactory::UiText("TargetMark"), action = UiFactory::UiText("ActionMark");
    ASSERT_TRUE(target == "ねらい" || target == "TARGET") << target;
    ASSERT_EQ(action, target == "TARGET" ? "ACTION" : "こうどう");
    struct Case {
        const char* name;
        std::function<void()> show;
        std::string text;
        SDL_Color colour;
    };
    const std::vector<Case> cases = {
        {"target here",
         [&] {
             hero->TargetNo = 2;
             sprite->ShowTarget(true);
         },
         target,
         {255, 0, 0, 255}},
        {"target elsewhere",
         [&] {
             hero->TargetNo = 1;
             sprite->ShowTarget(true);
         },
         "",
         {255, 0, 0, 255}},
        {"target hidden",
         [&] {
             hero->TargetNo = 2;
             sprite->ShowTarget(false);
         },
         "",
         {255, 0, 0, 255}},
        {"action", [&] { sprite->ShowAction(true); }, action, {255, 235, 4, 255}},
        {"sleep", [&] { sprite->ShowUneble("SLEEP"); }, "SLEEP", {0, 0, 255, 255}},
        {"awake", [&] { sprite->ShowUneble(""); }, "", {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        EXPECT_EQ(sprite->InfoText->text(), c.text);
        // The arrow goes with the word: it appears whenever there is text and is emptied with it.
        EXPECT_EQ(sprite->ArrowText->text(), !c.text.empty() ? MonsterSpriteController::ARROW : "");
        // Colours are compared only for visible marks; the colour listed beside an empty text is
        // not checked.
        if (!c.text.empty()) {
            EXPECT_EQ(sprite->InfoText->color.r, c.colour.r);
            EXPECT_EQ(sprite->InfoText->color.g, c.colour.g);
            EXPECT_EQ(sprite->InfoText->color.b, c.colour.b);
            EXPECT_EQ(sprite->ArrowText->color.b, c.colour.b);
        }
    }
}

// The fade is linear over a second, near 0.5 halfway and exactly 0 at 1.05 s. ShowSprite undoes
// both effects of SetKilled, so a picture can be used again after a defeat.
TEST_F(MonsterPictureTest, DefeatedBossFadesOutInOneSecond) {
    sprite->SetKilled();
    EXPECT_TRUE(sprite->IsKilled());
    world.RunFor(0.5);
    EXPECT_NEAR(sprite->Renderer->alpha, 0.5f, 0.05f);
    world.RunFor(0.55);
    EXPECT_EQ(sprite->Renderer->alpha, 0);
    sprite->ShowSprite();
    EXPECT_EQ(sprite->Renderer->alpha, 1);
    EXPECT_FALSE(sprite->IsKilled());
}

// Starts a second shake about 0.2 s into the first. By 0.2 s after that hit the red has gone
// again, because the flash covers just the first tenth of a second of a shake.
TEST_F(MonsterPictureTest, OverlappingShakesSettleWhereThePictureRested) {
    picture->transform().localPosition = {1, 0, 5};
    shake->Damage();
    world.Step(1);
    EXPECT_EQ(shake->Renderer->color.g, 0);  // red in the first tenth
    world.RunFor(0.2);
    shake->Damage();  // starts while the picture is still off its place
    world.RunFor(0.2);
    EXPECT_EQ(shake->Renderer->color.g, 255);
    world.RunFor(0.15);
    // The first shake is over and put back the original; the second still runs.
    world.RunFor(0.3);
    const engine::Vector3 after = picture->transform().localPosition;
    // Allows a tenth of a unit around the resting point in x and y, while z must be untouched
    // since the shake does not move the picture in depth.
    EXPECT_NEAR(after.x, 1, 0.1f + 1e-4f);
    EXPECT_NEAR(after.y, 0, 0.1f + 1e-4f);
    EXPECT_EQ(after.z, 5);
    EXPECT_EQ(shake->Renderer->color.r, 255);
}

// A second hit that lands while the first still shakes (even during its red flash) must not take the
// shaken picture for its resting one.
TEST_F(MonsterPictureTest, HitsInQuickSuccessionLeaveThePictureAtRest) {
    // Neither value is a default, so a shake that put the picture back at the origin or its colour
    // back to white would be caught.
    const engine::Vector3 rest{-1.5f, 0.25f, 4};
    const SDL_Color tint{200, 180, 160, 230};
    // The gaps range from the next frame to 40 frames, so the second hit lands at different stages
    // of the first shake. A third hit follows one frame later.
    for (int gapFrames : {1, 3, 8, 15, 40}) {
        SCOPED_TRACE(gapFrames);
        picture->transform().localPosition = rest;
        shake->Renderer->color = tint;
        shake->Damage();
        world.Step(gapFrames);
        shake->Damage();
        world.Step(1);
        shake->Damage();
        // Long enough for all three shakes to end. The comparisons after it are exact, because the
        // saved position and tint have to be put back and not approached by adding offsets.
        world.RunFor(1.0);
        const engine::Vector3 after = picture->transform().localPosition;
        EXPECT_EQ(after.x, rest.x);
        EXPECT_EQ(after.y, rest.y);
        EXPECT_EQ(after.z, rest.z);
        const SDL_Color colour = shake->Renderer->color;
        EXPECT_EQ(colour.r, tint.r);
        EXPECT_EQ(colour.g, tint.g);
        EXPECT_EQ(colour.b, tint.b);
        EXPECT_EQ(colour.a, tint.a);
    }
}

// Follows the gained-card effect through its stages: a hold, the card shrinking away, then the
// glow flying to the deck button. IsPlaying stays true until the flight ends.
TEST_F(BattleViewTest, GainedCardShrinksThenFliesToTheDeckButton) {
    AddSkill("Gift", 1, 0, 0);
    GameObject* host = world.CreateObject("Effect", canvas);
    host->AddComponent<engine::RectTransform>();
    auto* effect = host->AddComponent<CanvasCardEffect>();
    effect->CardController = BuildCardView(&host->transform());
    // With the card at the origin and the button at (300, -400), the flight is the long side of a
    // 3-4-5 triangle: 500 units.
    effect->CardController->RectTransform->SetAnchoredPosition({0, 0});
    effect->SkillEffect = world.CreateObject("Glow", &host->transform());
    effect->SkillEffect->AddComponent<engine::RectTransform>();
    effect->SkillButtonObject = world.CreateObject("Deck", &host->transform());
    effect->SkillButtonObject->AddComponent<engine::RectTransform>()->SetAnchoredPosition({300, -400});
    // Adding the component makes it the one reachable through the static Instance.
    ASSERT_EQ(CanvasCardEffect::Instance, effect);

    effect->AddCard(std::make_shared<SkillRecord>("Gift", 1, 0, 1));
    EXPECT_EQ(effect->CardController->NameText->text(), "Gift");
    // The card still has its full size at 0.45 s, so the first stage leaves its scale alone.
    world.RunFor(0.45);
    EXPECT_EQ(effect->CardController->transform().localScale.x, 1);
    world.RunFor(0.2);  // 0.15 s into the card stage
    EXPECT_NEAR(effect->CardController->transform().localScale.x, 0.55f, 0.06f);
    world.RunFor(0.25);
    // At 0.9 s in total the card is hidden while the effect as a whole still plays, which shows
    // the glow's flight as a separate stage.
    EXPECT_FALSE(effect->CardController->gameObject().activeSelf());
    EXPECT_TRUE(effect->IsPlaying());
    // 500 canvas units at 1000 per second.
    world.RunFor(0.6);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->SkillEffect->activeSelf());
    const auto* glow = effect->SkillEffect->GetComponent<engine::RectTransform>();
    // The glow is switched off at the end but keeps its last position, so its exact arrival can
    // still be read.
    EXPECT_FLOAT_EQ(glow->anchoredPosition().x, 300);
    EXPECT_FLOAT_EQ(glow->anchoredPosition().y, -400);
}

}  // namespace
}  // namespace game
