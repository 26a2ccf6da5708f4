#pragma once
#include <string>
#include <vector>

#include "game/records/SkillRecord.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ButtonCardController;
class UnitRecord;

/// The registered name of the battle's card template (the catalogue names it).
inline constexpr const char* CARD_TEMPLATE = "CardButton";

/// Builds one card view (frame, picture, costs, power, level and attribute marks) under `parent`;
/// presses on it reach the view's press handlers.
ButtonCardController* BuildCardView(engine::Transform* parent);
/// A card view from the catalogue's card template, or built directly when none is registered.
ButtonCardController* CreateCardView(engine::Transform* parent);
/// The information window of a card for a user (name, category, costs and description); the caller
/// destroys it.
engine::GameObject* CreateCardInfo(engine::Transform* parent, const SkillRecordPtr& card, UnitRecord* user);
/// A window listing the cards of a pile; a tap anywhere closes it.
engine::GameObject* CreateDeckList(engine::Transform* parent, const std::vector<SkillRecordPtr>& cards,
                                   UnitRecord* user);

}  // namespace game
