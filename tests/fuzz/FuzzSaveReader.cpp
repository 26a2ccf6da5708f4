// Save documents as the game reads them: whatever the bytes, reading never crashes, and a document
// that reads is written back in a form that reads again to the very same document.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/io/Json.h"
#include "game/core/SaveNumberGuard.h"
#include "game/records/GameRecord.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// Read as the save service does: the document, then every number held to the rules' range.
bool ReadSave(std::string_view text, game::GameRecord& record) {
    if (engine::FromJson(text, record)) return false;
    game::SaveNumberGuard guard;
    guard.Visit(record);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetLogEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    game::GameRecord first;
    if (!ReadSave(text, first)) return 0;
    const std::string written = engine::ToJson(first);

    game::GameRecord second;
    FUZZ_CHECK(ReadSave(written, second), "a document the game wrote does not read back");
    const std::string rewritten = engine::ToJson(second);
    if (rewritten != written) {
        const size_t at = fuzz::FirstDifference(written, rewritten);
        std::fprintf(stderr, "written:   ...%s\nrewritten: ...%s\n", written.substr(at, 80).c_str(),
                     rewritten.substr(at, 80).c_str());
    }
    FUZZ_CHECK(rewritten == written, "read -> write -> read changed the document");
    return 0;
}
