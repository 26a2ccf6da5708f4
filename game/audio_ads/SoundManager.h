#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/EffectSource.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/Component.h"
#include "game/audio_ads/BGMParams.h"
#include "game/audio_ads/SEParams.h"

namespace engine {
class GameObject;
}

namespace game {

/// The one scene-independent player of music and effects: picks clips by code, keeps and applies
/// the two volume settings and stores them in the preference store when asked.
class SoundManager : public engine::Component {
  public:
    static constexpr float BGM_VOLUME_RATE = 0.5f;
    static constexpr float SE_VOLUME_RATE = 1.0f;
    static constexpr const char* BGM_VOLUME_KEY = "BGMVOLUME";
    static constexpr const char* SE_VOLUME_KEY = "SEVOLUME";

    /// The single live manager, or nullptr.
    static SoundManager* Instance() { return _instance; }

    /// Builds the manager's object with its two sources and fills the tables from
    /// `audioDir/se_<Code>.wav`, `bgm_<Code>.wav` and the three button clips.
    static SoundManager* Create(const std::string& audioDir);

    /// Fills both code tables and the button clips from a folder of clips named by code; every file
    /// that is missing or unreadable is logged as a warning and left out. Returns how many loaded.
    int LoadClips(const std::string& audioDir);

    /// The stored music volume (1 when absent), not the unsaved current value.
    float BGMVolume() const;
    /// Sets the current music volume (clamped to 0..1) and the music source; stores nothing.
    void BGMVolume(float value);
    /// The stored effect volume (1 when absent), not the unsaved current value.
    float SEVolume() const;
    /// Sets the current effect volume (clamped to 0..1) and the effect source; stores nothing.
    void SEVolume(float value);
    /// The unsaved current settings.
    float CurrentBGMVolume() const { return bgmVolume; }
    float CurrentSEVolume() const { return seVolume; }
    /// Stores both current volumes in the preference store.
    void SaveVolume();

    /// Plays the music of `code`; the same music already playing goes on untouched, an unknown code
    /// leaves the current music playing.
    void PlayBGM(BGMCode code);
    void StopBGM();
    /// Pauses the music; with `wait` above 0 it resumes after that many seconds whatever happened.
    void PauseBGM(float wait);
    void UnPauseBGM();
    /// Plays the effect of `code` once on top of the others; an unknown code plays nothing.
    void PlaySE(SECode code);
    /// Plays a clip once on the effect source.
    void PlaySE(const std::shared_ptr<engine::AudioClip>& clip);
    /// Silences every effect that is playing.
    void StopSE();
    void PlayTouchSE();
    void PlayCancelSE();
    void PlayErrorSE();

    std::shared_ptr<engine::AudioClip> TouchClip, CancelClip, ErrorClip;
    engine::MusicSource* BGMSource = nullptr;
    engine::EffectSource* SESource = nullptr;
    std::vector<BGMParams> BGMParamsList;
    std::vector<SEParams> SEParamsList;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine ResumeLater(float wait);

    static inline SoundManager* _instance = nullptr;
    bool _isDuplicate = false;
    float bgmVolume = 1.0f;
    float seVolume = 1.0f;
};

/// The sound manager when one lives; button code calls through this so a panel also works in a
/// scene without sound.
inline SoundManager* Sound() {
    return SoundManager::Instance();
}

}  // namespace game
