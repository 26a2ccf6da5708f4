// Save documents as the game loads them (the save service over an empty store): whatever the bytes,
// loading never crashes, and the document the game then writes loads again to the very same
// document, so a save once loaded never drifts from one launch to the next.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/io/Prefs.h"
#include "game/core/SaveService.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

const std::string KEY = "FuzzSave";

// Stores the text, loads it as the game does at boot, and gives what the game would write back.
std::string LoadAndWrite(std::string text) {
    engine::Prefs::UseMemoryBackend();
    engine::Prefs::SetString(KEY, std::move(text));
    game::SaveService save(KEY);
    save.Load();
    return save.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetLogEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string written = LoadAndWrite(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(!written.empty(), "a load left no record to play with");

    const std::string rewritten = LoadAndWrite(written);
    if (rewritten != written) {
        const size_t at = fuzz::FirstDifference(written, rewritten);
        std::fprintf(stderr, "written:   ...%s\nrewritten: ...%s\n", written.substr(at, 80).c_str(),
                     rewritten.substr(at, 80).c_str());
    }
    FUZZ_CHECK(rewritten == written, "load -> write -> load changed the document");
    return 0;
}
