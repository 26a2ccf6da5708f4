// How long the build spends rendering sounds: one busy music track and one effect.
#include <benchmark/benchmark.h>

#include <string>

#include "SoundParser.h"
#include "Synthesizer.h"

namespace {

// Times the rendering of two sound definitions and the parsing of one. RenderClip parses its file
// before the loop and renders the same definition each time, so parsing stays out of its figure,
// while BM_ParseMusicTrack reuses one parser and times ParseFile alone.
const std::string AUDIO = std::string(SOUND_BENCH_AUDIO_DIR);

void RenderClip(benchmark::State& state, const std::string& file) {
    soundbuild::SoundParser parser(AUDIO + "/patches");
    soundbuild::SoundDefinition def = parser.ParseFile(AUDIO + "/" + file);
    soundbuild::Synthesizer synth;
    for (auto _ : state) {
        soundbuild::Clip clip = synth.Render(def);
        // Counts the samples as used, so the compiler cannot drop the rendering as dead work.
        benchmark::DoNotOptimize(clip.Samples.data());
    }
}

void BM_RenderMusicTrack(benchmark::State& state) {
    RenderClip(state, "bgm/bgm_LastBoss.snd");
}
void BM_RenderEffect(benchmark::State& state) {
    RenderClip(state, "se/se_BossDefeated.snd");
}

void BM_ParseMusicTrack(benchmark::State& state) {
    soundbuild::SoundParser parser(AUDIO + "/patches");
    for (auto _ : state) {
        auto def = parser.ParseFile(AUDIO + "/bgm/bgm_Battle2.snd");
        benchmark::DoNotOptimize(def.Channels.data());
    }
}

}  // namespace

BENCHMARK(BM_RenderMusicTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderEffect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMusicTrack)->Unit(benchmark::kMicrosecond);
