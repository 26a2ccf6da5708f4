#pragma once
#include <deque>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "game/records/SkillRecord.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

/// Gained cards and items flying into the deck and the bag, one at a time, at most one every 0.2 s,
/// cards before items. One per scene.
class InventoryEffectController : public engine::Component {
  public:
    static constexpr float INTERVAL = 0.2f;

    /// The scene's controller, or nullptr.
    static InventoryEffectController* Instance() { return _instance; }

    engine::Transform* DeckTransform = nullptr;
    engine::Transform* BagTransform = nullptr;
    /// Makes a card view of the skill for the hero under the deck and starts its fly-in; set by the
    /// layer that owns card views. Without it cards are only counted off the queue.
    std::function<engine::GameObject*(engine::Transform* deck, const SkillRecordPtr& record)> CardPrefab;

    void ShowInDeck(SkillRecordPtr skillRecord);
    void ShowInBag(std::shared_ptr<engine::Sprite> sprite);
    size_t Pending() const { return skillRecords.size() + items.size(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static inline InventoryEffectController* _instance = nullptr;
    std::deque<SkillRecordPtr> skillRecords;
    std::deque<std::shared_ptr<engine::Sprite>> items;
    float count = 0;
};

}  // namespace game
