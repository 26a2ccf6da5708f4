/*
 * Builds the curtain, the message dialogs and the condition, config and skill panels as object
 * trees in code, and registers most of them as named templates. A dialog builder takes a shell
 * from UiFactory, hangs its widgets under the shell's window, stores them in a controller on the
 * shell's root and gives the buttons lambdas that call that controller. Positions, sizes and
 * colours are read from UiLayout while a builder runs, so RegisterUiPrefabs loads the layout files
 * before it registers the templates. A panel is opened or set up only after its controller has its
 * widgets, because those calls may already use them.
 */
#include "game/ui/UiPrefabs.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/PrefabData.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/AnimatedTransition.h"
#include "game/ui/ButtonInfoController.h"
#include "game/ui/CanvasConditionInfoController.h"
#include "game/ui/CanvasConfigController.h"
#include "game/ui/CanvasDialogController.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/CardPrefabs.h"
#include "game/ui/CurtainOpener.h"
#include "game/ui/EventPanelPrefabs.h"
#include "game/ui/IconController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/ResultPrefabs.h"
#include "game/ui/RewardPrefabs.h"
#include "game/ui/StatusPrefabs.h"
#include "game/ui/TutorialPrefabs.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

// Each panel can set its own text colour under "ink"; the dark brown here is used when its file
// has none.
SDL_Color Ink(std::string_view panel) {
    return UiLayout::Colour(panel, "ink", {58, 36, 22, 255});
}

// Layout numbers are floats, so a fraction is cut off rather than rounded: 30.8 gives 30. The
// curtain also reads its canvas sorting order through this.
int FontSize(std::string_view panel, std::string_view key, float fallback) {
    return static_cast<int>(UiLayout::Number(panel, key, fallback));
}

// A slider of the artist's track, fill and knob, moving 0..1.
engine::Slider* VolumeSlider(const std::string& name, engine::Transform* parent, Vector2 size,
                             Vector2 position) {
    // The anchor is the middle of the parent's top edge, so a negative y moves the slider down
    // into the panel.
    GameObject* o = UiFactory::Rect(name, parent, {0.5f, 1}, size, position);
    UiFactory::Picture(o, "ui_slider_track", {70, 60, 50, 255});
    GameObject* fill = UiFactory::Stretch("Fill", &o->transform());
    auto* fillImage = UiFactory::Picture(fill, "ui_slider_fill", {230, 150, 60, 255});
    // Neither the fill nor the knob takes pointer hits, so a press on them reaches the track
    // object, which is the one that carries the Slider.
    fillImage->raycastTarget = false;
    // The knob is a square taller than the track: a track 28 high gets a knob of 44.8.
    GameObject* knob = UiFactory::Rect("Handle", &o->transform(), {0, 0.5f}, {size.y * 1.6f, size.y * 1.6f});
    UiFactory::Picture(knob, "ui_slider_knob", {240, 200, 80, 255})->raycastTarget = false;
    auto* slider = o->AddComponent<engine::Slider>();
    // The range is fixed to 0..1 here, and the volume callbacks of the config panel receive the
    // value in that range unscaled.
    slider->minValue = 0;
    slider->maxValue = 1;
    // The slider has to know both rects to show its value, so the children are built before they
    // are assigned here.
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    slider->handleRect = knob->GetComponent<engine::RectTransform>();
    return slider;
}

}  // namespace

