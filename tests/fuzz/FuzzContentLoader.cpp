// One designer table at a time: the input replaces a single file of an otherwise valid catalogue,
// which is loaded once, so each execution parses and checks only what changed.
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "game/data/ContentLoader.h"
#include "game/data/ContentValidator.h"
#include "game/data/DatabaseOperator.h"
#include "tests/fuzz/FuzzCheck.h"

#ifndef FUZZ_BASE_CONTENT
#error "FUZZ_BASE_CONTENT must name the valid catalogue folder"
#endif

namespace {

std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    for (const auto& n : game::ContentLoader::TableFiles()) names.push_back("data/" + n);
    for (const auto& n : game::ContentLoader::TextFiles()) names.push_back("text/" + n);
    return names;
}

struct Base {
    std::vector<std::string> names = FileNames();
    std::vector<std::string> texts;
    std::unique_ptr<game::DatabaseOperator> db;

    Base() {
        engine::Debug::SetLogEnabled(false);
        std::vector<std::string> problems;
        db = game::ContentLoader::Load(FUZZ_BASE_CONTENT, problems);
        FUZZ_CHECK(db != nullptr, "the base catalogue does not load");
        for (const auto& name : names) {
            std::ifstream in(std::string(FUZZ_BASE_CONTENT) + "/" + name, std::ios::binary);
            std::stringstream buffer;
            buffer << in.rdbuf();
            texts.push_back(buffer.str());
        }
    }
};

}  // namespace

// Input: a file name ("data/skills.json") on the first line, then that file's text. A first line
// that names no file picks one by its length, so every input exercises some table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Base base;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string_view first = input.substr(0, newline);
    const std::string_view text = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    size_t index = base.names.size();
    for (size_t i = 0; i < base.names.size(); ++i)
        if (first == base.names[i]) index = i;
    if (index == base.names.size()) index = first.size() % base.names.size();
    const std::string& name = base.names[index];

    std::vector<std::string> problems;
    FUZZ_CHECK(game::ContentLoader::ReadFile(name, text, *base.db, problems), "a listed file is not read");
    game::ContentValidator::CheckReferences(*base.db, problems);
    // A catalogue the game would start with also goes through the whole-game check, which formats
    // every description and follows every reaction.
    if (problems.empty()) game::ContentValidator::CheckWholeGame(*base.db, problems);

    // Put the valid file back for the next input.
    std::vector<std::string> restored;
    game::ContentLoader::ReadFile(name, base.texts[index], *base.db, restored);
    FUZZ_CHECK(restored.empty(), "the base file no longer reads cleanly");
    return 0;
}
