#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class AnimatedDialog;

/// The configuration panel: music and effect volumes, retire, back to title, developer buttons.
class CanvasConfigController : public engine::Component {
  public:
    /// Seconds between confirming the retirement and the result panel.
    static constexpr float RETIRE_WAIT = 1.0f;

    engine::GameObject* SaveButtonObject = nullptr;
    engine::GameObject* TitleButtonObject = nullptr;
    engine::GameObject* ClearButtonObject = nullptr;
    engine::GameObject* RetireButtonObject = nullptr;
    engine::GameObject* RetireCheckObject = nullptr;
    engine::GameObject* DebugObject = nullptr;
    engine::Slider* BGMVolumeSlider = nullptr;
    engine::Slider* SEVolumeSlider = nullptr;
    AnimatedDialog* _animatedDialog = nullptr;

    /// Called with the result panel's object after a retirement created it, so the result panel can be
    /// told it shows a retirement; set by the owner of the result panel.
    static inline std::function<void(engine::GameObject* resultPanel)> OnRetireResult;

    /// Shows the buttons the build and scene allow, fills the sliders and opens the dialog.
    void Setup(bool debugBuild, const std::string& sceneName);

    void ButtonSave();
    void ButtonClear();
    void ButtonTitle();
    void ButtonRetire();
    void ButtonYes();
    void ButtonNo();
    void ButtonClose();
    void ChangeBGMVolume(float value);
    void ChangeSEVolume(float value);
    void ShowLog();
    void ClearLog();
    void TestAdsButton1();
    void TestAdsButton2();
    void ResetTutorial();

  private:
    engine::Routine RetireLater();
    bool _retiring = false;
};

}  // namespace game
