// Checks a content folder the way the game loads it, plus the checks only a whole game needs,
// prints every problem and exits non-zero when there is any.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/data/ContentCensus.h"
#include "game/data/ContentLoader.h"
#include "game/data/ContentValidator.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/scenes/CatalogueTemplates.h"

namespace {

void PrintUsage() {
    std::printf(
        "usage: validate-content [--load-only] [--census] [ASSETS_DIR]\n"
        "  Checks the tables under ASSETS_DIR/data and the language tables under ASSETS_DIR/text\n"
        "  (default: %s).\n"
        "  --load-only  only the checks the game makes when it starts\n"
        "  --census     also print what the folder holds: jobs, skills by category and use code,\n"
        "               monsters, dungeons and floors, conditions, quests, travellers, texts per language\n"
        "  Sprite IDs are checked against the sprites drawn under ASSETS_DIR/art, sound clips against the\n"
        "  sources under ASSETS_DIR/audio, when those folders exist; template names against the templates\n"
        "  the game registers.\n",
        ASSETS_DIR);
}

// The sprite IDs the art sources draw: every "sprite <id>" line of the .art files under `artDir`.
std::set<std::string> ReadDrawnSprites(const std::filesystem::path& artDir) {
    std::set<std::string> ids;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(artDir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() != ".art") continue;
        std::ifstream in(it->path());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string keyword, id;
            if (words >> keyword >> id && keyword == "sprite") ids.insert(id);
        }
    }
    return ids;
}

// The sound clip IDs: the names of the sound sources under `audioDir` ("se_Money" for se_Money.snd).
std::set<std::string> ReadSoundClips(const std::filesystem::path& audioDir) {
    std::set<std::string> ids;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(audioDir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == ".snd") ids.insert(it->path().stem().string());
    return ids;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assetsDir = ASSETS_DIR;
    bool loadOnly = false;
    bool census = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        }
        if (std::strcmp(argv[i], "--load-only") == 0) {
            loadOnly = true;
        } else if (std::strcmp(argv[i], "--census") == 0) {
            census = true;
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "validate-content: unknown option %s\n", argv[i]);
            PrintUsage();
            return 2;
        } else {
            assetsDir = argv[i];
        }
    }

    std::vector<std::string> problems;
    auto db = game::ContentLoader::Read(assetsDir, problems);
    game::ContentValidator::CheckReferences(*db, problems);
    if (!loadOnly) {
        game::ContentValidator::CheckWholeGame(*db, problems);
        // Sprites and sounds are checked against the art and sound sources when the folder has them.
        const auto artDir = std::filesystem::path(assetsDir) / "art";
        if (std::filesystem::is_directory(artDir))
            game::ContentValidator::CheckSpriteIds(*db, ReadDrawnSprites(artDir), problems);
        const auto audioDir = std::filesystem::path(assetsDir) / "audio";
        if (std::filesystem::is_directory(audioDir))
            game::ContentValidator::CheckSoundIds(*db, ReadSoundClips(audioDir), problems);
        // Templates exist only once the game's layers have registered them; the layout files they read
        // are not this check's business, so their warnings stay quiet.
        engine::Debug::SetLogEnabled(false);
        game::RegisterCatalogueTemplates(db->PrefabData, assetsDir);
        engine::Debug::SetLogEnabled(true);
        game::ContentValidator::CheckTemplateNames(*db, game::PrefabData::RegisteredNames(), problems);
    }

    if (census)
        for (const auto& line : game::ContentCensus::Lines(*db)) std::printf("%s\n", line.c_str());
    for (const auto& problem : problems) std::printf("%s\n", problem.c_str());
    if (problems.empty()) {
        std::printf("validate-content: %s is valid\n", assetsDir.c_str());
        return 0;
    }
    std::printf("validate-content: %zu problem(s) in %s\n", problems.size(), assetsDir.c_str());
    return 1;
}