// Returns the transition component instead of the object, unlike the dialog builders. With a
// parent the curtain is a stretched child of it; with null it becomes a canvas of its own that
// outlives the scene.
AnimatedTransition* CreateCurtain(engine::Transform* parent) {
    const char* P = "curtain";
    GameObject* root;
    if (parent) {
        root = UiFactory::Stretch("Curtain", parent);
    } else {
        // Without a parent there is nothing to stretch over, so the root gets its own rect and
        // canvas. The high sorting order, 100 by default, is meant to put it above the canvases of
        // the scene.
        root = GameObject::Create("Curtain");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>()->sortingOrder = FontSize(P, "sortingOrder", 100);
    }
    // The group's alpha scales the shade and the flash together, so the states can fade the whole
    // curtain through one track on the root. Starting at 0 keeps a new curtain invisible until a
    // state raises it.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    // Taps during a scene change would act on a scene that is going away.
    group->blocksRaycasts = true;
    // Shade is created before Flash so that the flash lies over the dark layer; in the opposite
    // order the opaque shade would cover it.
    GameObject* shade = UiFactory::Stretch("Shade", &root->transform());
    UiFactory::Picture(shade, "ui_solid", UiLayout::Colour(P, "shade", {12, 9, 8, 255}));
    GameObject* flash = UiFactory::Stretch("Flash", &root->transform());
    auto* flashImage =
        UiFactory::Picture(flash, "ui_solid", UiLayout::Colour(P, "flash", {255, 244, 214, 255}));
    // The flash keeps its colour but starts transparent, so states without a Flash track, such as
    // FadeOut, show only the shade.
    flashImage->color.a = 0;

    float fade = UiLayout::Number(P, "fadeSeconds", 0.35f);
    float title = UiLayout::Number(P, "titleSeconds", 0.8f);
    float encount = UiLayout::Number(P, "encountSeconds", 0.6f);
    // Only red, green and blue of this copy matter later, since each key below passes its own
    // alpha to rgba.
    SDL_Color f = flashImage->color;
    // Colours are stored as 0..255 while the animation keys take 0..1, so a channel of 255 becomes
    // 1.0. The alpha argument is already in 0..1 and goes through unchanged.
    auto rgba = [](SDL_Color c, float a) {
        return engine::AnimValue{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a};
    };
    using engine::AnimTrack;
    // The tracks find their targets from this object: the empty path is the root itself and
    // "Flash" is the child built above, so renaming that child means changing the tracks too.
    auto* animator = root->AddComponent<engine::Animator>();
    // Unscaled time keeps the fades running when the game's time scale is set to zero.
    animator->useUnscaledTime = true;
    // A single key at time 0 holds the curtain at alpha 0, so resting in Idle leaves the scene
    // visible.
    animator->AddState({"Idle", 0, false, {{"", AnimTrack::Property::Alpha, {{0, {0}}}}}});
    // Open begins at alpha 1, the value at which FadeOut ends, so the change from covering to
    // lifting shows no jump.
    animator->AddState({"Open", fade, false, {{"", AnimTrack::Property::Alpha, {{0, {1}}, {fade, {0}}}}}});
    animator->AddState({"FadeOut", fade, false, {{"", AnimTrack::Property::Alpha, {{0, {0}}, {fade, {1}}}}}});
    // Starting a run: the screen whitens before it goes dark.
    animator->AddState({"TitleStart",
                        title,
                        false,
                        {{"", AnimTrack::Property::Alpha, {{0, {0}}, {title * 0.3f, {1}}}},
                         {"Flash",
                          AnimTrack::Property::Color,
                          {{0, rgba(f, 0)}, {title * 0.3f, rgba(f, 1)}, {title, rgba(f, 0)}}}}});
    // Meeting monsters: three quick flashes, then dark.
    animator->AddState({"Encount",
                        encount,
                        false,
                        {{"", AnimTrack::Property::Alpha, {{0, {0}}, {encount * 0.15f, {1}}}},
                         {"Flash",
                          AnimTrack::Property::Color,
                          {{0, rgba(f, 0)},
                           {encount * 0.15f, rgba(f, 1)},
                           {encount * 0.3f, rgba(f, 0)},
                           {encount * 0.45f, rgba(f, 1)},
                           {encount * 0.6f, rgba(f, 0)},
                           {encount * 0.75f, rgba(f, 0.8f)},
                           {encount, rgba(f, 0)}}}}});
    // The default must be the invisible state, otherwise a freshly built curtain would play a fade
    // nobody asked for.
    animator->SetDefaultState("Idle");
    // The three covering states are each requested by a flag of their own. The empty source name
    // ties them to no particular state, so they are not limited to starting from Idle. These flag
    // names must match the ones set on the animator elsewhere.
    animator->AddTransition({"", "FadeOut", {{"IsTransition", true}}, false});
    animator->AddTransition({"", "TitleStart", {{"IsTitleStart", true}}, false});
    animator->AddTransition({"", "Encount", {{"IsEncount", true}}, false});

    auto* transition = root->AddComponent<AnimatedTransition>();
    transition->_animator = animator;
    // A top-level curtain goes along into the next scene and lifts there.
    if (!parent) {
        // The root has to survive the scene change, because the opener that lifts the curtain sits
        // on it and would otherwise go away with the old scene. A curtain built under a parent
        // gets neither, as it belongs to that parent.
        engine::GameObject::DontDestroyOnLoad(root);
        auto* opener = root->AddComponent<CurtainOpener>();
        opener->_transition = transition;
        opener->_animator = animator;
    }
    return transition;
}

namespace {
// Shared body of the two message dialogs. P names the layout panel for both the widgets and the
// shell's timings, so each dialog is tuned through its own file, while `wrap` decides whether long
// text breaks into lines.
GameObject* BuildMessageDialog(const char* name, const char* P, engine::Transform* parent, bool wrap) {
    auto shell = UiFactory::DialogShell(name, parent, UiLayout::Vec(P, "size", {560, 420}), P);
    auto* window = &shell.window->transform();
    GameObject* icon = UiFactory::Rect("Icon", window, {0.5f, 1}, UiLayout::Vec(P, "iconSize", {96, 96}),
                                       UiLayout::Vec(P, "iconPosition", {0, -80}));
    auto* iconImage = icon->AddComponent<engine::Image>();
    // The icon starts hidden so that a message without a picture shows no empty image. The
    // controller holds the Image and can reach its object through it.
    icon->SetActive(false);
    GameObject* textBox =
        UiFactory::Rect("Info", window, {0.5f, 0.5f}, UiLayout::Vec(P, "textSize", {480, 170}),
                        UiLayout::Vec(P, "textPosition", {0, 10}));
    auto* text = UiFactory::Label("Text", &textBox->transform(), "", FontSize(P, "fontSize", 30), Ink(P));
    text->SetWrap(wrap);
    // The controller goes on the root, next to the parts of the shell, and is created before the
    // button because the close lambda captures its pointer. That pointer stays valid as long as
    // the dialog exists, and the button is destroyed along with it.
    auto* controller = shell.root->AddComponent<CanvasDialogController>();
    controller->InfoText = text;
    controller->IconImage = iconImage;
    controller->_animatedDialog = shell.dialog;
    UiFactory::TextButton(
        "CloseButton", window, "Close", "ui_button", {0.5f, 0}, UiLayout::Vec(P, "buttonSize", {240, 80}),
        UiLayout::Vec(P, "buttonPosition", {0, 70}), [controller] { controller->ButtonClose(); });
    // Opening comes last, when text, icon and button are in place. The shell's root is inactive
    // until then.
    shell.dialog->Open();
    return shell.root;
}
}  // namespace

