#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/records/GameRules.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AnimatedDialog;
class GameManager;

/// Runs the title: loads or creates the save on start, offers the released difficulties and
/// resumes the chosen difficulty's run where it stood, or opens the preparation of a new one.
class TitleDirector : public engine::Component {
  public:
    static constexpr int DIFFICULTY_COUNT = GameRules::DIFFICULTY_COUNT;

    engine::Text* VersionText = nullptr;
    engine::GameObject* DebugObject = nullptr;
    engine::GameObject* DevelopObject = nullptr;
    engine::GameObject* TestAdObject = nullptr;
    engine::GameObject* StartObject = nullptr;
    engine::GameObject* StartEffect = nullptr;
    engine::GameObject* difficultyObject = nullptr;
    AnimatedDialog* animatedDifficulty = nullptr;
    std::array<engine::GameObject*, DIFFICULTY_COUNT> difficultyButtons{};
    /// The template of the cloud transfer panel.
    std::string CloudUIPrefab = "CloudPanel";
    /// The debug build's log viewer (shown while the game manager's log is switched on).
    engine::Text* LogView = nullptr;

    /// Start: load the save if needed, then start difficulty 0 or offer the released difficulties.
    void ButtonStart();
    /// Starts the chosen difficulty.
    void SelectDifficulty(int difficultyNo);
    void ButtonCloseDifficulty();
    /// Opens the cloud transfer panel over the save freshly read from the store.
    void ButtonCloud();
    /// The game's news page (one address for Japanese, one for every other language).
    void ButtonInfo();
    /// The studio's page.
    void ButtonLine();
    void ButtonPrivacyPolicy();
    /// Debug builds: shows or hides the captured log.
    void ButtonLog();

    bool IsStart() const { return isStart; }

    void Start() override;
    void Update() override;

  private:
    engine::Routine StartDifficulty(int difficultyNo);
    // After the save is in memory: difficulty 0 at once, or the released difficulties.
    void OfferDifficulties();
    // The store this session cannot write to, or found damaged: said once, on the first title.
    void ShowStoreNotice(GameManager& manager);
    bool isStart = false;
    bool _booting = false;
};

}  // namespace game
