/*
 * Makes the basic pieces that panels are put together from: placed or stretched objects, pictures,
 * labels, buttons and an animated dialog frame. The larger makers call the smaller ones, so a text
 * button is an icon button with a label, and an icon button is a rectangle with a picture. Sprites
 * come from the current atlas, words from the loaded tables, and shared colours, sizes and times
 * from the "common" layout values.
 */
#include "game/ui/UiFactory.h"

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DatabaseOperator.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {
// The set keeps each message already logged, so a sprite missing from many objects is reported a
// single time.
void WarnOnce(const std::string& what) {
    static std::set<std::string> warned;
    if (warned.insert(what).second) engine::Debug::LogWarning(what);
}
}  // namespace

// Returns null when there is no atlas or the id is not in it, so callers must cope with a missing
// sprite.
std::shared_ptr<engine::Sprite> UiFactory::GetSprite(const std::string& id) {
    auto* atlas = engine::SpriteAtlas::Current();
    auto sprite = atlas ? atlas->Get(id) : nullptr;
    if (!sprite) WarnOnce("UI sprite missing from the art index: " + id);
    return sprite;
}

// Loaded tables that lack the key give an empty string without a warning; a warning comes only
// when the tables themselves are missing.
std::string UiFactory::UiText(std::string_view key) {
    const auto* data = DatabaseOperator::Current();
    if (!data) {
        WarnOnce("UI text asked before the tables are loaded: " + std::string(key));
        return {};
    }
    return data->LocalizeData.GetUILocalize(key).value_or(std::string());
}

GameObject* UiFactory::Rect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 size,
                            Vector2 position) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->SetAnchor(anchor, size, position);
    return o;
}

GameObject* UiFactory::Stretch(const std::string& name, engine::Transform* parent, float inset) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch(inset, inset, inset, inset);
    return o;
}

engine::Image* UiFactory::Picture(GameObject* object, const std::string& spriteId, SDL_Color tint) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = GetSprite(spriteId);
    // The tint counts only for plain fills: when "ui_solid" was asked for, or when it stands in
    // for a missing sprite. A sprite that is found keeps the image's own colour, so a tint passed
    // with it has no effect. The id check also avoids looking up "ui_solid" a second time when it
    // is the missing one.
    if (!image->sprite && spriteId != "ui_solid") {
        image->sprite = GetSprite("ui_solid");
        image->color = tint;
    } else if (spriteId == "ui_solid") {
        image->color = tint;
    }
    // Slicing keeps the corners of a bordered sprite at their size while the middle stretches.
    if (image->sprite && image->sprite->HasBorder()) image->type = engine::Image::Type::Sliced;
    return image;
}

engine::Text* UiFactory::Label(const std::string& name, engine::Transform* parent, const std::string& text,
                               int fontSize, SDL_Color colour, engine::TextAnchor alignment) {
    // The label fills its parent, so the parent's rectangle sets the space for the text and the
    // alignment works within it.
    GameObject* o = Stretch(name, parent);
    auto* t = o->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->color = colour;
    t->SetAlignment(alignment);
    return t;
}

engine::Button* UiFactory::TextButton(const std::string& name, engine::Transform* parent,
                                      std::string_view key, const std::string& spriteId, Vector2 anchor,
                                      Vector2 size, Vector2 position, std::function<void()> onClick) {
    engine::Button* button = IconButton(name, parent, spriteId, anchor, size, position, std::move(onClick));
    SDL_Color ink = UiLayout::Colour("common", "buttonText", {255, 248, 232, 255});
    Label("Text", &button->gameObject().transform(), UiText(key),
          static_cast<int>(UiLayout::Number("common", "buttonFontSize", 30)), ink);
    return button;
}

engine::Button* UiFactory::IconButton(const std::string& name, engine::Transform* parent,
                                      const std::string& spriteId, Vector2 anchor, Vector2 size,
                                      Vector2 position, std::function<void()> onClick) {
    GameObject* o = Rect(name, parent, anchor, size, position);
    auto* image = Picture(o, spriteId, UiLayout::Colour("common", "buttonFallback", {200, 120, 40, 255}));
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // An empty callback adds no listener, so a caller can leave it out and attach its own to the
    // returned button.
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

UiFactory::Shell UiFactory::DialogShell(const std::string& name, engine::Transform* parent, Vector2 size,
                                        std::string_view layoutPanel) {
    Shell shell;
    if (parent) {
        shell.root = Stretch(name, parent);
    } else {
        shell.root = GameObject::Create(name);
        shell.root->AddComponent<engine::RectTransform>();
        shell.root->AddComponent<engine::Canvas>()->sortingOrder =
            static_cast<int>(UiLayout::Number("common", "dialogSortingOrder", 50));
    }
    // Switched off before the other components and children are added, and still off on return, so
    // the caller receives a hidden dialog.
    shell.root->SetActive(false);
    // The group gives the whole panel one alpha, which the tracks with an empty path fade.
    shell.root->AddComponent<engine::CanvasGroup>();

    GameObject* backdrop = Stretch("Backdrop", &shell.root->transform());
    Picture(backdrop, "ui_solid", UiLayout::Colour("common", "backdrop", {10, 8, 6, 150}));

    shell.window = Rect("Window", &shell.root->transform(), {0.5f, 0.5f}, size,
                        UiLayout::Vec(layoutPanel, "position", {0, 0}));
    Picture(shell.window, UiLayout::Number(layoutPanel, "dark", 0) > 0 ? "ui_panel" : "ui_dialog",
            UiLayout::Colour("common", "windowFallback", {232, 214, 178, 255}));

    // The window grows in while the whole panel fades in; the reverse on hiding.
    float openTime = UiLayout::Number("common", "openSeconds", 0.2f);
    float closeTime = UiLayout::Number("common", "closeSeconds", 0.15f);
    float small = UiLayout::Number("common", "closedScale", 0.85f);
    using engine::AnimTrack;
    auto* animator = shell.root->AddComponent<engine::Animator>();
    // Unscaled time lets the dialog open and close even while game time is stopped.
    animator->useUnscaledTime = true;
    // An empty track path means the root itself, and "Window" is the child made above, so renaming
    // that child would break the scale track. With the default values, hiding takes 0.15 seconds
    // and shrinks the window from full size to 0.85, while showing takes 0.2 seconds and grows it
    // back.
    animator->AddState(
        {"Hidden",
         closeTime,
         false,
         {{"", AnimTrack::Property::Alpha, {{0, {1}}, {closeTime, {0}}}},
          {"Window", AnimTrack::Property::Scale, {{0, {1, 1, 1}}, {closeTime, {small, small, 1}}}}}});
    animator->AddState(
        {"Shown",
         openTime,
         false,
         {{"", AnimTrack::Property::Alpha, {{0, {0}}, {openTime, {1}}}},
          {"Window", AnimTrack::Property::Scale, {{0, {small, small, 1}}, {openTime, {1, 1, 1}}}}}});
    animator->SetDefaultState("Hidden");
    // The IsOpen flag alone drives both directions: true leads from Hidden to Shown, and false
    // leads back. The state names must match those added above.
    animator->AddTransition({"Hidden", "Shown", {{"IsOpen", true}}, false});
    animator->AddTransition({"Shown", "Hidden", {{"IsOpen", false}}, false});

    // The dialog is given the animator and the panel only once the states and transitions are
    // complete. The panel it receives is the root, so it covers the backdrop as well as the
    // window.
    shell.dialog = shell.root->AddComponent<AnimatedDialog>();
    shell.dialog->_animator = animator;
    shell.dialog->_panel = shell.root;
    return shell;
}

}  // namespace game