// Text is not wrapped here, so line breaks have to be part of the message itself.
GameObject* CreateMessageDialog(engine::Transform* parent) {
    return BuildMessageDialog("MessageDialog", "dialog", parent, false);
}

// The root name is also the start of the path that the bot in RegisterUiPrefabs looks up, so the
// two must change together.
GameObject* CreateNoticeDialog(engine::Transform* parent) {
    // Room for a few sentences: what happened to the save, what was kept and what to do.
    return BuildMessageDialog("NoticeDialog", "notice", parent, true);
}

// The name and info texts start empty and the icon has no sprite: the caller fills them through
// the controller once it knows which condition to show.
GameObject* CreateConditionInfo(engine::Transform* parent) {
    const char* P = "condition_info";
    auto shell = UiFactory::DialogShell("ConditionInfo", parent, UiLayout::Vec(P, "size", {600, 440}), P);
    auto* window = &shell.window->transform();
    GameObject* slot = UiFactory::Rect("IconSlot", window, {0, 1}, UiLayout::Vec(P, "iconSize", {96, 96}),
                                       UiLayout::Vec(P, "iconPosition", {90, -90}));
    UiFactory::Picture(slot, "ui_slot", {120, 90, 60, 255});
    // The inset leaves the slot's frame visible around the icon: a slot of 96 with an inset of 10
    // on each side gives an icon of 76.
    GameObject* icon = UiFactory::Stretch("Icon", &slot->transform(), UiLayout::Number(P, "iconInset", 10));
    auto* iconImage = icon->AddComponent<engine::Image>();
    GameObject* nameBox = UiFactory::Rect("Name", window, {0, 1}, UiLayout::Vec(P, "nameSize", {400, 80}),
                                          UiLayout::Vec(P, "namePosition", {360, -90}));
    auto* name = UiFactory::Label("Text", &nameBox->transform(), "", FontSize(P, "nameFontSize", 36), Ink(P),
                                  engine::TextAnchor::MiddleLeft);
    GameObject* infoBox =
        UiFactory::Rect("Info", window, {0.5f, 0.5f}, UiLayout::Vec(P, "infoSize", {520, 170}),
                        UiLayout::Vec(P, "infoPosition", {0, -20}));
    auto* info = UiFactory::Label("Text", &infoBox->transform(), "", FontSize(P, "infoFontSize", 28), Ink(P),
                                  engine::TextAnchor::UpperLeft);
    auto* controller = shell.root->AddComponent<CanvasConditionInfoController>();
    controller->Icon = iconImage;
    controller->NameText = name;
    controller->InfoText = info;
    // The controller needs the shell's dialog to run the closing animation, so this link is set
    // before the button can be pressed.
    controller->_animatedDialog = shell.dialog;
    UiFactory::TextButton(
        "CloseButton", window, "Close", "ui_button", {0.5f, 0}, UiLayout::Vec(P, "buttonSize", {240, 80}),
        UiLayout::Vec(P, "buttonPosition", {0, 65}), [controller] { controller->ButtonClose(); });
    shell.dialog->Open();
    return shell.root;
}

