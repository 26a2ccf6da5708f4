/*
 * Builds the title scene's object tree and registers that builder under the Title name. BuildTitle
 * creates the director early, then the controls, handing the director pointers to what it later
 * shows, hides or fills, while the buttons call back into it through a captured pointer.
 * Full-screen pictures and the difficulty dialog hang on the canvas itself, the other controls in
 * its safe area. Object names count too: the title bot taps StartButton and
 * TitleCanvas/Difficulty/Window/Button0 and up, so a rename here must be made there as well.
 */
#include "game/scenes/TitleScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameCodes.h"
#include "game/scenes/SceneCanvas.h"
#include "game/scenes/TitleDirector.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using namespace engine;

namespace {

// Key under which this scene's sizes and positions are looked up in UiLayout.
constexpr const char* PANEL = "title";

// Puts a caption inside a small framed box and returns the box, so the director can switch frame
// and text together.
GameObject* Badge(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                  std::string_view key, SDL_Color colour) {
    GameObject* badge = UiFactory::Rect(name, parent, anchor, size, position);
    UiFactory::Picture(badge, "ui_panel");
    UiFactory::Label("Text", &badge->transform(), UiFactory::UiText(key), 20, colour);
    return badge;
}

void BuildTitle(World& world) {
    Transform* root = CreateSceneCanvas("TitleCanvas");
    // Parented to the canvas, not to the safe-area container, so the picture also covers the
    // margins outside it; as first sibling it stays behind the controls.
    GameObject* back = UiFactory::Stretch("Background", root->parent());
    back->transform().SetAsFirstSibling();
    UiFactory::Picture(back, "title_bg");

    // Made before the controls because their callbacks capture this pointer.
    auto* director = world.CreateObject("TitleDirector")->AddComponent<TitleDirector>();

    GameObject* ribbon =
        UiFactory::Rect("Ribbon", root, {0.5f, 1}, UiLayout::Vec(PANEL, "ribbonSize", {640, 230}),
                        UiLayout::Vec(PANEL, "ribbonPosition", {0, -210}));
    UiFactory::Picture(ribbon, "ui_title_backdrop");
    UiFactory::Picture(UiFactory::Rect("Logo", &ribbon->transform(), {0.5f, 0.5f}, {480, 200}), "title_logo");

    // The start control: one big button low on the screen, where a thumb rests.
    Button* start = UiFactory::TextButton("StartButton", root, "TapToStart", "ui_button", {0.5f, 0},
                                          UiLayout::Vec(PANEL, "startSize", {420, 120}),
                                          UiLayout::Vec(PANEL, "startPosition", {0, 300}),
                                          [director] { director->ButtonStart(); });
    director->StartObject = &start->gameObject();

    // Added to the canvas after the safe-area container, so it lies over the controls.
    GameObject* effect = UiFactory::Stretch("StartEffect", root->parent());
    UiFactory::Picture(effect, "ui_solid", {255, 246, 214, 0});
    // The picture's own alpha is 0; the state fades it from 0.85 to 0 in 0.6 seconds.
    // SelectDifficulty activates the object when a start is accepted.
    effect->AddComponent<Animator>()->AddState(
        {"Flash", 0.6f, false, {{"", AnimTrack::Property::Alpha, {{0, {0.85f}}, {0.6f, {0}}}}}});
    effect->SetActive(false);
    director->StartEffect = effect;

    struct Link {
        const char* name;
        const char* key;
        void (TitleDirector::*action)();
    };
    const Link links[] = {{"InfoButton", "Information", &TitleDirector::ButtonInfo},
                          {"LineButton", "MakerAccount", &TitleDirector::ButtonLine},
                          {"PrivacyButton", "PrivacyPolicy", &TitleDirector::ButtonPrivacyPolicy}};
    for (int i = 0; i < 3; ++i) {
        // Copied out of the array because links is gone when BuildTitle returns, while the button
        // keeps the lambda.
        auto action = links[i].action;
        // The centres come out at x = -220, 0 and 220; at a width of 210 that leaves gaps of 10.
        UiFactory::TextButton(links[i].name, root, links[i].key, "ui_button_blue", {0.5f, 0}, {210, 64},
                              {-220.0f + 220.0f * i, 80}, [director, action] { (director->*action)(); });
    }

    UiFactory::TextButton("CloudButton", root, "Cloud", "ui_button_blue", {0.5f, 0},
                          UiLayout::Vec(PANEL, "cloudSize", {320, 72}), UiLayout::Vec(PANEL, "cloudPosition", {0, 200}),
                          [director] { director->ButtonCloud(); });

    GameObject* version = UiFactory::Rect("Version", root, {1, 0}, {260, 36}, {-140, 24});
    director->VersionText = UiFactory::Label("Text", &version->transform(), "", 20, {255, 255, 255, 230},
                                             TextAnchor::MiddleRight);

    // The two badges share a corner: their centres are 50 apart and each is 44 high, leaving 6
    // between them.
    director->TestAdObject =
        Badge("TestAd", root, {0, 1}, {260, 44}, {144, -30}, "TestAdMode", {255, 248, 232, 255});
    director->DebugObject =
        Badge("Debug", root, {0, 1}, {260, 44}, {144, -80}, "DebugMode", {255, 200, 120, 255});

    GameObject* develop = UiFactory::Rect("Develop", root, {1, 1}, {260, 110}, {-144, -64});
    UiFactory::Picture(develop, "ui_panel");
    GameObject* developCaption =
        UiFactory::Rect("Caption", &develop->transform(), {0.5f, 1}, {240, 36}, {0, -24});
    UiFactory::Label("Text", &developCaption->transform(), UiFactory::UiText("DevelopBuild"), 20,
                     {255, 248, 232, 255});
    // A child of the develop box, so it vanishes with it when Start hides DevelopObject outside
    // debug builds.
    UiFactory::TextButton("LogButton", &develop->transform(), "Log", "ui_button_blue", {0.5f, 0}, {150, 50},
                          {0, 34}, [director] { director->ButtonLog(); });
    director->DevelopObject = develop;

    GameObject* log = UiFactory::Rect("LogView", root, {0.5f, 0.5f}, {680, 760}, {0, 40});
    UiFactory::Picture(log, "ui_panel", {255, 255, 255, 235});
    director->LogView =
        UiFactory::Label("Text", &log->transform(), "", 16, {220, 220, 230, 255}, TextAnchor::LowerLeft);
    director->LogView->gameObject().GetComponent<RectTransform>()->Stretch(16, 16, 16, 16);
    log->SetActive(false);

    // The difficulty choice: one button per difficulty in an animated window.
    UiFactory::Shell shell = UiFactory::DialogShell("Difficulty", root->parent(),
                                                    UiLayout::Vec(PANEL, "difficultySize", {640, 960}), PANEL);
    Transform* window = &shell.window->transform();
    GameObject* caption = UiFactory::Rect("Caption", window, {0.5f, 1}, {520, 70}, {0, -70});
    UiFactory::Label("Text", &caption->transform(), UiFactory::UiText("SelectDifficulty"), 32,
                     {86, 52, 30, 255});
    const float top = UiLayout::Number(PANEL, "difficultyTop", -170);
    // With the numbers given here a row takes 84 for the button, 4 of gap and 76 for the
    // description, 164 in all, so a step of 178 leaves 14 before the next button. Rows sit at
    // -170, -348, -526 and so on; larger sizes need a larger step.
    const float step = UiLayout::Number(PANEL, "difficultyStep", 178);
    const Vector2 buttonSize = UiLayout::Vec(PANEL, "difficultyButtonSize", {440, 84});
    const Vector2 infoSize = UiLayout::Vec(PANEL, "difficultyInfoSize", {580, 76});
    const int infoFont = static_cast<int>(UiLayout::Number(PANEL, "difficultyInfoFontSize", 22));
    for (int i = 0; i < TitleDirector::DIFFICULTY_COUNT; ++i) {
        Button* b = UiFactory::TextButton(
            "Button" + std::to_string(i), window, "Difficulty" + std::to_string(i), "ui_button", {0.5f, 1},
            buttonSize, {0, top - step * static_cast<float>(i)}, [director, i] { director->SelectDifficulty(i); });
        // What the difficulty changes hangs under its button, so a locked one hides with its words.
        GameObject* info = UiFactory::Rect("Info", &b->transform(), {0.5f, 0}, infoSize,
                                           {0, -infoSize.y / 2 - 4});
        // Raycasts are switched off so that a press on the description is not taken as a press on
        // the button it hangs from.
        UiFactory::Label("Text", &info->transform(), UiFactory::UiText("DifficultyInfo" + std::to_string(i)),
                         infoFont, {86, 52, 30, 255})
            ->raycastTarget = false;
        director->difficultyButtons[static_cast<size_t>(i)] = &b->gameObject();
    }
    UiFactory::IconButton("Close", window, "ui_close", {1, 1}, {72, 72}, {-30, -30},
                          [director] { director->ButtonCloseDifficulty(); });
    // The root serves to hide everything at once in SelectDifficulty, the dialog for the Open and
    // Close calls.
    director->difficultyObject = shell.root;
    director->animatedDifficulty = shell.dialog;
}

}  // namespace

void RegisterTitleScene(World& world) {
    world.RegisterScene(ToString(SceneName::Title), BuildTitle);
}

}  // namespace game
