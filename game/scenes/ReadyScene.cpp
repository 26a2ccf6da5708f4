/*
 * Builds the preparation scene in code: a background, the job and upgrade pages, and the take-out
 * and check windows. The director is created first; each builder then hangs its objects under the
 * canvas, stores the ones that change later in the director, and gives the buttons lambdas that
 * call it. Texts, icons and cards are filled in afterwards by ReadyDirector from the play record.
 * Many sizes, positions and colours are looked up in the layout, with the literal beside the key
 * as the fallback. Object names matter as well, since ReadyBot finds its buttons by path.
 */
#include "game/scenes/ReadyScene.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"
#include "game/scenes/ReadyDirector.h"
#include "game/scenes/SceneCanvas.h"
#include "game/scenes/SpecUpController.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/CardPrefabs.h"
#include "game/ui/IconController.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using namespace engine;

namespace {

// The layout section for this scene's own values; the card cells read theirs from the "card"
// section, so that both card grids share one size.
constexpr const char* P = "ready";
// Icons are created for codes 0 to 11 in order, which makes an icon's index equal to its JobCode,
// as ShowData and ButtonSelectJob expect.
constexpr int JOB_COUNT = 12;
// Also the most skills the job page can show, since ShowData fills only the cards made here.
constexpr int CARD_SLOTS = 10;
// The ten specs in `SpecCode` order, by the keys of their captions and pictures.
constexpr const char* SPEC_KEYS[] = {"Str", "Int", "Mnd", "Vit", "Tgh", "Agi", "Dex", "Con", "Res", "Luk"};

// The layout number is cut to a whole size, so 26.9 becomes 26.
int Font(const char* key, float fallback) {
    return static_cast<int>(UiLayout::Number(P, key, fallback));
}

SDL_Color Ink() {
    return UiLayout::Colour(P, "ink", {255, 248, 232, 255});
}

// Makes a named box with the label as its child "Text". The box carries the placement, while the
// returned pointer is the label, ready for a later SetText.
Text* Caption(Transform* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position,
              const std::string& text, int fontSize, TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject* box = UiFactory::Rect(name, parent, anchor, size, position);
    return UiFactory::Label("Text", &box->transform(), text, fontSize, Ink(), align);
}

std::string Lowercase(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Builds the page the scene opens on. It holds no job data yet: names and texts start empty, and
// the icons and cards wait for ShowData.
void BuildJobPage(ReadyDirector* d, Transform* root) {
    GameObject* page = UiFactory::Stretch("JobPage", root);
    d->JobObject = page;
    Transform* t = &page->transform();
    Caption(t, "Caption", {0.5f, 1}, {640, 64}, {0, -48}, UiFactory::UiText("ReadyJobCaption"),
            Font("captionFontSize", 36));

    // Every job has a slot; a job not yet released keeps a dark silhouette until it is.
    GameObject* jobs = UiFactory::Rect("Jobs", t, {0.5f, 1}, UiLayout::Vec(P, "jobsSize", {672, 200}),
                                       UiLayout::Vec(P, "jobsPosition", {0, -190}));
    auto* grid = jobs->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(UiLayout::Vec(P, "jobCell", {100, 92}));
    const float gap = UiLayout::Number(P, "jobSpacing", 8);
    grid->SetCellSpacing({gap, gap});
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    // With the fallback values six cells take 6 * 100 + 5 * 8 = 640 of the 672 width, and two rows
    // take 2 * 92 + 8 = 192 of the 200 height, so all twelve fit.
    for (int i = 0; i < JOB_COUNT; ++i) {
        const std::string name = ToString(static_cast<JobCode>(i));
        // The grid places its children by cell, so the size and position passed here do not decide
        // where the button ends up. `i` is captured by value, which gives each button its own job
        // number.
        Button* b = UiFactory::IconButton("Job" + std::to_string(i), &jobs->transform(), "ui_slot",
                                          {0.5f, 0.5f}, {100, 92}, {0, 0}, [d, i] { d->ButtonSelectJob(i); });
        auto* icon = b->gameObject().AddComponent<IconController>();
        icon->BackImage = b->gameObject().GetComponent<Image>();
        GameObject* picture = UiFactory::Stretch("Icon", &b->gameObject().transform(), 8);
        // The sprite name comes from the job's code name in lower case, so a job added to the
        // codes needs a picture named the same way.
        icon->IconImage = UiFactory::Picture(picture, "job_" + Lowercase(name),
                                             UiLayout::Colour(P, "lockedJob", {46, 40, 52, 255}));
        icon->IconImage->color = UiLayout::Colour(P, "lockedJob", {46, 40, 52, 255});
        icon->IconTransform = picture->GetComponent<RectTransform>();
        d->JobIcons.push_back(icon);
    }
    // Created under the grid, but ReadyDirector::Update moves it onto the selected icon's picture,
    // after which it follows that icon.
    GameObject* frame = UiFactory::Stretch("SelectFrame", &jobs->transform(), -6);
    UiFactory::Picture(frame, "ui_solid", UiLayout::Colour(P, "selectFrame", {255, 214, 90, 110}));
    d->SelectObject = frame;

    GameObject* info = UiFactory::Rect("JobInfo", t, {0.5f, 1}, UiLayout::Vec(P, "infoSize", {672, 330}),
                                       UiLayout::Vec(P, "infoPosition", {0, -465}));
    UiFactory::Picture(info, "ui_panel");
    Transform* it = &info->transform();
    // This picture and the symbol below are only starting ones; ShowData replaces both once it
    // finds the chosen job.
    d->JobIcon =
        UiFactory::Picture(UiFactory::Rect("JobIcon", it, {0, 1}, {120, 120}, {82, -82}), "job_blacksmith");
    d->SymbolImage =
        UiFactory::Picture(UiFactory::Rect("Symbol", it, {1, 1}, {96, 96}, {-70, -70}), "symbol_blacksmith");
    // First of two labels for the job's name; the upgrade page adds the second, and ShowData
    // writes to both.
    d->JobNames.push_back(
        Caption(it, "JobName", {0.5f, 1}, {360, 60}, {0, -60}, "", Font("nameFontSize", 34)));
    d->infoText = Caption(it, "Info", {0.5f, 0}, UiLayout::Vec(P, "infoTextSize", {620, 170}), {0, 105}, "",
                          Font("infoFontSize", 21), TextAnchor::UpperLeft);

    Caption(t, "SkillsCaption", {0.5f, 1}, {640, 50}, UiLayout::Vec(P, "skillsCaptionPosition", {0, -665}),
            UiFactory::UiText("ReadySkills"), Font("labelFontSize", 26));
    GameObject* cards = UiFactory::Rect("Skills", t, {0.5f, 1}, UiLayout::Vec(P, "skillsSize", {640, 330}),
                                        UiLayout::Vec(P, "skillsPosition", {0, -865}));
    auto* cardGrid = cards->AddComponent<GridLayoutGroup>();
    cardGrid->SetCellSize(UiLayout::Vec("card", "size", {112, 156}));
    const float cardGap = UiLayout::Number(P, "cardSpacing", 10);
    cardGrid->SetCellSpacing({cardGap, cardGap});
    cardGrid->SetChildAlignment(TextAnchor::UpperCenter);
    // Every card is created up front and ShowData switches them on and off. With the fallback
    // sizes five cards take 5 * 112 + 4 * 10 = 600 of the 640 width, so ten fit in two rows.
    for (int i = 0; i < CARD_SLOTS; ++i) d->SkillCards.push_back(CreateListCardView(&cards->transform()));

    // Returns the whole row rather than the label, so that ShowData hides icon and text together.
    auto hint = [t](const std::string& name, const char* sprite, const char* key, float y) {
        GameObject* row = UiFactory::Rect(name, t, {0.5f, 1}, {640, 44}, {0, y});
        UiFactory::Picture(UiFactory::Rect("Icon", &row->transform(), {0, 0.5f}, {36, 36}, {22, 0}), sprite);
        // The box is 590 wide and centred at 345, so it runs from 50 to 640 and clears the icon,
        // which ends at 40.
        Caption(&row->transform(), "Caption", {0, 0.5f}, {590, 44}, {345, 0}, UiFactory::UiText(key),
                Font("hintFontSize", 20), TextAnchor::MiddleLeft);
        return row;
    };
    d->APInfoObject = hint("APInfo", "pt_ap", "ReadyAPInfo", UiLayout::Number(P, "apInfoY", -1060));
    d->MPInfoObject = hint("MPInfo", "pt_mp", "ReadyMPInfo", UiLayout::Number(P, "mpInfoY", -1106));

    const Vector2 button = UiLayout::Vec(P, "buttonSize", {280, 96});
    UiFactory::TextButton("BackButton", t, "Back", "ui_button_blue", {0.5f, 0}, button, {-170, 70},
                          [d] { d->ButtonBack(); });
    UiFactory::TextButton("NextButton", t, "Next", "ui_button", {0.5f, 0}, button, {170, 70},
                          [d] { d->ButtonNext(); });
}

// Builds one upgrade row as a single button. `index` sets only its name and place, while `specNo`
// says what is bought; they are equal for the ten specs and differ for food and the take-out slot.
SpecUpController* UpgradeRow(ReadyDirector* d, Transform* parent, int index, int specNo, const char* sprite,
                             const std::string& name) {
    const float height = UiLayout::Number(P, "rowHeight", 70);
    const float gap = UiLayout::Number(P, "rowSpacing", 6);
    // Rows are stacked from the top by their centres. With height 70 and gap 6, row 0 sits at -35,
    // row 1 at -111 and row 11 at -871, whose lower edge at -906 stays within the 920 of the
    // parent.
    Button* b = UiFactory::IconButton("Row" + std::to_string(index), parent, "ui_slot", {0.5f, 1},
                                      {UiLayout::Number(P, "rowWidth", 640), height},
                                      {0, -height / 2 - index * (height + gap)}, nullptr);
    auto* row = b->gameObject().AddComponent<SpecUpController>();
    // Added after creation because the listener needs the row component, which can only be
    // attached once the button exists.
    b->AddListener([row] { row->ButtonSpecUp(); });
    row->Director = d;
    row->SpecNo = specNo;
    Transform* t = &b->gameObject().transform();
    row->SpecImage = UiFactory::Picture(UiFactory::Rect("Icon", t, {0, 0.5f}, {48, 48}, {40, 0}), sprite);
    const int font = Font("rowFontSize", 26);
    row->SpecName =
        Caption(t, "Name", {0, 0.5f}, {300, height}, {230, 0}, name, font, TextAnchor::MiddleLeft);
    row->SpecPoint =
        Caption(t, "Value", {1, 0.5f}, {120, height}, {-250, 0}, "", font, TextAnchor::MiddleRight);
    row->NeedPoint =
        Caption(t, "Cost", {1, 0.5f}, {140, height}, {-86, 0}, "", font, TextAnchor::MiddleRight);
    return row;
}

// Builds the second page in full and then hides it. Values and costs stay empty until ShowData
// writes them through the controllers stored here.
void BuildSpecPage(ReadyDirector* d, Transform* root) {
    GameObject* page = UiFactory::Stretch("SpecPage", root);
    d->SpecObject = page;
    Transform* t = &page->transform();
    Caption(t, "Caption", {0.5f, 1}, {640, 64}, {0, -48}, UiFactory::UiText("ReadyUpgradeCaption"),
            Font("captionFontSize", 36));
    d->JobNames.push_back(
        Caption(t, "JobName", {0.5f, 1}, {640, 44}, {0, -104}, "", Font("labelFontSize", 26)));

    GameObject* fame = UiFactory::Rect("Fame", t, {0.5f, 1}, {640, 70}, {0, -170});
    UiFactory::Picture(fame, "ui_panel");
    UiFactory::Picture(UiFactory::Rect("Icon", &fame->transform(), {0, 0.5f}, {48, 48}, {40, 0}),
                       "stat_fame");
    Caption(&fame->transform(), "Caption", {0, 0.5f}, {300, 70}, {230, 0}, UiFactory::UiText("Fame"),
            Font("rowFontSize", 26), TextAnchor::MiddleLeft);
    d->ExpText = Caption(&fame->transform(), "Value", {1, 0.5f}, {240, 70}, {-140, 0}, "",
                         Font("fameFontSize", 32), TextAnchor::MiddleRight);

    GameObject* rows =
        UiFactory::Rect("Rows", t, {0.5f, 1}, {640, 920}, UiLayout::Vec(P, "rowsPosition", {0, -680}));
    const DatabaseOperator* data = GameManager::Data();
    // Pushed in SPEC_KEYS order, so that a controller's position matches the entry of BaseSpecs
    // that ShowData reads for it.
    for (int i = 0; i < 10; ++i) {
        // Without the tables, or without an entry for the key, the row shows the key itself, such
        // as "Str".
        const auto info = data ? data->LocalizeData.GetInfo(SPEC_KEYS[i]) : std::nullopt;
        d->SpecUpControllers.push_back(UpgradeRow(d, &rows->transform(), i, i,
                                                  ("stat_" + Lowercase(SPEC_KEYS[i])).c_str(),
                                                  info ? (*info)[0] : std::string(SPEC_KEYS[i])));
    }
    // Rows 10 and 11 are kept apart from the spec list, because their values come from BaseFood
    // and BaseTakeOut and not from BaseSpecs.
    d->FoodController =
        UpgradeRow(d, &rows->transform(), 10, SpecUpController::FOOD, "stat_food", UiFactory::UiText("Food"));
    d->TakeOutController = UpgradeRow(d, &rows->transform(), 11, SpecUpController::TAKEOUT, "stat_deck",
                                      UiFactory::UiText("ReadyTakeOutSlot"));

    const Vector2 button = UiLayout::Vec(P, "buttonSize", {280, 96});
    UiFactory::TextButton("BackButton", t, "Back", "ui_button_blue", {0.5f, 0}, button, {-170, 70},
                          [d] { d->ButtonBack2(); });
    UiFactory::TextButton("StartButton", t, "ReadyStartRun", "ui_button", {0.5f, 0}, button, {170, 70},
                          [d] { d->ButtonStart(); });
    // The scene opens on the job page; ButtonNext brings this one up.
    page->SetActive(false);
}

// Builds the window that lists the previous run's cards. The grid is left empty and ShowSkillList
// fills it whenever the window is about to open.
void BuildTakeoutPage(ReadyDirector* d, Transform* canvas) {
    UiFactory::Shell shell =
        UiFactory::DialogShell("Takeout", canvas, UiLayout::Vec(P, "takeoutSize", {680, 1120}), P);
    Transform* w = &shell.window->transform();
    const SDL_Color dark = UiLayout::Colour(P, "windowInk", {86, 52, 30, 255});
    UiFactory::Label("Text", &UiFactory::Rect("Caption", w, {0.5f, 1}, {600, 64}, {0, -60})->transform(),
                     UiFactory::UiText("ReadyTakeoutCaption"), Font("captionFontSize", 36), dark);
    d->TakeoutNumText =
        UiFactory::Label("Text", &UiFactory::Rect("Count", w, {0.5f, 1}, {600, 44}, {0, -120})->transform(),
                         "", Font("labelFontSize", 26), dark);
    UiFactory::Label("Text", &UiFactory::Rect("Hint", w, {0.5f, 1}, {600, 40}, {0, -166})->transform(),
                     UiFactory::UiText("ReadyTakeoutHint"), Font("hintFontSize", 20), dark);

    GameObject* view = UiFactory::Rect("View", w, {0.5f, 1}, UiLayout::Vec(P, "takeoutViewSize", {620, 760}),
                                       UiLayout::Vec(P, "takeoutViewPosition", {0, -576}));
    UiFactory::Picture(view, "ui_slot", UiLayout::Colour(P, "viewTint", {120, 90, 60, 255}));
    // Clips the cards that lie outside the view while the taller content scrolls behind it.
    view->AddComponent<RectMask>();
    GameObject* content = UiFactory::Rect("Content", &view->transform(), {0.5f, 1}, {620, 760});
    // With anchor and pivot both at the top, the content grows downwards as cards are added and
    // its first row stays in place.
    content->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(UiLayout::Vec("card", "size", {112, 156}));
    const float gap = UiLayout::Number(P, "cardSpacing", 10);
    grid->SetCellSpacing({gap, gap});
    // The padding costs a column: with the fallback values 620 - 2 * 12 = 596 is left, five cards
    // would need 600, so a row holds four.
    const float pad = UiLayout::Number(P, "takeoutPadding", 12);
    grid->SetPadding({pad, pad, pad, pad});
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    // The height has to follow the number of rows, or the scroll area would not reach the last
    // cards.
    grid->SetFitToContent(true);
    view->AddComponent<ScrollRect>()->content = content->GetComponent<RectTransform>();
    d->GridLayoutGroup = &content->transform();

    const Vector2 button = UiLayout::Vec(P, "buttonSize", {280, 96});
    UiFactory::TextButton("CancelButton", w, "Back", "ui_button_blue", {0.5f, 0}, button, {-160, 70},
                          [d] { d->ButtonCancelTakeout(); });
    UiFactory::TextButton("StartButton", w, "ReadyStartRun", "ui_button", {0.5f, 0}, button, {160, 70},
                          [d] { d->ButtonStart2(); });
    // The director keeps both: the dialog opens and closes the window, and the root is what
    // ShowWindow switches when there is no dialog.
    d->TakeoutObject = shell.root;
    d->_takeoutDialog = shell.dialog;
}

// Builds the question asked when the run is started with slots still free. Cancel closes only this
// window and leaves the take-out list open; GoButton goes straight to GoTown.
void BuildCheckDialog(ReadyDirector* d, Transform* canvas) {
    UiFactory::Shell shell =
        UiFactory::DialogShell("Check", canvas, UiLayout::Vec(P, "checkSize", {580, 420}), P);
    Transform* w = &shell.window->transform();
    UiFactory::Label("Text", &UiFactory::Rect("Message", w, {0.5f, 1}, {500, 200}, {0, -140})->transform(),
                     UiFactory::UiText("ReadyTakeoutCheck"), Font("messageFontSize", 28),
                     UiLayout::Colour(P, "windowInk", {86, 52, 30, 255}));
    const Vector2 button = UiLayout::Vec(P, "checkButtonSize", {230, 90});
    UiFactory::TextButton("CancelButton", w, "Cancel", "ui_button_blue", {0.5f, 0}, button, {-130, 70},
                          [d] { d->ButtonCancel(); });
    UiFactory::TextButton("GoButton", w, "ReadyGoOn", "ui_button", {0.5f, 0}, button, {130, 70},
                          [d] { d->GoTown(); });
    d->_checkDialog = shell.root;
    d->_checkAnimated = shell.dialog;
}

// The pages go under `root`, while the background, the shade and both windows go under its parent,
// the canvas itself, so they are not bound to the area the pages are laid out in.
void BuildReady(World& world) {
    Transform* root = CreateSceneCanvas("ReadyCanvas");
    GameObject* back = UiFactory::Stretch("Background", root->parent());
    // The canvas already holds `root`, so the background has to be moved to the front of the child
    // list to lie behind it.
    back->transform().SetAsFirstSibling();
    UiFactory::Picture(back, "title_bg");
    GameObject* shade = UiFactory::Stretch("Shade", root->parent());
    // Index 1 puts the shade between the background at 0 and the pages, so it darkens the picture
    // and not the controls.
    shade->transform().SetSiblingIndex(1);
    UiFactory::Picture(shade, "ui_solid", UiLayout::Colour(P, "shade", {20, 14, 10, 170}));

    // Must exist before the pages, because the builders write into it and the button lambdas keep
    // the pointer.
    auto* director = world.CreateObject("ReadyDirector")->AddComponent<ReadyDirector>();
    BuildJobPage(director, root);
    BuildSpecPage(director, root);
    BuildTakeoutPage(director, root->parent());
    // Built after the take-out window, which makes it the later sibling of the window it appears
    // over.
    BuildCheckDialog(director, root->parent());
}

}  // namespace

// Registers the builder under the name ToString gives the scene code, the same form GoTown uses
// when it asks the world for the town.
void RegisterReadyScene(World& world) {
    world.RegisterScene(ToString(SceneName::Ready), BuildReady);
}

}  // namespace game