// Builds volume sliders, the main buttons, a developer grid and the question asked before
// retiring. The objects whose visibility depends on the build or the scene are kept in controller
// fields, and Setup receives exactly those two facts at the end.
GameObject* CreateConfigPanel(engine::Transform* parent) {
    const char* P = "config";
    auto shell = UiFactory::DialogShell("ConfigPanel", parent, UiLayout::Vec(P, "size", {640, 1000}), P);
    auto* window = &shell.window->transform();
    // Added before any widget because the slider and button lambdas below capture this pointer.
    auto* c = shell.root->AddComponent<CanvasConfigController>();
    c->_animatedDialog = shell.dialog;
    SDL_Color ink = Ink(P);

    GameObject* heading = UiFactory::Rect("Heading", window, {0.5f, 1}, {560, 70},
                                          UiLayout::Vec(P, "headingPosition", {0, -60}));
    UiFactory::Label("Text", &heading->transform(), UiFactory::UiText("Config"),
                     FontSize(P, "headingFontSize", 40), ink);

    Vector2 sliderSize = UiLayout::Vec(P, "sliderSize", {460, 28});
    // y is a running cursor that volumeRow captures by reference and lowers after each row. With
    // the defaults the first label sits at -140 and its slider at -192, the second pair at -250
    // and -302.
    float y = UiLayout::Number(P, "volumeTop", -140);
    float rowStep = UiLayout::Number(P, "volumeStep", 110);
    auto volumeRow = [&](const std::string& name, std::string_view key) {
        GameObject* label = UiFactory::Rect(name + "Label", window, {0.5f, 1}, {460, 44}, {0, y});
        UiFactory::Label("Text", &label->transform(), UiFactory::UiText(key),
                         FontSize(P, "labelFontSize", 30), ink, engine::TextAnchor::MiddleLeft);
        // The slider hangs a fixed 52 below its label, so a volumeStep much smaller than the
        // default 110 would push the next label into it.
        engine::Slider* s = VolumeSlider(name + "Slider", window, sliderSize, {0, y - 52});
        y -= rowStep;
        return s;
    };
    // The order of these two calls decides the order on screen, since each call takes the next
    // row.
    c->BGMVolumeSlider = volumeRow("BGMVolume", "BGMVolume");
    c->SEVolumeSlider = volumeRow("SEVolume", "SEVolume");
    // The callbacks are attached after both sliders exist and call the controller directly with
    // the new value.
    c->BGMVolumeSlider->onValueChanged = [c](float v) { c->ChangeBGMVolume(v); };
    c->SEVolumeSlider->onValueChanged = [c](float v) { c->ChangeSEVolume(v); };

    // The main buttons stack; hidden ones leave no gap.
    GameObject* column =
        UiFactory::Rect("Buttons", window, {0.5f, 1}, UiLayout::Vec(P, "columnSize", {420, 420}),
                        UiLayout::Vec(P, "columnPosition", {0, -560}));
    // The group places the buttons in the order they are created, so moving a line below moves a
    // button on screen. That is also why columnButton passes a position of zero.
    auto* v = column->AddComponent<engine::VerticalLayoutGroup>();
    v->SetSpacing(UiLayout::Number(P, "columnSpacing", 14));
    v->SetChildAlignment(engine::TextAnchor::UpperCenter);
    Vector2 buttonSize = UiLayout::Vec(P, "buttonSize", {380, 76});
    // Hands back the button's object instead of the Button, because the controller keeps these to
    // show or hide whole entries.
    auto columnButton = [&](const std::string& name, std::string_view key, const char* sprite,
                            std::function<void()> action) {
        return &UiFactory::TextButton(name, &column->transform(), key, sprite, {0.5f, 1}, buttonSize, {0, 0},
                                      std::move(action))
                    ->gameObject();
    };
    c->TitleButtonObject = columnButton("TitleButton", "ToTitle", "ui_button", [c] { c->ButtonTitle(); });
    c->RetireButtonObject = columnButton("RetireButton", "Retire", "ui_button", [c] { c->ButtonRetire(); });
    c->SaveButtonObject = columnButton("SaveButton", "DebugSave", "ui_button_blue", [c] { c->ButtonSave(); });
    c->ClearButtonObject =
        columnButton("ClearButton", "DebugClear", "ui_button_blue", [c] { c->ButtonClear(); });

    // Developer switches in a small grid under the column.
    c->DebugObject = UiFactory::Rect("Debug", window, {0.5f, 0}, UiLayout::Vec(P, "debugSize", {600, 190}),
                                     UiLayout::Vec(P, "debugPosition", {0, 255}));
    // With the defaults three cells fit in a row, 3 * 186 + 2 * 8 = 574 of the 600 available, so
    // the five buttons form rows of three and two.
    auto* grid = c->DebugObject->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(UiLayout::Vec(P, "debugCell", {186, 56}));
    grid->SetSpacing(UiLayout::Number(P, "debugSpacing", 8));
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // The button size is read back from the grid, so SetCellSize has to run before the first call.
    auto debugButton = [&](const std::string& name, std::string_view key, std::function<void()> action) {
        UiFactory::TextButton(name, &c->DebugObject->transform(), key, "ui_button_blue", {0.5f, 1},
                              grid->cellSize(), {0, 0}, std::move(action));
    };
    debugButton("ShowLogButton", "DebugShowLog", [c] { c->ShowLog(); });
    debugButton("ClearLogButton", "DebugClearLog", [c] { c->ClearLog(); });
    debugButton("AdsButton1", "DebugAds1", [c] { c->TestAdsButton1(); });
    debugButton("AdsButton2", "DebugAds2", [c] { c->TestAdsButton2(); });
    debugButton("TutorialButton", "DebugTutorial", [c] { c->ResetTutorial(); });
    // TextButton has no font size parameter, so the captions are shrunk afterwards to fit the
    // small cells. The loop must follow the last debugButton call, or later buttons would keep the
    // normal size. Passing true also searches inactive objects.
    for (auto* child : c->DebugObject->transform().children())
        if (auto* t = child->gameObject().GetComponentInChildren<engine::Text>(true))
            t->SetFontSize(FontSize(P, "debugFontSize", 22));

    UiFactory::TextButton("CloseButton", window, "Close", "ui_button", {0.5f, 0}, buttonSize,
                          UiLayout::Vec(P, "closePosition", {0, 80}), [c] { c->ButtonClose(); });

    // The retirement question covers the whole panel so nothing else can be pressed meanwhile.
    c->RetireCheckObject = UiFactory::Stretch("RetireCheck", &shell.root->transform());
    // This stretched picture is what catches taps meant for the panel below. It has to be created
    // after the window, so that it lies over it, and uses the same "common" backdrop colour key
    // for all panels.
    UiFactory::Picture(c->RetireCheckObject, "ui_solid",
                       UiLayout::Colour("common", "backdrop", {10, 8, 6, 150}));
    GameObject* ask = UiFactory::Rect("Window", &c->RetireCheckObject->transform(), {0.5f, 0.5f},
                                      UiLayout::Vec(P, "retireSize", {560, 360}));
    UiFactory::Picture(ask, "ui_dialog", {232, 214, 178, 255});
    GameObject* question = UiFactory::Rect("Question", &ask->transform(), {0.5f, 1}, {480, 180}, {0, -110});
    UiFactory::Label("Text", &question->transform(), UiFactory::UiText("RetireCheck"),
                     FontSize(P, "labelFontSize", 30), ink);
    // With the default width of 200 the two answers leave a gap of 30: Yes ends 15 left of the
    // centre and No begins 15 right of it. The offsets are fixed, so a width above 230 would make
    // them overlap.
    Vector2 small = UiLayout::Vec(P, "answerSize", {200, 76});
    UiFactory::TextButton("YesButton", &ask->transform(), "Yes", "ui_button", {0.5f, 0}, small, {-115, 70},
                          [c] { c->ButtonYes(); });
    UiFactory::TextButton("NoButton", &ask->transform(), "No", "ui_button_blue", {0.5f, 0}, small, {115, 70},
                          [c] { c->ButtonNo(); });

    // There may be no current world; Setup then gets an empty scene name instead of a null access.
    auto* world = engine::World::Current();
    // Setup runs last because it works on the controller whose fields were filled above; calling
    // it earlier would hand it null objects.
    c->Setup(engine::Debug::IsDebugBuild(), world ? world->ActiveSceneName() : std::string());
    return shell.root;
}

