#pragma once
#include <string>
#include <vector>

#include "game/records/SkillRecord.h"
#include "game/ui/CardPrefabs.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UnitRecord;

/// The information window of a card for a user (name, category, costs and description); the caller
/// destroys it.
engine::GameObject* CreateCardInfo(engine::Transform* parent, const SkillRecordPtr& card, UnitRecord* user);
/// A window listing the cards of a pile; a tap anywhere closes it.
engine::GameObject* CreateDeckList(engine::Transform* parent, const std::vector<SkillRecordPtr>& cards,
                                   UnitRecord* user);

}  // namespace game
