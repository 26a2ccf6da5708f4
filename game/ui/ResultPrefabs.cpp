/*
 * Builds the result panel in code, opens it for the way a run ended and registers it by name.
 * CreateResultPanel lays out the background, caption, fame window and buttons, and hands the parts
 * that matter later to a CanvasResultController on the root. OpenResultPanel reaches a builder
 * through the catalogue's template instead of calling one directly, then calls the setter for the
 * kind. RegisterResultPrefabs belongs before that, since it makes the template name known and
 * connects the autoplay bot and the retirement hook.
 */
#include "game/ui/ResultPrefabs.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/ui/CanvasConfigController.h"
#include "game/ui/CanvasResultController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/ResultPanelBot.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr const char* P = "result";

Vector2 V(std::string_view key, Vector2 fallback) {
    return UiLayout::Vec(P, key, fallback);
}
// The cast drops any fraction, so a layout value of 54.7 gives font size 54.
int Font(std::string_view key, float fallback) {
    return static_cast<int>(UiLayout::Number(P, key, fallback));
}

}  // namespace

// Only builds and wires the parts; the caption stays blank and the fame at 0 until other code
// fills them. The root must carry RESULT_PREFAB as its name, because ResultPanelBot finds the
// panel by it.
GameObject* CreateResultPanel(Transform* parent) {
    GameObject* root;
    if (parent) {
        root = UiFactory::Stretch(RESULT_PREFAB, parent);
    } else {
        // Without a parent the panel needs a canvas of its own to be drawn on.
        root = GameObject::Create(RESULT_PREFAB);
        root->AddComponent<engine::RectTransform>();
        // Below the message dialogs, so a failed advertisement's message shows over it.
        root->AddComponent<engine::Canvas>()->sortingOrder = static_cast<int>(UiLayout::Number(P, "sortingOrder", 40));
    }
    auto* c = root->AddComponent<CanvasResultController>();

    // The background covers the scene and takes every tap meant for it.
    GameObject* back = UiFactory::Stretch("Background", &root->transform());
    c->BackgroundImage = UiFactory::Picture(back, "ui_solid", UiLayout::Colour(P, "background", {14, 10, 8, 225}));

    GameObject* caption = UiFactory::Rect("Caption", &root->transform(), {0.5f, 1}, V("captionSize", {660, 140}),
                                          V("captionPosition", {0, -340}));
    c->CaptionText = UiFactory::Label("Text", &caption->transform(), "", Font("captionFontSize", 54),
                                      UiLayout::Colour(P, "captionInk", {255, 232, 190, 255}));

    // Hung from its top edge, so hiding a button shortens it at the bottom only.
    const Vector2 windowSize = V("windowSize", {600, 610});
    const Vector2 windowPosition = V("windowPosition", {0, -90});
    // The y value is the window's top edge, not its centre: with the fallbacks -90 + 610 / 2 = 215
    // above the screen's middle, so the full window reaches down to -395 and is centred on -90.
    GameObject* group = UiFactory::Rect("GameOver", &root->transform(), {0.5f, 0.5f}, windowSize,
                                        {windowPosition.x, windowPosition.y + windowSize.y / 2});
    c->WindowRect = group->GetComponent<engine::RectTransform>();
    // Must go with the top-edge position above; with a centred pivot the window would sit half its
    // height too high.
    c->WindowRect->SetPivot({0.5f, 1});
    c->GameOverCanvas = group->AddComponent<engine::CanvasGroup>();
    UiFactory::Picture(group, "ui_dialog", UiLayout::Colour("common", "windowFallback", {232, 214, 178, 255}));
    Transform* window = &group->transform();
    const SDL_Color ink = UiLayout::Colour(P, "ink", {58, 36, 22, 255});

    GameObject* label = UiFactory::Rect("FameLabel", window, {0.5f, 1}, V("fameLabelSize", {520, 56}),
                                        V("fameLabelPosition", {0, -66}));
    UiFactory::Label("Text", &label->transform(), UiFactory::UiText("ResultFame"), Font("labelFontSize", 30), ink);

    const Vector2 iconSize = V("fameIconSize", {72, 72});
    GameObject* icon = UiFactory::Rect("FameIcon", window, {0.5f, 1}, iconSize, V("fameIconPosition", {-120, -150}));
    UiFactory::Picture(icon, "stat_fame")->raycastTarget = false;
    GameObject* fame =
        UiFactory::Rect("Fame", window, {0.5f, 1}, V("fameSize", {220, 90}), V("famePosition", {40, -150}));
    c->FameText = UiFactory::Label("Text", &fame->transform(), "0", Font("fameFontSize", 64),
                                   UiLayout::Colour(P, "fameInk", {150, 70, 20, 255}), engine::TextAnchor::MiddleLeft);

    c->AdEffectObject = UiFactory::Rect("AdEffect", window, {0.5f, 1}, V("effectSize", {520, 50}),
                                        V("effectPosition", {0, -225}));
    UiFactory::Label("Text", &c->AdEffectObject->transform(), UiFactory::UiText("ResultDoubled"),
                     Font("effectFontSize", 28), UiLayout::Colour(P, "effectInk", {200, 110, 0, 255}));
    // Hidden from the start, so the doubled line does not show before the fame has been doubled.
    c->AdEffectObject->SetActive(false);

    // The buttons stack; hidden ones leave no gap.
    GameObject* column = UiFactory::Rect("Buttons", window, {0.5f, 1}, V("columnSize", {440, 330}),
                                         V("columnPosition", {0, -430}));
    // The layout group places the buttons, which is why they are all created at position {0, 0}.
    // Three of them need 3 * 84 + 2 * 18 = 288 of the column's 330 with the fallback sizes.
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(UiLayout::Number(P, "columnSpacing", 18));
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    const Vector2 buttonSize = V("buttonSize", {420, 84});
    // The height one button takes up in the stack together with its gap, 84 + 18 = 102 with the
    // fallbacks. It is read from the layout so it follows a changed spacing.
    c->RowHeight = buttonSize.y + layout->spacing();
    // Takes a member function of the controller and calls it on c when tapped. The raw pointer
    // relies on the buttons living under the same root that carries c.
    auto button = [&](const char* name, std::string_view key, const char* sprite, auto action) {
        return UiFactory::TextButton(name, &column->transform(), key, sprite, {0.5f, 1}, buttonSize, {0, 0},
                                     [c, action] { (c->*action)(); });
    };
    // Kept as a Button, unlike the two below, because ResultPanelBot also reads its interactable
    // flag. The creation order here is the order in the column.
    c->AdButtonObject = button("AdButton", "ResultAd", "ui_button_blue", &CanvasResultController::ButtonAd);
    c->ReturnButtonObject =
        &button("ReturnButton", "ResultReturn", "ui_button", &CanvasResultController::ButtonReturn)->gameObject();
    c->TitleButtonObject =
        &button("TitleButton", "ToTitle", "ui_button", &CanvasResultController::ButtonTitle)->gameObject();
    return root;
}

