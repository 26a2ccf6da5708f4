/*
 * Drives SoundManager against a silent audio backend, with tiny WAV files in a temporary folder
 * and settings held in memory. Make creates the manager from that folder and runs one frame; the
 * tests then call it and read the state of its two sources, one for music and one for effects.
 * Covered are the clip tables, volumes, switching and pausing music, and the rule that one manager
 * exists at a time. Stored settings have to be written before Make, since they are applied on the
 * first frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Prefs.h"
#include "game/audio_ads/SoundManager.h"
#include "tests/support/TempDir.h"

using namespace engine;
using game::BGMCode;
using game::SECode;
using game::SoundManager;

namespace {

namespace fs = std::filesystem;

// A valid, tiny 16-bit mono WAV; the silent backend only needs the header to be right.
void WriteWav(const fs::path& path) {
    // Eight samples of 2 bytes are 16 bytes of data. The RIFF size counts what follows its own
    // field, so it is 36 + 16 = 52 and the whole file is 60 bytes.
    const uint32_t samples = 8, dataBytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    // Values are written in the machine's own byte order, which matches the WAV format only on
    // little-endian machines.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    // The format block is 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes per
    // sample frame and bits per sample. The rate, frame size and bit depth must agree with each
    // other when one is changed.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
}

class SoundManagerTest : public ::testing::Test {
  protected:
    // The backend and the settings store must be in place before a manager is made. The tests of
    // default volumes rely on the store starting out empty.
    void SetUp() override {
        AudioSystem::Open(true);
        Prefs::UseMemoryBackend();
        dir = fs::path(temp.path());
        for (const char* name :
             {"bgm_Title", "bgm_Battle1", "se_UseCard", "se_Damage", "se_Touch", "se_Cancel"})
            WriteWav(dir / (std::string(name) + ".wav"));
        // A broken file must be refused with a warning, not loaded.
        std::ofstream(dir / "se_Error.wav") << "not a sound";
    }
    void TearDown() override {
        Prefs::UseMemoryBackend();
    }
    // Console output is off only while the folder is loaded, because the broken file causes an
    // expected warning there. Later messages remain visible. The single step is the frame on which
    // stored volumes reach the sources.
    SoundManager* Make() {
        Debug::SetConsoleEnabled(false);
        SoundManager* m = SoundManager::Create(dir.string());
        Debug::SetConsoleEnabled(true);
        world.Step(1);
        return m;
    }
    World world;
    TempDir temp;
    fs::path dir;
};

TEST_F(SoundManagerTest, TablesAreFilledByCodeNameAndBrokenFilesAreLeftOut) {
    SoundManager* m = Make();
    ASSERT_EQ(m->BGMParamsList.size(), 2u);
    EXPECT_EQ(m->BGMParamsList[0].Code, BGMCode::Title);
    EXPECT_EQ(m->BGMParamsList[1].Code, BGMCode::Battle1);
    // Four effect files load but only two become rows. Touch and Cancel have clips of their own
    // outside the table, and the broken Error file leaves its clip null.
    ASSERT_EQ(m->SEParamsList.size(), 2u);
    EXPECT_EQ(m->SEParamsList[0].Code, SECode::UseCard);
    EXPECT_EQ(m->SEParamsList[1].Code, SECode::Damage);
    EXPECT_NE(m->TouchClip, nullptr);
    EXPECT_NE(m->CancelClip, nullptr);
    EXPECT_EQ(m->ErrorClip, nullptr);
    m->PlayErrorSE();  // a missing clip plays nothing and does not crash
    EXPECT_EQ(m->SESource->playedSinceStop(), 0);
}

TEST_F(SoundManagerTest, WithoutStoredSettingsBothVolumesAreFullAndMusicPlaysAtHalf) {
    SoundManager* m = Make();
    EXPECT_FLOAT_EQ(m->BGMVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m->SEVolume(), 1.0f);
    // The music source plays at half of the player's setting, so a full setting of 1.0 arrives as
    // 0.5. Effects are passed on unscaled.
    EXPECT_FLOAT_EQ(m->BGMSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(m->SESource->volume(), 1.0f);
}

TEST_F(SoundManagerTest, StoredSettingsAreClampedAndAppliedOnTheFirstFrame) {
    Prefs::SetFloat("BGMVOLUME", 0.4f);
    Prefs::SetFloat("SEVOLUME", 3.0f);
    SoundManager* m = Make();
    // 0.4 * 0.5 = 0.2. The effect setting of 3.0 is clamped to 1.0 when it is read, not only when
    // it is written.
    EXPECT_FLOAT_EQ(m->BGMSource->volume(), 0.2f);
    EXPECT_FLOAT_EQ(m->CurrentSEVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m->SESource->volume(), 1.0f);
}

// Calling BGMVolume with a value changes the live volume, while calling it without one reads the
// stored setting. CurrentBGMVolume gives the live value. Writing 1.7 keeps 1.0 and the source gets
// 0.5; -0.2 becomes silence; 0.6 gives the source 0.3.
TEST_F(SoundManagerTest, WritesClampAndReachTheSourcesButStoreNothingUntilSaved) {
    SoundManager* m = Make();
    struct Case {
        float written, kept;
    };
    for (Case c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.6f, 0.6f}}) {
        SCOPED_TRACE(c.written);
        m->BGMVolume(c.written);
        m->SEVolume(c.written);
        EXPECT_FLOAT_EQ(m->CurrentBGMVolume(), c.kept);
        EXPECT_FLOAT_EQ(m->BGMSource->volume(), c.kept * 0.5f);
        EXPECT_FLOAT_EQ(m->SESource->volume(), c.kept);
        EXPECT_FLOAT_EQ(m->BGMVolume(), 1.0f);  // still the stored value
        EXPECT_FALSE(Prefs::HasKey("BGMVOLUME"));
    }
    m->SaveVolume();
    // SaveVolume stores the last value written by the loop. The default of -1 lies outside the
    // valid range, so a missing key cannot look like a saved volume.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVOLUME", -1), 0.6f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SEVOLUME", -1), 0.6f);
    EXPECT_FLOAT_EQ(m->BGMVolume(), 0.6f);
}

TEST_F(SoundManagerTest, PlayingTheSameMusicDoesNotRestartItAndUnknownCodesKeepTheCurrentOne) {
    SoundManager* m = Make();
    m->PlayBGM(BGMCode::Title);
    ASSERT_TRUE(m->BGMSource->isPlaying());
    // Kept so that later calls can be checked for leaving this very clip in place, not merely one
    // with the same name.
    auto title = m->BGMSource->clip();
    EXPECT_EQ(title->name(), "bgm_Title.wav");
    m->PlayBGM(BGMCode::Title);
    EXPECT_EQ(m->BGMSource->clip(), title);
    m->PlayBGM(BGMCode::Ending);  // no row
    EXPECT_EQ(m->BGMSource->clip(), title);
    EXPECT_TRUE(m->BGMSource->isPlaying());
    m->PlayBGM(BGMCode::Battle1);
    EXPECT_EQ(m->BGMSource->clip()->name(), "bgm_Battle1.wav");
    m->StopBGM();
    EXPECT_FALSE(m->BGMSource->isPlaying());
    // The same code as before, but the music was stopped. Asking for the current track must start
    // it again unless it is already playing.
    m->PlayBGM(BGMCode::Battle1);
    EXPECT_TRUE(m->BGMSource->isPlaying());
}

TEST_F(SoundManagerTest, EffectsOverlapAndUnknownCodesPlayNothing) {
    SoundManager* m = Make();
    m->PlaySE(SECode::UseCard);
    m->PlaySE(SECode::Damage);
    EXPECT_EQ(m->SESource->playedSinceStop(), 2);
    EXPECT_EQ(m->SESource->lastClip()->name(), "se_Damage.wav");
    // There is no file for this code, so the count stays at 2. Button sounds go through the same
    // source, which is why lastClip shows them below.
    m->PlaySE(SECode::Cat);
    EXPECT_EQ(m->SESource->playedSinceStop(), 2);
    m->PlayTouchSE();
    EXPECT_EQ(m->SESource->lastClip()->name(), "se_Touch.wav");
    m->PlayCancelSE();
    EXPECT_EQ(m->SESource->lastClip()->name(), "se_Cancel.wav");
    m->StopSE();
    // Stopping resets the count to zero.
    EXPECT_EQ(m->SESource->playedSinceStop(), 0);
}

// The timed pause is due to end 2.0 s after it was asked for. The open pause at 1.0 s does not
// cancel that: at 1.5 s the music is still paused, and at 2.1 s it plays again. The second open
// pause has no timer pending, so it lasts through 5 s until UnPauseBGM.
TEST_F(SoundManagerTest, ATimedPauseResumesEvenAfterAnOpenPauseInBetween) {
    SoundManager* m = Make();
    m->PlayBGM(BGMCode::Title);
    m->PauseBGM(2.0f);
    EXPECT_TRUE(m->BGMSource->isPaused());
    world.RunFor(1.0);
    m->PauseBGM(0);
    world.RunFor(0.5);
    EXPECT_TRUE(m->BGMSource->isPaused());
    world.RunFor(0.6);
    EXPECT_TRUE(m->BGMSource->isPlaying());
    m->PauseBGM(0);
    world.RunFor(5.0);
    EXPECT_TRUE(m->BGMSource->isPaused());
    m->UnPauseBGM();
    EXPECT_TRUE(m->BGMSource->isPlaying());
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneChanges) {
    SoundManager* first = Make();
    GameObject* copy = GameObject::Create("SoundManagerCopy");
    copy->AddComponent<SoundManager>();
    // The copy is already marked destroyed when AddComponent returns, but the check that it can no
    // longer be found comes after the next step.
    EXPECT_TRUE(copy->IsDestroyed());
    world.Step(1);
    EXPECT_EQ(GameObject::Find("SoundManagerCopy"), nullptr);
    EXPECT_EQ(SoundManager::Instance(), first);
    // Create hands back the existing manager instead of building another, so calling it again is
    // harmless to the running one.
    EXPECT_EQ(SoundManager::Create(dir.string()), first);
    EXPECT_TRUE(first->gameObject().IsPersistent());
}

}  // namespace
