/*
 * Renders the sound definitions found under assets/audio and checks that the results are fit to
 * ship. A folder is listed, each file is parsed and synthesised by RenderShipped, and the levelled
 * clip is then measured by ClipAnalysis. Effects and music get different limits, since effects
 * play once and music loops. The definitions are read from disk on each run, so a newly added file
 * is tested without editing the loops here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ClipAnalysis.h"
#include "SoundParser.h"
#include "Synthesizer.h"

using namespace soundbuild;
namespace fs = std::filesystem;

namespace {

const fs::path AUDIO = fs::path(TEST_SOURCE_DIR) / ".." / "assets" / "audio";

// directory_iterator gives no fixed order, so the sort keeps the order of failures the same
// between machines. A missing folder throws and fails the calling test.
std::vector<fs::path> Definitions(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(AUDIO / folder)) {
        if (e.path().extension() == ".snd") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::set<std::string> Stems(const std::vector<fs::path>& files) {
    std::set<std::string> names;
    for (const auto& f : files) names.insert(f.stem().string());
    return names;
}

// Fills def as well as returning the clip, because callers still need its tempo, level and notes.
// Normalise changes the samples in place, so later measurements see the levelled sound. The check
// is an EXPECT because ASSERT macros cannot be used in a function that returns a value.
Clip RenderShipped(const fs::path& file, SoundDefinition& def) {
    def = SoundParser((AUDIO / "patches").string()).ParseFile(file.string());
    Clip clip = Synthesizer().Render(def);
    EXPECT_GT(ClipAnalysis::Normalise(clip.Samples, clip.SampleRate, def.LevelDb), 0.0)
        << file << " is silent";
    return clip;
}

}  // namespace

// Checks one direction only: a listed name without a file fails, while an extra file passes.
TEST(ShippedSounds, EveryCodeTheGamePlaysHasADefinition) {
    const char* effects[] = {
        "Start", "Levelup", "Money",          "Trade",          "GetEquipment", "GetItem", "GetSkill",
        "Craft", "Move",    "DealCard",       "UseCard",        "Open",         "Damage",  "Success",
        "Fail",  "Target",  "Defeated",       "BossDefeated",   "Win",          "Encount", "Cheer",
        "Cat",   "Katsu",   "LastBossVoice1", "LastBossVoice2", "Touch",        "Cancel",  "Error"};
    const char* music[] = {"Title",   "Town",    "Dungeon1",   "Dungeon2", "Dungeon3", "LastDungeon",
                           "Battle1", "Battle2", "LastBattle", "Lost",     "LastBoss", "Ending"};
    auto se = Stems(Definitions("se"));
    auto bgm = Stems(Definitions("bgm"));
    for (const char* e : effects) EXPECT_TRUE(se.count(std::string("se_") + e)) << "missing se_" << e;
    for (const char* m : music) EXPECT_TRUE(bgm.count(std::string("bgm_") + m)) << "missing bgm_" << m;
}

TEST(ShippedSounds, EffectsAreShortOneShotsWithHeadroom) {
    for (const auto& file : Definitions("se")) {
        SCOPED_TRACE(file.filename().string());
        SoundDefinition def;
        Clip clip = RenderShipped(file, def);
        ClipStats s = ClipAnalysis::Analyse(clip.Samples, clip.SampleRate);
        EXPECT_FALSE(clip.Loop);
        EXPECT_GT(s.Seconds, 0.03);
        EXPECT_LT(s.Seconds, 6.0);
        EXPECT_LE(ClipAnalysis::ToDb(s.Peak), ClipAnalysis::CEILING_DB + 0.01);
        // The floor moves with the definition's own level: LevelDb -3 allows a loudest window down
        // to 15 dB below the target.
        EXPECT_GT(ClipAnalysis::ToDb(s.LoudestWindowRms), ClipAnalysis::TARGET_DB - 12 + def.LevelDb);
        // The button sounds follow every tap, so they must be over before the next one.
        std::string name = file.stem().string();
        if (name == "se_Touch" || name == "se_Cancel" || name == "se_Error") {
            EXPECT_LT(s.Seconds, 0.3);
        }
    }
}

TEST(ShippedSounds, MusicLoopsSeamlesslyAtAPlayableLength) {
    std::set<double> tempos;
    std::set<std::vector<int>> melodies;
    for (const auto& file : Definitions("bgm")) {
        SCOPED_TRACE(file.filename().string());
        SoundDefinition def;
        Clip clip = RenderShipped(file, def);
        ClipStats s = ClipAnalysis::Analyse(clip.Samples, clip.SampleRate);
        EXPECT_TRUE(clip.Loop);
        EXPECT_GE(s.Seconds, 20.0);
        EXPECT_LE(s.Seconds, 40.0);
        EXPECT_FALSE(ClipAnalysis::SeamClicks(s)) << s.SeamJump << " vs " << s.SeamNeighbourStep;
        EXPECT_LE(ClipAnalysis::ToDb(s.Peak), ClipAnalysis::CEILING_DB + 0.01);
        tempos.insert(def.Tempo);
        std::vector<int> melody;
        // Only pitches are compared, so the same tune in another rhythm still counts as a repeat.
        for (const auto& n : def.Channels.front().Notes) melody.push_back(n.Midi);
        EXPECT_TRUE(melodies.insert(melody).second) << "its first channel repeats another track's";
    }
    EXPECT_GE(tempos.size(), 8u) << "tracks should not all share a few tempos";
}
