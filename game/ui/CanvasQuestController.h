#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/ui/EventPanels.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AnimatedDialog;
class QuestParams;
class ResultQuest;

/// The quest panel: the quest's picture and text and two paid choices with their success rates;
/// a choice is paid, rolled and its outcome applied, then the outcome text and a close button show.
class CanvasQuestController : public engine::Component, public IQuestPanel {
  public:
    engine::Image* QuestImage = nullptr;
    engine::Text* InfoText = nullptr;
    engine::GameObject* ButtonsObject = nullptr;
    std::array<engine::GameObject*, 2> ButtonObjects{};
    std::array<engine::Text*, 2> ButtonTexts{};
    std::array<engine::Text*, 2> GoldTexts{};
    std::array<engine::Text*, 2> RateTexts{};
    engine::GameObject* CloseObject = nullptr;
    engine::Text* CloseText = nullptr;
    /// Where a choice's success or failure effect appears.
    engine::GameObject* EffectObject = nullptr;
    AnimatedDialog* _animatedDialog = nullptr;

    void SetQuest(const std::string& questID, IDirector* director, std::function<void()> closeAction) override;
    /// The player takes choice `no` (0 = A, 1 = B).
    void Button(int no);
    void ButtonClose();

    const QuestParams* Quest() const { return _questParams; }
    /// True once a choice has been taken (the quest is used up).
    bool IsDecided() const { return _isDecided; }

  private:
    void ShowEffect(const std::string& prefabId);
    void PlayClip(const std::string& soundId);
    void Finish(const ResultQuest& result, const std::string& text);

    IDirector* _director = nullptr;
    const QuestParams* _questParams = nullptr;
    std::function<void()> _closeAction;
    bool _isDecided = false;
    bool _isClosed = false;
};

}  // namespace game
