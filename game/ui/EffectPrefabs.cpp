/*
 * Assembles effect objects in code: a floating number from a root with controller and body plus a
 * child carrying the text, and press help from a controller driven by a pointer listener on the
 * same object.
 */
#include "game/ui/EffectPrefabs.h"

#include "engine/anim/Rigidbody2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/WorldText.h"
#include "engine/ui/PointerListener.h"
#include "game/ui/ButtonInfoController.h"
#include "game/ui/UiLayout.h"

namespace game {

EffectController* CreateFloatingNumber(engine::Vector3 position, int value, SDL_Color colour,
                                       EffectAction action) {
    const char* P = "effects";
    engine::GameObject* root = engine::GameObject::Create("FloatingNumber");
    root->transform().localPosition = position;
    // The text sits on a child so that the controller can deactivate it when textTimer ends while
    // the root goes on counting down to its removal.
    engine::GameObject* number = engine::GameObject::Create("Number", &root->transform());
    auto* text = number->AddComponent<engine::WorldText>();
    text->fontSize = static_cast<int>(UiLayout::Number(P, "numberFontSize", 56));
    text->characterSize = UiLayout::Number(P, "numberCharacterSize", 0.01f);
    auto* effect = root->AddComponent<EffectController>();
    effect->EffectText = text;
    effect->Rig = root->AddComponent<engine::Rigidbody2D>();
    effect->effectTime = UiLayout::Number(P, "numberSeconds", 1.0f);
    effect->textTimer = UiLayout::Number(P, "numberTextSeconds", 0.8f);
    // EffectController::Start reads the body, the text timer and the action, so they must be set
    // before it runs.
    effect->_effectAction = action;
    effect->SetText(value, colour);
    return effect;
}

ButtonInfoController* AddButtonInfo(engine::GameObject* object, const std::string& id,
                                    engine::Vector2 windowPosition) {
    auto* info = object->AddComponent<ButtonInfoController>();
    info->ButtonID = id;
    info->WindowPosition = windowPosition;
    // An existing listener is reused, but its onDown and onUp are replaced, so handlers set there
    // earlier no longer run.
    auto* listener = object->GetComponent<engine::PointerListener>();
    if (!listener) listener = object->AddComponent<engine::PointerListener>();
    listener->onDown = [info] { info->ButtonDown(); };
    listener->onUp = [info] { info->ButtonUp(); };
    return info;
}

}  // namespace game