// Shows cards in a scrolling grid, with a sort button and three battle tabs. Only the frame is
// built here: captions, tab names and the cards themselves come from the controller.
GameObject* CreateSkillList(engine::Transform* parent) {
    const char* P = "skill_list";
    auto shell = UiFactory::DialogShell("SkillList", parent, UiLayout::Vec(P, "size", {680, 1120}), P);
    auto* window = &shell.window->transform();
    auto* c = shell.root->AddComponent<CanvasSkillListController>();
    c->_animatedDialog = shell.dialog;
    SDL_Color ink = Ink(P);
    GameObject* caption = UiFactory::Rect("Caption", window, {0.5f, 1}, {600, 64}, {0, -56});
    c->ListCaptionText =
        UiFactory::Label("Text", &caption->transform(), "", FontSize(P, "captionFontSize", 36), ink);

    // The row is shared without overlap: the order text covers 10 to 370 from the left, and the
    // default sort button fills the last 180 of the 600.
    GameObject* sortRow = UiFactory::Rect("Sort", window, {0.5f, 1}, {600, 64}, {0, -124});
    GameObject* sortLabel = UiFactory::Rect("Order", &sortRow->transform(), {0, 0.5f}, {360, 56}, {190, 0});
    c->sortText = UiFactory::Label("Text", &sortLabel->transform(), "", FontSize(P, "sortFontSize", 26), ink,
                                   engine::TextAnchor::MiddleLeft);
    UiFactory::TextButton("SortButton", &sortRow->transform(), "Sort", "ui_button_blue", {1, 0.5f},
                          UiLayout::Vec(P, "sortButtonSize", {180, 60}), {-90, 0}, [c] { c->ButtonSort(); });

    // In battle the three piles are tabs under the sort row; the list moves down to make room for them.
    GameObject* tabs = UiFactory::Rect("Tabs", window, {0.5f, 1}, {620, 64},
                                       UiLayout::Vec(P, "tabRowPosition", {0, -204}));
    // Pairs an object name with the controller method its tab calls, so one loop can build all the
    // tabs.
    struct Tab {
        const char* name;
        void (CanvasSkillListController::*show)();
    };
    const Vector2 tabSize = UiLayout::Vec(P, "tabSize", {200, 60});
    // The controller names the tabs when it shows them.
    const Tab tabList[] = {{"DeckTab", &CanvasSkillListController::ShowDeck},
                           {"DiscardTab", &CanvasSkillListController::ShowDiscard},
                           {"ConsumptionTab", &CanvasSkillListController::ShowConsumption}};
    for (int i = 0; i < 3; ++i) {
        const Tab& tab = tabList[i];
        // The offset centres the row on the middle tab: with a width of 200 and a gap of 10 the
        // tabs sit at -210, 0 and 210. `show` is copied into the lambda because tabList is a local
        // that is gone when the tab is pressed.
        engine::Button* button = UiFactory::IconButton(
            tab.name, &tabs->transform(), "ui_button_blue", {0.5f, 0.5f}, tabSize,
            {(static_cast<float>(i) - 1) * (tabSize.x + UiLayout::Number(P, "tabGap", 10)), 0},
            [c, show = tab.show] { (c->*show)(); });
        // An icon button has no caption, so a label is added by hand. TextButton would need a
        // fixed text key, while these names are set later.
        UiFactory::Label("Text", &button->transform(), "", FontSize(P, "tabFontSize", 24),
                         UiLayout::Colour("common", "buttonText", {255, 248, 232, 255}));
        // Tabs start hidden, so outside battle the plain list shows without them.
        button->gameObject().SetActive(false);
        // Indices follow tabList: 0 is the deck, 1 the discard pile, 2 the consumption pile. Code
        // that indexes this list depends on that order.
        c->BattleTabButtons.push_back(&button->gameObject());
    }

    // The cards scroll inside a clipped view.
    c->PlainView = {UiLayout::Vec(P, "viewSize", {620, 820}), UiLayout::Vec(P, "viewPosition", {0, -580})};
    // Both views end at the same height above the close button. Taking the position as the centre,
    // the plain view runs from -170 to -990 and the tab view from -246 to -990, which frees the
    // strip where the tabs lie, -172 to -236. Changing one size in the layout file calls for a
    // matching position.
    c->TabView = {UiLayout::Vec(P, "tabViewSize", {620, 744}), UiLayout::Vec(P, "tabViewPosition", {0, -618})};
    // Starts with the plain geometry; the rect is kept in ListView so the controller can switch it
    // to TabView.
    GameObject* view = UiFactory::Rect("View", window, {0.5f, 1}, c->PlainView.size, c->PlainView.position);
    c->ListView = view->GetComponent<engine::RectTransform>();
    UiFactory::Picture(view, "ui_slot", {120, 90, 60, 255});
    // Without the mask, cards scrolled past the edge would be drawn over the tabs and the close
    // button.
    view->AddComponent<engine::RectMask>();
    GameObject* content = UiFactory::Rect("Content", &view->transform(), {0.5f, 1}, {620, 820});
    // With the pivot at the top, a content rect that grows with its cards extends downwards and
    // the first row stays at the top. A centred pivot would push half of the growth above the
    // view.
    content->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(UiLayout::Vec(P, "cell", {140, 190}));
    const float gap = UiLayout::Number(P, "spacing", 8);
    grid->SetCellSpacing({gap, gap});
    // Padding and spacing decide how many cards fit in a row: 620 less 2 * 12 leaves 596, and four
    // cells need 4 * 140 + 3 * 8 = 584, so the defaults give four columns.
    grid->SetPadding({UiLayout::Number(P, "padding", 12), UiLayout::Number(P, "padding", 12),
                      UiLayout::Number(P, "padding", 12), UiLayout::Number(P, "padding", 12)});
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // The content's height has to follow the number of cards, because the scroll range comes from
    // how far the content exceeds the view.
    grid->SetFitToContent(true);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content->GetComponent<engine::RectTransform>();
    // Despite its name the field holds the content's transform, the parent under which the cards
    // are placed, and not the layout component.
    c->GridLayoutGroup = &content->transform();

    UiFactory::TextButton("CloseButton", window, "Close", "ui_button", {0.5f, 0},
                          UiLayout::Vec(P, "buttonSize", {300, 76}), {0, 72}, [c] { c->ButtonClose(); });
    shell.dialog->Open();
    return shell.root;
}

