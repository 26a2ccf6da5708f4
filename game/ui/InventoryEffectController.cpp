/*
 * Plays queued gains one by one: ShowInDeck and ShowInBag only add to their queues, and Update
 * takes at most one entry per frame once the shared countdown has reached zero. Items wait until
 * the card queue is empty.
 */
#include "game/ui/InventoryEffectController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/IconController.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

void InventoryEffectController::Awake() {
    _instance = this;
}

// The check keeps a newer controller registered if it woke before this one was destroyed.
void InventoryEffectController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void InventoryEffectController::ShowInDeck(SkillRecordPtr skillRecord) {
    if (skillRecord) skillRecords.push_back(std::move(skillRecord));
}

void InventoryEffectController::ShowInBag(std::shared_ptr<engine::Sprite> sprite) {
    items.push_back(std::move(sprite));
}

void InventoryEffectController::Update() {
    if (count <= 0 && !skillRecords.empty()) {
        SkillRecordPtr record = skillRecords.front();
        skillRecords.pop_front();
        if (CardPrefab) CardPrefab(DeckTransform, record);
        count = INTERVAL;
    } else if (count <= 0 && !items.empty()) {
        auto sprite = items.front();
        items.pop_front();
        // Without a bag the item is still taken off the queue and still costs one interval.
        if (BagTransform) {
            engine::GameObject* o = UiFactory::Rect("ItemIn", BagTransform, {0.5f, 0.5f},
                                                    UiLayout::Vec("effects", "itemSize", {96, 96}));
            auto* icon = o->AddComponent<IconController>();
            icon->IconImage = o->AddComponent<engine::Image>();
            icon->IconImage->raycastTarget = false;
            icon->IconTransform = o->GetComponent<engine::RectTransform>();
            icon->SetIcon(sprite);
            icon->Effect = true;
        }
        count = INTERVAL;
    }
    // Runs in the starting frame too, so a 0.05 s frame leaves 0.15 of the 0.2. A long frame stops
    // at zero and never starts several entries at once.
    if (count > 0) count = std::clamp(count - engine::Time::deltaTime(), 0.0f, INTERVAL);
}

}  // namespace game