// Gives null in three cases: no catalogue is loaded, its template name yields no factory, or what
// the factory built has no result controller.
CanvasResultController* OpenResultPanel(ResultKind kind) {
    const auto* data = DatabaseOperator::Current();
    PrefabFactory factory = data ? PrefabData::GetTemplate(data->PrefabData.ResultPrefab) : PrefabFactory();
    GameObject* root = factory ? factory(nullptr) : nullptr;
    auto* panel = root ? root->GetComponent<CanvasResultController>() : nullptr;
    if (!panel) {
        engine::Debug::LogWarning("The catalogue's ResultPrefab builds no result panel");
        // A template of the wrong type has already put an object in the scene, so it is removed
        // before giving up.
        if (root) GameObject::Destroy(root);
        return nullptr;
    }
    // There is no default, so a new ResultKind needs its own case; without one the panel would be
    // returned with no setter called.
    switch (kind) {
        case ResultKind::Failed: panel->SetFailed(); break;
        case ResultKind::FoodNothing: panel->SetFoodNothing(); break;
        case ResultKind::Retire: panel->SetRetire(); break;
        case ResultKind::Clear: panel->SetClear(); break;
    }
    return panel;
}

void RegisterResultPrefabs() {
    PrefabData::RegisterTemplate(RESULT_PREFAB, [](Transform* parent) { return CreateResultPanel(parent); });
    PanelBots::Register(RESULT_PREFAB, [] { return ResultPanelBot::Move(); });
    // Here the configuration side has already built the panel and passes it in, so only the setter
    // is left to call. An object without the controller is logged and left to the caller.
    CanvasConfigController::OnRetireResult = [](GameObject* resultPanel) {
        auto* panel = resultPanel ? resultPanel->GetComponent<CanvasResultController>() : nullptr;
        if (panel)
            panel->SetRetire();
        else
            engine::Debug::LogWarning("Retire: the result template built no result panel");
    };
}

}  // namespace game