// One panel serves several modes: besides the card's details it builds a group of action widgets
// for each mode, all on the same spot, and the controller keeps them as separate objects so it can
// show the one that applies.
GameObject* CreateSkillInfo(engine::Transform* parent) {
    const char* P = "skill_info";
    auto shell = UiFactory::DialogShell("SkillInfo", parent, UiLayout::Vec(P, "size", {640, 900}), P);
    auto* window = &shell.window->transform();
    auto* c = shell.root->AddComponent<CanvasSkillInfoController>();
    c->_animatedDialog = shell.dialog;
    SDL_Color ink = Ink(P);
    // Taps outside the window do nothing in the action modes (the backdrop already swallows them).
    c->MaskObject = shell.root->transform().Find("Backdrop")
                        ? &shell.root->transform().Find("Backdrop")->gameObject()
                        : nullptr;

    GameObject* slot =
        UiFactory::Rect("IconSlot", window, {0, 1}, UiLayout::Vec(P, "iconSize", {150, 150}), {110, -110});
    UiFactory::Picture(slot, "ui_card_frame", {240, 230, 210, 255});
    // An inset of 18 on each side keeps the picture inside the card frame: 150 becomes 114.
    c->Icon = UiFactory::Stretch("Icon", &slot->transform(), 18)->AddComponent<engine::Image>();
    GameObject* name = UiFactory::Rect("Name", window, {0, 1}, {400, 60}, {410, -70});
    c->SkillNameText = UiFactory::Label("Text", &name->transform(), "", FontSize(P, "nameFontSize", 36), ink,
                                        engine::TextAnchor::MiddleLeft);
    GameObject* cat = UiFactory::Rect("Category", window, {0, 1}, {400, 44}, {410, -124});
    GameObject* catIcon = UiFactory::Rect("Icon", &cat->transform(), {0, 0.5f}, {40, 40}, {20, 0});
    c->CategoryIcon = catIcon->AddComponent<engine::Image>();
    GameObject* catText = UiFactory::Rect("Name", &cat->transform(), {0, 0.5f}, {340, 44}, {220, 0});
    c->CategoryText = UiFactory::Label("Text", &catText->transform(), "", FontSize(P, "categoryFontSize", 24),
                                       ink, engine::TextAnchor::MiddleLeft);
    GameObject* levels = UiFactory::Rect("Levels", window, {0, 1}, {300, 30}, {110, -205});
    // The row is left empty here. The controller receives its transform as the parent for the
    // level marks, and the group centres however many are added.
    auto* row = levels->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(4);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    c->LevelTransform = &levels->transform();

    // Builds one cost entry and, if `text` is given, writes the new label straight into the
    // controller field it points to. With null only the icon is made. The entries are 110 wide and
    // 120 apart, which leaves 10 between them.
    auto cost = [&](const std::string& nm, const char* sprite, float x, engine::Text** text) {
        GameObject* g = UiFactory::Rect(nm, window, {0, 1}, {110, 48}, {x, -176});
        GameObject* icon = UiFactory::Rect("Icon", &g->transform(), {0, 0.5f}, {44, 44}, {22, 0});
        UiFactory::Picture(icon, sprite);
        if (text) {
            GameObject* v = UiFactory::Rect("Value", &g->transform(), {0, 0.5f}, {60, 48}, {80, 0});
            *text = UiFactory::Label("Text", &v->transform(), "", FontSize(P, "costFontSize", 30), ink,
                                     engine::TextAnchor::MiddleLeft);
        }
        return g;
    };
    c->SPObject = cost("SkillPoint", "pt_sp", 250, &c->SPText);
    // The arrow cost is shown by its icon alone, so it passes null and has no text field to fill.
    c->APObject = cost("ArrowPoint", "pt_ap", 370, nullptr);
    c->MPObject = cost("MaterialPoint", "pt_mp", 490, &c->MPText);

    GameObject* attrs = UiFactory::Rect("Attributes", window, {0, 1}, {220, 44}, {520, -226});
    // The group packs the visible icons against the right edge, so the position passed in attr
    // does not matter and hidden attributes leave no hole.
    auto* attrRow = attrs->AddComponent<engine::HorizontalLayoutGroup>();
    attrRow->SetSpacing(6);
    attrRow->SetChildAlignment(engine::TextAnchor::MiddleRight);
    auto attr = [&](const char* nm, const char* sprite) {
        GameObject* a = UiFactory::Rect(nm, &attrs->transform(), {0.5f, 0.5f}, {40, 40});
        UiFactory::Picture(a, sprite);
        return a;
    };
    // The four objects are kept singly so that the controller can switch each one on or off for
    // the card shown.
    c->FireAttribute = attr("Fire", "attr_fire");
    c->IceAttribute = attr("Ice", "attr_ice");
    c->EnergyAttribute = attr("Energy", "attr_energy");
    c->WindAttribute = attr("Wind", "attr_wind");

    GameObject* info = UiFactory::Rect("Info", window, {0.5f, 1}, UiLayout::Vec(P, "infoSize", {560, 220}),
                                       UiLayout::Vec(P, "infoPosition", {0, -370}));
    c->InfoText = UiFactory::Label("Text", &info->transform(), "", FontSize(P, "infoFontSize", 28), ink,
                                   engine::TextAnchor::UpperLeft);

    // The conditions the card sets and the cards it adds, one slot per use element; holding one explains it.
    GameObject* elements = UiFactory::Rect("Elements", window, {0.5f, 1}, {560, 80},
                                           UiLayout::Vec(P, "elementsPosition", {0, -530}));
    auto* elementRow = elements->AddComponent<engine::HorizontalLayoutGroup>();
    elementRow->SetSpacing(8);
    elementRow->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // The count is cut to a whole number and used for both lists, so 4 means four condition slots
    // and four card slots. Zero or a negative value builds none, and the vectors stay empty.
    const int slots = static_cast<int>(UiLayout::Number(P, "elementSlots", 4));
    // Makes one hidden slot that can show an icon and explain it while held. The controller gets
    // the IconController and reaches the other components through its object.
    auto elementSlot = [&](const std::string& nm) {
        GameObject* slot = UiFactory::Rect(nm, &elements->transform(), {0.5f, 0.5f},
                                           UiLayout::Vec(P, "elementSize", {72, 72}));
        UiFactory::Picture(slot, "ui_slot", {120, 90, 60, 255});
        auto* icon = slot->AddComponent<IconController>();
        icon->IconImage = UiFactory::Stretch("Icon", &slot->transform(), 8)->AddComponent<engine::Image>();
        // The picture lets presses through to the slot, which carries the listener; otherwise
        // holding the icon itself would not reach it.
        icon->IconImage->raycastTarget = false;
        auto* help = slot->AddComponent<ButtonInfoController>();
        auto* listener = slot->AddComponent<engine::PointerListener>();
        // Press and release are wired separately because the explanation belongs to the time the
        // slot is held. The captured component sits on the same object as the listener, so neither
        // outlives the other.
        listener->onDown = [help] { help->ButtonDown(); };
        listener->onUp = [help] { help->ButtonUp(); };
        // Slots stay hidden until a card needs them; the row then packs the visible ones from the
        // left.
        slot->SetActive(false);
        return icon;
    };
    for (int j = 0; j < slots; ++j)
        c->ConditionObjects.push_back(elementSlot("Condition" + std::to_string(j)));
    // Created after the condition slots, so in the shared row the cards always follow the
    // conditions.
    for (int j = 0; j < slots; ++j) c->SkillObjects.push_back(elementSlot("Card" + std::to_string(j)));

    // One action group per mode, all in the same place above the close button.
    Vector2 actionSize = UiLayout::Vec(P, "actionSize", {300, 76});
    // The groups lie exactly on top of each other, so no more than one should be active at a time.
    auto group = [&](const std::string& nm) {
        return UiFactory::Rect(nm, window, {0.5f, 0}, {560, 170}, {0, 250});
    };
    // Levelling up needs more than a button: a caption line above, the price at the lower left and
    // the button at the lower right. With the defaults the price ends at 170 and the button begins
    // at 240 of the group's 560.
    c->LevelupObject = group("Levelup");
    GameObject* lvCaption =
        UiFactory::Rect("Caption", &c->LevelupObject->transform(), {0.5f, 1}, {540, 40}, {0, -20});
    // The key is the one used for the description above, so a value in the layout file sizes both
    // texts; the 26 here counts only when that value is missing.
    c->LevelupCaption =
        UiFactory::Label("Text", &lvCaption->transform(), "", FontSize(P, "infoFontSize", 26), ink);
    GameObject* lvPrice =
        UiFactory::Rect("Price", &c->LevelupObject->transform(), {0, 0}, {160, 60}, {90, 50});
    c->LevelupInfo =
        UiFactory::Label("Text", &lvPrice->transform(), "", FontSize(P, "costFontSize", 30), ink);
    UiFactory::TextButton("LevelupButton", &c->LevelupObject->transform(), "Levelup", "ui_button", {1, 0},
                          actionSize, {-170, 50}, [c] { c->ButonLevelup(); });
    c->DeleteObject = group("Delete");
    UiFactory::TextButton("DeleteButton", &c->DeleteObject->transform(), "Delete", "ui_button", {0.5f, 0},
                          actionSize, {0, 50}, [c] { c->ButtonDelete(); });
    c->ChangeObject = group("Change");
    UiFactory::TextButton("ChangeButton", &c->ChangeObject->transform(), "Change", "ui_button", {0.5f, 0},
                          actionSize, {0, 50}, [c] { c->ButtonChange(); });
    c->TakeoutObject = group("Takeout");
    // Built as an icon button with its own label, because its text is set by the controller
    // through TakeoutInfo instead of coming from a fixed key.
    auto* takeout = UiFactory::IconButton("TakeoutButton", &c->TakeoutObject->transform(), "ui_button",
                                          {0.5f, 0}, {360, 76}, {0, 50}, [c] { c->ButtonTakeout(); });
    c->TakeoutInfo =
        UiFactory::Label("Text", &takeout->gameObject().transform(), "", FontSize(P, "actionFontSize", 28),
                         UiLayout::Colour("common", "buttonText", {255, 248, 232, 255}));

    // The close button sits below the action groups and outside them, so it is there in each mode.
    UiFactory::TextButton("CloseButton", window, "Close", "ui_button_blue", {0.5f, 0},
                          UiLayout::Vec(P, "buttonSize", {300, 76}), {0, 72}, [c] { c->ButtonClose(); });
    shell.dialog->Open();
    return shell.root;
}

