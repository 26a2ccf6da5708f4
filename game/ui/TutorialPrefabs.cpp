/*
 * Builds the tutorial panel from a fixed page list and lets autoplay tap through it.
 * CreateTutorialPanel walks the list once and stores one slot per entry in the CanvasTutorial,
 * with null for a divider, so a page number means the same in the list and in TutorialObjects. The
 * pages are built hidden, and their buttons only call back into that CanvasTutorial, which decides
 * what happens next. RegisterTutorialPrefab ties the template and the autoplay answer to the same
 * panel name.
 */
#include "game/ui/TutorialPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
#include "game/data/PrefabData.h"
#include "game/ui/CanvasTutorial.h"
#include "game/ui/PanelBots.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {
constexpr const char* P = "tutorial";
}

// The list is built on the first call and kept for the rest of the program, so callers may hold
// the reference. Positions matter: adding or removing an entry shifts every later chapter start.
// The ids carry the same numbers as their positions, with the dividers taking 4, 7, 18, 21 and 23.
const std::vector<TutorialPage>& TutorialPages() {
    // The index of each chapter's first page is the number its scene asks with: 0 the first start
    // (the question and what the game is), 5 the preparation's second page, 8 the town, 19 the
    // dungeon, 22 the choice of the way, 24 the battle with its spoils.
    static const std::vector<TutorialPage> pages = {
        {"Tutorial0", {"job_blacksmith", "", ""}},
        {"Tutorial1", {"card_hammer_blow", "card_shield", "card_potion"}},
        {"Tutorial2", {"stat_life", "stat_food", "stat_fame"}},
        {"Tutorial3", {"job_blacksmith", "job_hunter", "job_chemist"}},
        {},
        {"Tutorial5", {"stat_fame", "stat_str", "stat_vit"}},
        {"Tutorial6", {"stat_deck", "card_anvil", ""}},
        {},
        {"Tutorial8", {"stat_money", "stat_food", "stat_deck"}},
        {"Tutorial9", {"tut_hold", "stat_life", "stat_food"}},
        {"Tutorial10", {"stat_life", "card_potion", "card_inn"}},
        {"Tutorial11", {"stat_food", "food_bread", "food_meat"}},
        {"Tutorial12", {"stat_money", "", ""}},
        {"Tutorial13", {"pt_sp", "pt_ap", "pt_mp"}},
        {"Tutorial14", {"stat_deck", "tut_hold", ""}},
        {"Tutorial15", {"equipment_bag", "card_potion", "card_herb"}},
        {"Tutorial16", {"equipment_boots", "equipment_gloves", "equipment_chainmail"}},
        {"Tutorial17", {"dungeon_plain", "", ""}},
        {},
        {"Tutorial19", {"dungeon_battle", "dungeon_quest", "dungeon_npc"}},
        {"Tutorial20", {"dungeon_boss", "mon_stone_golem", ""}},
        {},
        {"Tutorial22", {"ui_arrow_left", "ui_arrow_right", ""}},
        {},
        {"Tutorial24", {"tut_turns", "tut_hand", "tut_cycle"}},
        {"Tutorial25", {"tut_tap_card", "card_shield", ""}},
        {"Tutorial26", {"tut_target", "", ""}},
        {"Tutorial27", {"cat_attack_physical", "cat_guard", ""}},
        {"Tutorial28", {"cond_poison", "cond_guard_up", "cond_sleep"}},
        {"Tutorial29", {"stat_experience", "stat_money", "equipment_sack"}},
        {"Tutorial30", {"card_volley", "card_fire_bomb", "card_ice_shard"}},
    };
    return pages;
}

