/*
 * Passes the battle's status calls on to the bound panel and does nothing when there is none.
 */
#include "game/battle/UnitStatusView.h"

#include "engine/core/GameObject.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/UIShake.h"

namespace game {

void UnitStatusView::SetStatus(UnitRecord* unit) {
    if (Panel) Panel->SetStatus(unit);
}

void UnitStatusView::ShowStatus() {
    if (Panel) Panel->ShowStatus();
}

void UnitStatusView::HideStatus() {
    if (Panel) Panel->gameObject().SetActive(false);
}

void UnitStatusView::UpdateStatus() {
    if (Panel) Panel->UpdateStatus();
}

void UnitStatusView::Shake() {
    if (!Panel) return;
    if (auto* shake = Panel->gameObject().GetComponent<UIShake>()) shake->Damage();
}

// Without a panel the view's own object stands in, so callers always get a usable object.
engine::GameObject* UnitStatusView::PanelObject() {
    return Panel ? &Panel->gameObject() : &gameObject();
}

}  // namespace game