// Meant to run at start, before a template is built. Calling it first matters for the look as
// well: a panel built earlier would use the fallbacks in the code and log warnings.
void RegisterUiPrefabs(const PrefabData& prefabs, const std::string& assetsDir) {
    // A notice is read and closed, as a player would, so an autoplayed run never waits behind one.
    PanelBots::Register("NoticeDialog", [] {
        // The path repeats the names given in BuildMessageDialog and the shell. When no notice is
        // on screen the result is null and the bot reports false, so nothing is tapped.
        engine::GameObject* button = engine::GameObject::Find("NoticeDialog/Window/CloseButton");
        return button && PanelBots::Tap(button);
    });
    std::string error;
    // A broken layout file is logged and does not stop the registration, since the builders can
    // work from their own defaults.
    UiLayout::Load(assetsDir + "/ui", &error);
    if (!error.empty()) engine::Debug::LogWarning("UI layout files: " + error);
    // The names come from the game data. An entry left empty there registers nothing, instead of
    // claiming the empty name for a template.
    auto add = [](const std::string& name, PrefabFactory factory) {
        if (name.empty()) return;
        PrefabData::RegisterTemplate(name, std::move(factory));
    };
    add(prefabs.DialogObject, CreateMessageDialog);
    add(prefabs.ConditionInfoPrefab, CreateConditionInfo);
    add(prefabs.ConfigPrefab, CreateConfigPanel);
    add(prefabs.SkillListPrefab, CreateSkillList);
    add(prefabs.SkillInfoPrefab, CreateSkillInfo);
    // The other panel families register themselves, and those whose names come from the data
    // receive the same `prefabs`.
    RegisterStatusPrefabs(prefabs);
    RegisterEventPanelPrefabs(prefabs);
    RegisterCardPrefabs(prefabs);
    RegisterRewardPrefabs();
    RegisterTutorialPrefab();
    RegisterResultPrefabs();
    // CreateCurtain returns a component while a factory must return an object, hence the wrapper.
    // The parent is passed on unchanged, so null still gives the curtain that survives scene
    // changes.
    add(CURTAIN_PREFAB, [](engine::Transform* parent) { return &CreateCurtain(parent)->gameObject(); });
}

}  // namespace game