namespace {

// Where page `no` stands in its chapter: its place from 1 and the chapter's length.
std::pair<int, int> PlaceInChapter(const std::vector<TutorialPage>& pages, int no) {
    // Both ends start at the page itself and move outwards until the neighbour is a divider or the
    // list ends. Page 9 reaches back to 8 and on to 17, which gives place 2 of 10. The page passed
    // in must not be a divider, or the chapters on both sides of it would run together.
    int first = no, last = no;
    while (first > 0 && !pages[static_cast<size_t>(first - 1)].IsDivider()) --first;
    while (last + 1 < static_cast<int>(pages.size()) && !pages[static_cast<size_t>(last + 1)].IsDivider()) ++last;
    return {no - first + 1, last - first + 1};
}

// Builds one page under the panel's root and returns it still active; the caller hides it. The
// page number must belong to a real page, since a divider has no texts or pictures to show.
GameObject* BuildPage(CanvasTutorial* c, engine::Transform* parent, int no) {
    const auto& pages = TutorialPages();
    const TutorialPage& page = pages[static_cast<size_t>(no)];
    SDL_Color ink = UiLayout::Colour(P, "ink", {58, 36, 22, 255});
    auto font = [](std::string_view key, float fallback) { return static_cast<int>(UiLayout::Number(P, key, fallback)); };

    GameObject* o = UiFactory::Stretch("Page" + std::to_string(no), parent);
    // Each page swallows the taps below it, so only the page's own buttons answer while it shows.
    UiFactory::Picture(UiFactory::Stretch("Backdrop", &o->transform()), "ui_solid",
                       UiLayout::Colour("common", "backdrop", {10, 8, 6, 150}));
    GameObject* window = UiFactory::Rect("Window", &o->transform(), {0.5f, 0.5f}, UiLayout::Vec(P, "size", {660, 860}),
                                         UiLayout::Vec(P, "position", {0, 40}));
    UiFactory::Picture(window, UiLayout::Number(P, "dark", 0) > 0 ? "ui_panel" : "ui_dialog",
                       UiLayout::Colour("common", "windowFallback", {232, 214, 178, 255}));
    auto* w = &window->transform();

    const DatabaseOperator* data = DatabaseOperator::Current();
    // Without loaded tables, or without an entry for this id, the page is still built, with an
    // empty heading and body.
    auto texts = data ? data->LocalizeData.GetInfo(page.id) : std::nullopt;
    std::string heading = texts ? (*texts)[0] : std::string();
    std::string body = texts ? (*texts)[1] : std::string();

    // The heading, pictures and body hang from the window's top edge, so their default heights of
    // -60, -200 and -470 run down the page. The buttons hang from the bottom edge, and their
    // positive heights lift them into the window.
    GameObject* head = UiFactory::Rect("Heading", w, {0.5f, 1}, UiLayout::Vec(P, "headingSize", {600, 70}),
                                       UiLayout::Vec(P, "headingPosition", {0, -60}));
    UiFactory::Label("Text", &head->transform(), heading, font("headingFontSize", 38), ink);

    int count = 0;
    // Empty picture slots are left out of the count, so the row is centred on the pictures that
    // really appear.
    for (const std::string& id : page.pictures) count += id.empty() ? 0 : 1;
    const Vector2 pictureSize = UiLayout::Vec(P, "pictureSize", {128, 128});
    const Vector2 pictureAt = UiLayout::Vec(P, "picturePosition", {0, -200});
    const float spacing = UiLayout::Number(P, "pictureSpacing", 160);
    int shown = 0;
    for (const std::string& id : page.pictures) {
        if (id.empty()) continue;
        // Half the row's width is taken off each place. With the default spacing of 160, three
        // pictures stand at -160, 0 and 160 from the centre, and two at -80 and 80.
        float x = pictureAt.x + (static_cast<float>(shown) - static_cast<float>(count - 1) / 2) * spacing;
        GameObject* picture = UiFactory::Rect("Picture" + std::to_string(shown), w, {0.5f, 1}, pictureSize, {x, pictureAt.y});
        UiFactory::Picture(picture, id)->raycastTarget = false;
        ++shown;
    }

    GameObject* text = UiFactory::Rect("Body", w, {0.5f, 1}, UiLayout::Vec(P, "bodySize", {580, 330}),
                                       UiLayout::Vec(P, "bodyPosition", {0, -470}));
    UiFactory::Label("Text", &text->transform(), body, font("bodyFontSize", 28), ink, engine::TextAnchor::UpperLeft);

    const Vector2 buttonSize = UiLayout::Vec(P, "buttonSize", {240, 84});
    // The first page asks a question, so it gets Yes and No and returns before the page counter
    // and the Next button are made. TutorialBot relies on the button names used here and below.
    if (no == 0) {
        UiFactory::TextButton("YesButton", w, "Yes", "ui_button", {0.5f, 0}, buttonSize,
                              UiLayout::Vec(P, "yesPosition", {-135, 70}), [c] { c->ButtonYes(); });
        UiFactory::TextButton("NoButton", w, "No", "ui_button_blue", {0.5f, 0}, buttonSize,
                              UiLayout::Vec(P, "noPosition", {135, 70}), [c] { c->ButtonNo(); });
        return o;
    }
    // Page 0 shows no counter but still counts as a place in its chapter, so page 1 reads 2 / 4.
    auto [place, length] = PlaceInChapter(pages, no);
    GameObject* counter = UiFactory::Rect("PageNo", w, {1, 0}, UiLayout::Vec(P, "pageSize", {200, 40}),
                                          UiLayout::Vec(P, "pagePosition", {-120, 150}));
    UiFactory::Label("Text", &counter->transform(), std::to_string(place) + " / " + std::to_string(length),
                     font("pageFontSize", 24), ink, engine::TextAnchor::MiddleRight);
    // The chapter's last page closes; the others lead on.
    UiFactory::TextButton("NextButton", w, place == length ? "Close" : "Next", "ui_button", {0.5f, 0}, buttonSize,
                          UiLayout::Vec(P, "nextPosition", {0, 70}), [c] { c->ButtonNext(); });
    return o;
}

// The page on screen, or null.
GameObject* ShownPage() {
    GameObject* root = GameObject::Find(TUTORIAL_PANEL);
    auto* c = root && root->activeInHierarchy() ? root->GetComponent<CanvasTutorial>() : nullptr;
    if (!c) return nullptr;
    // Dividers are null in this list, so each slot is tested before use. The first active page
    // wins.
    for (GameObject* page : c->TutorialObjects)
        if (page && page->activeInHierarchy()) return page;
    return nullptr;
}

// Autoplay reads every chapter, so the pages are exercised the way a new player meets them.
bool TutorialBot() {
    GameObject* page = ShownPage();
    if (!page) return false;
    // A page has either a YesButton or a NextButton, so the order decides nothing on the pages
    // built here; on the question page the bot answers Yes. The paths start at the page and must
    // follow the object names given in BuildPage.
    for (const char* button : {"Window/YesButton", "Window/NextButton"})
        if (auto* t = page->transform().Find(button)) return PanelBots::Tap(&t->gameObject());
    return false;
}

}  // namespace

