/*
 * Shows the help window by polling: each frame the view copies visibility, position and texts from
 * the InfoManager into the widgets. CreateInfoManagerObject builds both on one root object with a
 * high sorting order and connects them.
 */
#include "game/scenes/InfoWindowView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/InfoManager.h"
#include "game/ui/UiFactory.h"

namespace game {

using namespace engine;

void InfoWindowView::Update() {
    // Nothing is copied until the creator has set both pointers.
    if (!manager || !SubinfoObject) return;
    bool shown = manager->IsShown();
    if (SubinfoObject->activeSelf() != shown) SubinfoObject->SetActive(shown);
    if (!shown) return;
    if (WindowTransform) WindowTransform->SetAnchoredPosition(manager->Position());
    // The texts are set only when they differ, so an unchanged window costs no SetText call each
    // frame.
    if (CaptionMainText && CaptionMainText->text() != manager->Caption())
        CaptionMainText->SetText(manager->Caption());
    if (InfoMainText && InfoMainText->text() != manager->Info()) InfoMainText->SetText(manager->Info());
}

GameObject* CreateInfoManagerObject(Transform* parent) {
    // Above every scene's canvas: help and error reports cover whatever is open.
    GameObject* root = GameObject::Create("InfoManager", parent);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 900;
    auto* manager = root->AddComponent<InfoManager>();
    // In that case root is the destroyed object, and it is returned without a window or a view.
    if (manager->gameObject().IsDestroyed()) return root;  // a second manager removes itself

    GameObject* window = UiFactory::Rect("SubinfoObject", &root->transform(), {0.5f, 0.5f}, {600, 300});
    // The window only informs; touches go through to what lies below.
    window->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    UiFactory::Picture(window, "ui_dialog");
    GameObject* caption = UiFactory::Rect("Caption", &window->transform(), {0.5f, 1}, {540, 56}, {0, -48});
    Text* captionText =
        UiFactory::Label("Text", &caption->transform(), "", 30, {86, 52, 30, 255}, TextAnchor::MiddleLeft);
    Text* bodyText =
        UiFactory::Label("Info", &window->transform(), "", 24, {60, 44, 36, 255}, TextAnchor::UpperLeft);
    bodyText->gameObject().GetComponent<RectTransform>()->Stretch(30, 24, 30, 86);

    // The view sits on root, not on the window: it has to keep updating while the window is
    // inactive, or it could never show it again.
    auto* view = root->AddComponent<InfoWindowView>();
    view->manager = manager;
    view->SubinfoObject = window;
    view->WindowTransform = window->GetComponent<RectTransform>();
    view->CaptionMainText = captionText;
    view->InfoMainText = bodyText;
    window->SetActive(false);
    return root;
}

}  // namespace game
