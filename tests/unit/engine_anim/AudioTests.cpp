/*
 * These tests run music and effect sources against both the silent backend and the real mixer, and
 * check that clip loading explains its refusals. The fixture opens the audio system, writes a
 * small WAV file and loads it as the clip that the source tests share. The same expectations hold
 * for both backends, so game code can rely on a source's state without a sound device.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/EffectSource.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// A short generated tone as a 16-bit mono WAV file.
std::string WriteTone(const TempDir& folder, const std::string& name) {
    // The file holds 2205 samples at 22050 Hz, which is 0.1 s. Values are written in the machine's
    // own byte order, so this needs a little-endian host, as WAV is little-endian.
    std::string path = folder.File(name);
    SDL_AudioSpec spec{};
    spec.freq = 22050;
    spec.format = AUDIO_S16LSB;
    spec.channels = 1;
    const int samples = 2205;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes plus 4410 data bytes gives
    // 4446.
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(spec.freq);
    u32(spec.freq * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    // The sign flips after 25 samples, so a full square wave takes 50 samples: 22050 / 50 = 441
    // Hz.
    for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 6000 : -6000));
    return path;
}

class Audio : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // The real mixer runs on SDL's dummy driver: no sound device needed.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The driver variable must be set before this call, because SDL reads it when audio
        // starts.
        AudioSystem::Open(/*silent=*/GetParam());
        ASSERT_EQ(AudioSystem::IsSilent(), GetParam());
        std::string error;
        clip = AudioClip::Load(WriteTone(temp, "tone.wav"), &error);
        ASSERT_NE(clip, nullptr) << error;
    }
    // The clip is a fixture member, so it is released after Close has run, and before the
    // temporary folder goes.
    void TearDown() override { AudioSystem::Close(); }
    TempDir temp;
    std::shared_ptr<AudioClip> clip;
};

TEST_P(Audio, MusicSourceKeepsItsState) {
    World world;
    auto* music = world.CreateObject("Sound")->AddComponent<MusicSource>();
    EXPECT_FALSE(music->isPlaying());
    music->Play(clip, true);
    EXPECT_TRUE(music->isPlaying());
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->isPaused());
    music->Resume();
    EXPECT_TRUE(music->isPlaying());
    // Volume is clamped to the range 0 to 1, not refused.
    music->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(music->volume(), 1);
    music->SetVolume(-1);
    EXPECT_FLOAT_EQ(music->volume(), 0);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->Resume();  // nothing to resume after a stop
    EXPECT_FALSE(music->isPlaying());
    music->Play(nullptr);
    EXPECT_FALSE(music->isPlaying());
}

TEST_P(Audio, EffectsOverlapAndStopTogether) {
    World world;
    auto* effects = world.CreateObject("Sound")->AddComponent<EffectSource>();
    EXPECT_TRUE(effects->PlayOneShot(clip));
    EXPECT_TRUE(effects->PlayOneShot(clip, 0.5f));
    // A null clip is refused without being counted, and lastClip still gives the earlier one.
    EXPECT_FALSE(effects->PlayOneShot(nullptr));
    EXPECT_EQ(effects->playedSinceStop(), 2);
    EXPECT_EQ(effects->lastClip(), clip);
    effects->StopAll();
    EXPECT_EQ(effects->playedSinceStop(), 0);
}

// The generator puts "Silent" or "Mixer" in the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Backends, Audio, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? std::string("Silent") : std::string("Mixer");
});

TEST(AudioClip, BadFilesAreRefusedWithAReason) {
    std::string error;
    EXPECT_EQ(AudioClip::Load("/no/such/bgm.ogg", &error), nullptr);
    EXPECT_NE(error.find("/no/such/bgm.ogg"), std::string::npos);
    TempDir temp;
    std::string path = temp.File("not_sound.wav");
    std::ofstream(path) << "this is text";
    // Cleared so that the next check cannot pass on the previous message. The file has a .wav name
    // but text inside, so the content decides.
    error.clear();
    EXPECT_EQ(AudioClip::Load(path, &error), nullptr);
    EXPECT_NE(error.find("neither WAV nor OGG"), std::string::npos);
}

}  // namespace