GameObject* CreateTutorialPanel(engine::Transform* parent) {
    GameObject* root = nullptr;
    if (parent) {
        root = UiFactory::Stretch(TUTORIAL_PANEL, parent);
    } else {
        // Without a parent the panel needs a canvas of its own. Its default sorting order of 70 is
        // higher than the 50 that DialogShell falls back to.
        root = GameObject::Create(TUTORIAL_PANEL);
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>()->sortingOrder = static_cast<int>(UiLayout::Number(P, "sortingOrder", 70));
    }
    auto* c = root->AddComponent<CanvasTutorial>();
    const auto& pages = TutorialPages();
    for (int no = 0; no < static_cast<int>(pages.size()); ++no) {
        if (pages[static_cast<size_t>(no)].IsDivider()) {
            // The empty slot keeps the later pages at their own numbers; skipping it would move
            // every page after the divider down by one.
            c->TutorialObjects.push_back(nullptr);
            continue;
        }
        GameObject* page = BuildPage(c, &root->transform(), no);
        // Hidden at once, because every page fills the whole panel and brings its own backdrop.
        page->SetActive(false);
        c->TutorialObjects.push_back(page);
    }
    return root;
}

void RegisterTutorialPrefab() {
    PrefabData::RegisterTemplate(TUTORIAL_PANEL, [](engine::Transform* parent) { return CreateTutorialPanel(parent); });
    // The bot is registered under the panel's name, the same one ShownPage looks the panel up by.
    PanelBots::Register(TUTORIAL_PANEL, TutorialBot);
}

}  // namespace game
