/*
 * Plays the game's music and effects from two code-to-clip tables and applies the volume settings
 * to the two sources. Create adds the component, whose Awake claims the single instance and finds
 * or adds the sources; LoadClips then fills the tables, and Start applies the stored volumes. Play
 * calls look up a code and hand its clip to a source, doing nothing when the row or the source is
 * missing. Volume changes stay in memory until SaveVolume writes them.
 */
#include "game/audio_ads/SoundManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/io/Prefs.h"

namespace game {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// A failed load is logged with its path and reason and comes back as null, so one bad file does
// not stop the others.
std::shared_ptr<engine::AudioClip> LoadOne(const std::string& path) {
    std::string error;
    auto clip = engine::AudioClip::Load(path, &error);
    if (!clip) engine::Debug::LogWarning("Sound clip not loaded: " + path + " (" + error + ")");
    return clip;
}
}  // namespace

SoundManager* SoundManager::Create(const std::string& audioDir) {
    auto* object = engine::GameObject::Create("SoundManager");
    auto* manager = object->AddComponent<SoundManager>();
    // Awake marks a second manager as a duplicate; the caller then gets the first one, its tables
    // unchanged and audioDir unused.
    if (manager->_isDuplicate) return _instance;
    manager->LoadClips(audioDir);
    return manager;
}

int SoundManager::LoadClips(const std::string& audioDir) {
    // Clearing first makes a repeated call replace the rows instead of doubling them.
    BGMParamsList.clear();
    SEParamsList.clear();
    int loaded = 0;
    for (const auto& c : CodeNames<BGMCode>()) {
        if (auto clip = LoadOne(audioDir + "/bgm_" + std::string(c.Name) + ".wav")) {
            BGMParamsList.push_back({c.Value, clip});
            ++loaded;
        }
    }
    for (const auto& c : CodeNames<SECode>()) {
        if (auto clip = LoadOne(audioDir + "/se_" + std::string(c.Name) + ".wav")) {
            SEParamsList.push_back({c.Value, clip});
            ++loaded;
        }
    }
    TouchClip = LoadOne(audioDir + "/se_Touch.wav");
    CancelClip = LoadOne(audioDir + "/se_Cancel.wav");
    ErrorClip = LoadOne(audioDir + "/se_Error.wav");
    loaded += (TouchClip ? 1 : 0) + (CancelClip ? 1 : 0) + (ErrorClip ? 1 : 0);
    return loaded;
}

void SoundManager::Awake() {
    if (_instance && _instance != this) {
        _isDuplicate = true;
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    BGMSource = gameObject().GetComponent<engine::MusicSource>();
    if (!BGMSource) BGMSource = gameObject().AddComponent<engine::MusicSource>();
    SESource = gameObject().GetComponent<engine::EffectSource>();
    if (!SESource) SESource = gameObject().AddComponent<engine::EffectSource>();
}

void SoundManager::Start() {
    if (_isDuplicate) return;
    // The getter reads the stored setting and the setter puts it into the field and the source.
    BGMVolume(BGMVolume());
    SEVolume(SEVolume());
}

void SoundManager::OnDestroy() {
    if (!_isDuplicate && _instance == this) _instance = nullptr;
}

float SoundManager::BGMVolume() const {
    return engine::Prefs::GetFloat(BGM_VOLUME_KEY, 1.0f);
}

void SoundManager::BGMVolume(float value) {
    // With the rate of 0.5, a value of 0.8 reaches the source as 0.4; 1.5 is first clamped to 1
    // and gives 0.5.
    bgmVolume = Clamp01(value);
    if (BGMSource) BGMSource->SetVolume(bgmVolume * BGM_VOLUME_RATE);
}

float SoundManager::SEVolume() const {
    return engine::Prefs::GetFloat(SE_VOLUME_KEY, 1.0f);
}

void SoundManager::SEVolume(float value) {
    seVolume = Clamp01(value);
    if (SESource) SESource->SetVolume(seVolume * SE_VOLUME_RATE);
}

void SoundManager::SaveVolume() {
    // The settings are stored unscaled, because the setter applies the rate again when Start reads
    // them back.
    engine::Prefs::SetFloat(BGM_VOLUME_KEY, bgmVolume);
    engine::Prefs::SetFloat(SE_VOLUME_KEY, seVolume);
}

void SoundManager::PlayBGM(BGMCode code) {
    if (!BGMSource) return;
    auto row = std::find_if(BGMParamsList.begin(), BGMParamsList.end(),
                            [code](const BGMParams& p) { return p.Code == code; });
    if (row == BGMParamsList.end() || !row->Clip) return;
    // Clips are compared by pointer, so two codes sharing one clip count as the same music and do
    // not restart it.
    if (BGMSource->clip() != row->Clip) {
        // Play swaps the clip and starts it; a paused old track must not keep its pause.
        BGMSource->Play(row->Clip, BGMSource->loop());
        return;
    }
    if (!BGMSource->isPlaying()) {
        if (BGMSource->isPaused())
            BGMSource->Resume();
        else
            BGMSource->Play(row->Clip, BGMSource->loop());
    }
}

void SoundManager::StopBGM() {
    if (BGMSource) BGMSource->Stop();
}

void SoundManager::PauseBGM(float wait) {
    if (!BGMSource) return;
    BGMSource->Pause();
    // A wait of 0 or less starts no timer, so this call leaves the music paused until another one
    // resumes it.
    if (wait > 0) StartRoutine(ResumeLater(wait));
}

engine::Routine SoundManager::ResumeLater(float wait) {
    co_await engine::WaitSeconds(wait);
    if (BGMSource) BGMSource->Resume();
}

void SoundManager::UnPauseBGM() {
    if (BGMSource) BGMSource->Resume();
}

void SoundManager::PlaySE(SECode code) {
    auto row = std::find_if(SEParamsList.begin(), SEParamsList.end(),
                            [code](const SEParams& p) { return p.Code == code; });
    // A row with a null clip is caught by the overload below.
    if (row != SEParamsList.end()) PlaySE(row->Clip);
}

void SoundManager::PlaySE(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SESource && clip) SESource->PlayOneShot(clip);
}

void SoundManager::StopSE() {
    if (SESource) SESource->StopAll();
}

void SoundManager::PlayTouchSE() {
    PlaySE(TouchClip);
}
void SoundManager::PlayCancelSE() {
    PlaySE(CancelClip);
}
void SoundManager::PlayErrorSE() {
    PlaySE(ErrorClip);
}

}  // namespace game
