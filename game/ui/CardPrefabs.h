#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class ButtonCardController;
class PrefabData;

/// The registered names of the card view templates when the catalogue gives none.
inline constexpr const char* CARD_TEMPLATE = "CardButton";
inline constexpr const char* INFO_CARD_TEMPLATE = "CardButtonInfo";

/// Builds one card view (frame, picture, costs, power, level and attribute marks) under `parent`;
/// presses on it reach the view's press handlers. The battle's hand, the card lists and the reward's
/// offer all use this one view.
ButtonCardController* BuildCardView(engine::Transform* parent);
/// A card view from the catalogue's hand card template, or built directly when none is registered.
ButtonCardController* CreateCardView(engine::Transform* parent);
/// A card view from the catalogue's list card template (automatic hiding off, so a press acts at
/// once), or built directly when none is registered.
ButtonCardController* CreateListCardView(engine::Transform* parent);
/// Registers both card templates under the names the catalogue gives.
void RegisterCardPrefabs(const PrefabData& prefabs);

}  // namespace game
