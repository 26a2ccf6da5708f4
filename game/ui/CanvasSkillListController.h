#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/data/GameCodes.h"
#include "game/records/SkillRecord.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AnimatedDialog;
class UnitRecord;

/// The skill list: a grid of the hero's cards (the deck, or one battle pile) in the save's sort
/// order, drawn as the shared card views; the sort button cycles the order and a tapped card opens
/// its information.
class CanvasSkillListController : public engine::Component {
  public:
    /// Opens the information panel of a card (mode, card, hero, step that rebuilds the list) when a
    /// scene wants its own; without it the list opens the skill information template.
    using InfoOpener = std::function<void(SkillInfoMode mode, const SkillRecordPtr& record, UnitRecord* hero,
                                          std::function<void()> updateList)>;
    static inline InfoOpener OpenInfo;

    engine::Text* ListCaptionText = nullptr;
    engine::Transform* GridLayoutGroup = nullptr;
    /// The tabs of the draw pile, the discard pile and the consumed pile, in that order; shown only
    /// while the list shows a battle pile.
    std::vector<engine::GameObject*> BattleTabButtons;
    /// The scrolling view of the grid and where it sits without and with the tabs above it.
    struct ViewPlace {
        engine::Vector2 size;
        engine::Vector2 position;
    };
    engine::RectTransform* ListView = nullptr;
    ViewPlace PlainView{};
    ViewPlace TabView{};
    engine::Text* sortText = nullptr;
    AnimatedDialog* _animatedDialog = nullptr;

    /// The hero's deck and dungeon cards, for `mode`; `action` runs after every rebuild.
    void ShowDeckOriginal(SkillInfoMode mode, std::function<void()> action);
    void ShowDeckOriginalInDungeon();
    /// The battle piles: draw pile, discard pile, consumed pile.
    void ShowDeck();
    void ShowDiscard();
    void ShowConsumption();
    /// Sets the mode the battle piles keep.
    void Init(SkillInfoMode mode) { _mode = mode; }
    /// Next sort order, saved in the run's record, and a rebuild.
    void ButtonSort();
    void ButtonClose();
    /// The cards in the order shown.
    const std::vector<SkillRecordPtr>& ShownRecords() const { return _shown; }
    SkillInfoMode Mode() const { return _mode; }

  private:
    /// `tab` is the battle pile's tab to mark, or -1 for the deck (no tabs).
    void Show(const std::string& captionKey, std::vector<SkillRecordPtr> records, int tab);
    void ShowTabs(int tab);
    void UpdateList();
    engine::GameObject* MakeTile(int index, UnitRecord* hero, const SkillRecordPtr& record);
    void TapCard(const SkillRecordPtr& record);
    SkillInfoMode _mode = SkillInfoMode::Check;
    std::vector<SkillRecordPtr> SkillRecords;
    std::vector<SkillRecordPtr> _shown;
    std::function<void()> _action;
};

}  // namespace game
