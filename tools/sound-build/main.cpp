// sound-build: renders the game's sound definitions to WAV clips and measures clips.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ClipAnalysis.h"
#include "ClipPicture.h"
#include "SoundParser.h"
#include "Synthesizer.h"
#include "WavFile.h"

namespace fs = std::filesystem;
using namespace soundbuild;

namespace {

// Returns 2 so that callers can tell a wrong command line from failed work, which exits with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  sound-build render --out DIR [--patches DIR] [--rate HZ] FILE.snd...\n"
                 "  sound-build report [--patches DIR] [--rate HZ] FILE.snd|FILE.wav...\n"
                 "  sound-build picture [--patches DIR] FILE.snd|FILE.wav OUT.png\n");
    return 2;
}

// Shared by the three modes. `Files` holds every argument that isn't an option, in order, so for a
// picture its second entry is the output path.
struct Options {
    std::string Out;
    std::string Patches;
    double Rate = 22050.0;
    std::vector<std::string> Files;
};

// Starts at 2 because `argv[1]` is the mode. Options and files may be mixed freely, and a repeated
// option keeps its last value.
bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Advances `i` past the value so that the loop doesn't take it for a file, and fails when
        // the option is the last argument.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string rate;
        if (a == "--out") {
            if (!value(o.Out)) return false;
        } else if (a == "--patches") {
            if (!value(o.Patches)) return false;
        } else if (a == "--rate") {
            if (!value(rate)) return false;
            // Text that doesn't start with a number becomes 0 here, which the range check below
            // then refuses.
            o.Rate = std::atof(rate.c_str());
            if (o.Rate < 8000 || o.Rate > 96000) return false;
        } else if (a.rfind("--", 0) == 0) {
            // Has to come after the known options, since they start with the same two dashes.
            return false;
        } else {
            o.Files.push_back(a);
        }
    }
    return true;
}

// Goes up two levels from the file: `audio/se/x.snd` gives `audio/patches`. A bare `x.snd` has no
// parents left and gives `patches` in the working directory.
std::string DefaultPatchDir(const std::string& file) {
    return (fs::path(file).parent_path().parent_path() / "patches").string();
}

// Renders and levels one definition; throws SoundParseError on a faulty file.
Clip RenderDefinition(const std::string& file, const Options& o, std::string& name) {
    // A folder given with `--patches` serves every file; otherwise each definition finds its own
    // from where it lies.
    SoundParser parser(o.Patches.empty() ? DefaultPatchDir(file) : o.Patches);
    SoundDefinition def = parser.ParseFile(file);
    name = def.Name;
    Clip clip = Synthesizer(o.Rate).Render(def);
    if (ClipAnalysis::Normalise(clip.Samples, clip.SampleRate, def.LevelDb) <= 0.0) {
        // Uses the parser's own exception type so that LoadClip handles a silent sound and a
        // faulty file in the same catch.
        throw SoundParseError(file, 1, "the sound renders as silence");
    }
    return clip;
}

// Loads a clip from a WAV file or by rendering a definition; prints the problem and returns false on failure.
bool LoadClip(const std::string& file, const Options& o, Clip& clip, std::string& name) {
    // The match is case-sensitive, and any other extension is treated as a definition. A WAV keeps
    // the rate stored in its header, so `--rate` affects only rendered sounds.
    if (fs::path(file).extension() == ".wav") {
        int rate = 0;
        std::string error;
        if (!WavFile::Read(file, clip.Samples, rate, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        clip.SampleRate = rate;
        name = fs::path(file).stem().string();
        // Read delivers no loop flag, so the name decides: `bgm_Town.wav` gets the seam check in
        // the report, `se_Town.wav` doesn't.
        clip.Loop = name.rfind("bgm_", 0) == 0;  // music clips are the loops
        return true;
    }
    try {
        clip = RenderDefinition(file, o, name);
        return true;
    } catch (const SoundParseError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

// Carries on after a failed file, so one run shows the problems of all of them, and any failure
// makes the exit code 1. The output is named after the clip, so two inputs with the same name
// write to the same target.
int Render(const Options& o) {
    if (o.Out.empty() || o.Files.empty()) return Usage();
    std::error_code ec;
    fs::create_directories(o.Out, ec);
    int failures = 0;
    for (const auto& file : o.Files) {
        std::string name;
        Clip clip;
        if (!LoadClip(file, o, clip, name)) {
            ++failures;
            continue;
        }
        // Written beside the target and renamed, so an interrupted build never leaves half a clip.
        fs::path target = fs::path(o.Out) / (name + ".wav");
        fs::path temp = target;
        // Appends to the file name without a separator, giving `name.wav.part` in the output
        // folder. Staying in the same folder lets the rename replace the target without copying
        // data.
        temp += ".part";
        std::string error;
        if (!WavFile::Write(temp.string(), clip.Samples, static_cast<int>(clip.SampleRate), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
            continue;
        }
        fs::rename(temp, target, ec);
        if (ec) {
            std::fprintf(stderr, "cannot write %s: %s\n", target.string().c_str(), ec.message().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// Doubles as a check: an unreadable file, a clicking loop seam or a peak near full scale makes the
// exit code 1, while the table still gets a row for every clip that loads. One clip can add to
// `failures` twice, which does no harm because only zero or not zero matters.
int Report(const Options& o) {
    if (o.Files.empty()) return Usage();
    std::printf("%-22s %7s %8s %8s %8s %9s %9s  %s\n", "clip", "seconds", "peak dB", "rms dB", "loud dB",
                "seam", "near", "seam check");
    int failures = 0;
    for (const auto& file : o.Files) {
        Clip clip;
        std::string name;
        if (!LoadClip(file, o, clip, name)) {
            ++failures;
            continue;
        }
        ClipStats s = ClipAnalysis::Analyse(clip.Samples, clip.SampleRate);
        const char* seam = !clip.Loop ? "-" : ClipAnalysis::SeamClicks(s) ? "CLICK" : "ok";
        if (clip.Loop && ClipAnalysis::SeamClicks(s)) ++failures;
        // A WAV holds values already clamped on writing, so a peak that reached the limit can't be
        // told from one that went past it. Anything from 0.999 up therefore counts as clipping.
        if (s.Peak >= 0.999) ++failures;
        std::printf("%-22s %7.2f %8.1f %8.1f %8.1f %9.5f %9.5f  %s%s\n", name.c_str(), s.Seconds,
                    ClipAnalysis::ToDb(s.Peak), ClipAnalysis::ToDb(s.Rms),
                    ClipAnalysis::ToDb(s.LoudestWindowRms), s.SeamJump, s.SeamNeighbourStep, seam,
                    s.Peak >= 0.999 ? " CLIPPING" : "");
    }
    return failures == 0 ? 0 : 1;
}

int Picture(const Options& o) {
    // Exactly two names are needed, the clip to draw and the picture to write, because nothing
    // else marks which is which.
    if (o.Files.size() != 2) return Usage();
    Clip clip;
    std::string name;
    if (!LoadClip(o.Files[0], o, clip, name)) return 1;
    std::string error;
    if (!ClipPicture::Save(clip.Samples, clip.SampleRate, o.Files[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// The count is checked before `argv[1]` is used, and the options are parsed before the mode is
// looked at, so a bad option shows the usage text whatever the mode.
int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    Options options;
    if (!ParseOptions(argc, argv, options)) return Usage();
    std::string mode = argv[1];
    if (mode == "render") return Render(options);
    if (mode == "report") return Report(options);
    if (mode == "picture") return Picture(options);
    return Usage();
}
