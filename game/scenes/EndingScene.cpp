/*
 * Builds the Ending scene and supplies the bot's move for it. BuildEnding lays out the backdrop,
 * message, credit lines and config button, and hands the director the objects it later hides,
 * moves and fills with text. Layout values are looked up under one key, with the numbers in the
 * code as fallbacks. One invisible full-screen area takes the touches, so the texts and pictures
 * laid over it are kept out of raycasts.
 */
#include "game/scenes/EndingScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/GameCodes.h"
#include "game/data/JobData.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/UnitRecord.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/EndingDirector.h"
#include "game/scenes/SceneCanvas.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using namespace engine;

namespace {

constexpr const char* P = "ending";

// The credits: a role and who filled it. Written for this game; the studio's people are credited by
// their roles only.
constexpr int CREDIT_COUNT = 8;

Vector2 V(std::string_view key, Vector2 fallback) {
    return UiLayout::Vec(P, key, fallback);
}
int Font(std::string_view key, float fallback) {
    // The cast drops any fraction, so a layout value of 48.6 gives size 48.
    return static_cast<int>(UiLayout::Number(P, key, fallback));
}

// Makes a centred box and puts the text in a child of it, so the returned Text is not on the
// object that carries the name and position. The text wraps and lets touches through to the area
// below.
Text* Line(const std::string& name, Transform* parent, Vector2 size, Vector2 position, const std::string& text,
           int fontSize, SDL_Color colour) {
    GameObject* o = UiFactory::Rect(name, parent, {0.5f, 0.5f}, size, position);
    Text* t = UiFactory::Label("Text", &o->transform(), text, fontSize, colour);
    t->SetWrap(true);
    t->raycastTarget = false;
    return t;
}

// The hero's own picture closes the story: the job the run was played with.
std::string HeroPicture() {
    UnitRecord* hero = GameManager::HeroRecord();
    const DatabaseOperator* data = GameManager::Data();
    // A missing record, missing tables, a job without parameters or an empty icon name all lead to
    // the fixed picture, so the scene can be built without a run.
    const JobParams* job = hero && data ? data->JobData.GetJobParams(hero->JobCode()) : nullptr;
    return job && !job->Icon.empty() ? job->Icon : std::string("job_blacksmith");
}

void BuildEnding(World& world) {
    Transform* root = CreateSceneCanvas("EndingCanvas");
    GameObject* back = UiFactory::Stretch("Background", root->parent());
    back->transform().SetAsFirstSibling();
    // The road home in the dawn, shaded so the credits read over it.
    UiFactory::Picture(back, "title_bg")->color = UiLayout::Colour(P, "backgroundTint", {235, 190, 200, 255});
    GameObject* shade = UiFactory::Stretch("Shade", root->parent());
    // Index 1 is just after Background, which was moved to 0, so the shade darkens the picture but
    // not what lies under root.
    shade->transform().SetSiblingIndex(1);
    UiFactory::Picture(shade, "ui_solid", UiLayout::Colour(P, "shade", {14, 10, 24, 150}))->raycastTarget = false;

    auto* director = world.CreateObject("EndingDirector")->AddComponent<EndingDirector>();

    // The whole screen takes the touch that hurries the credits.
    GameObject* touch = UiFactory::Stretch("TouchArea", root);
    // Fully transparent, but raycastTarget is left alone here, unlike on the pictures around it,
    // so that this one can catch touches. Being made first under root, it lies below the config
    // button, which takes its own presses.
    UiFactory::Picture(touch, "ui_solid", {0, 0, 0, 0});
    touch->AddComponent<PointerListener>()->onClick = [director] { director->Touch(); };

    const SDL_Color light = UiLayout::Colour(P, "ink", {255, 246, 222, 255});
    const SDL_Color gold = UiLayout::Colour(P, "roleInk", {255, 208, 110, 255});

    GameObject* congratulations = UiFactory::Rect("Congratulations", root, {0.5f, 0.5f},
                                                  V("messageSize", {640, 760}), V("messagePosition", {0, 40}));
    UiFactory::Picture(congratulations, "ui_panel", UiLayout::Colour(P, "messageTint", {40, 34, 46, 220}))
        ->raycastTarget = false;
    GameObject* hero = UiFactory::Rect("Hero", &congratulations->transform(), {0.5f, 1}, V("heroSize", {160, 160}),
                                       V("heroPosition", {0, -130}));
    UiFactory::Picture(hero, HeroPicture())->raycastTarget = false;
    Transform* message = &congratulations->transform();
    Line("Caption", message, V("captionSize", {580, 90}), V("captionPosition", {0, 110}),
         UiFactory::UiText("EndingCongratulations"), Font("captionFontSize", 48), gold);
    Line("Story", message, V("storySize", {560, 340}), V("storyPosition", {0, -170}), UiFactory::UiText("EndingStory"),
         Font("storyFontSize", 28), light);
    director->Congratulations = congratulations;

    GameObject* credit = UiFactory::Rect("Credit", root, {0.5f, 0.5f}, V("creditSize", {640, 260}),
                                         V("creditPosition", {0, 0}));
    director->CreditRect = credit->GetComponent<RectTransform>();
    director->DriftSpeed = UiLayout::Number(P, "driftSpeed", 12);
    // Both lines start empty; StaffRoll sets their text, and moving CreditRect carries them along
    // as children.
    director->text1 = Line("Role", &credit->transform(), V("roleSize", {620, 60}), V("rolePosition", {0, 50}), "",
                           Font("roleFontSize", 30), gold);
    director->text2 = Line("Name", &credit->transform(), V("nameSize", {620, 120}), V("namePosition", {0, -30}), "",
                           Font("nameFontSize", 40), light);
    // Asks for the texts EndingRole0 to EndingRole7 and EndingName0 to EndingName7. Both lists get
    // the same length, so the roll drops no entry.
    for (int i = 0; i < CREDIT_COUNT; ++i) {
        director->_staffRolls1.push_back(UiFactory::UiText("EndingRole" + std::to_string(i)));
        director->_staffRolls2.push_back(UiFactory::UiText("EndingName" + std::to_string(i)));
    }

    GameObject* hint = UiFactory::Rect("Hint", root, {0.5f, 0}, V("hintSize", {600, 44}), V("hintPosition", {0, 70}));
    Text* hintText = UiFactory::Label("Text", &hint->transform(), UiFactory::UiText("EndingHint"), Font("hintFontSize", 22),
                                      UiLayout::Colour(P, "hintInk", {220, 214, 200, 200}));
    hintText->raycastTarget = false;

    UiFactory::TextButton("ConfigButton", root, "Config", "ui_button_blue", {1, 1}, V("configSize", {150, 56}),
                          V("configPosition", {-90, -44}), [director] { director->ButtonConfig(); });
}

}  // namespace

void RegisterEndingScene(World& world) {
    world.RegisterScene(ToString(SceneName::Ending), BuildEnding);
}

bool PlayEnding() {
    auto* director = World::Current()->FindObjectOfType<EndingDirector>();
    // Once the result is requested there is nothing left to tap here, so no move is made while the
    // panel is awaited.
    if (!director || director->IsResultRequested()) return false;
    // The path has to match the object names used in BuildEnding, or Tap finds nothing and returns
    // false.
    return AutoPlayer::Tap("EndingCanvas/Safe/TouchArea");
}

}  // namespace game
