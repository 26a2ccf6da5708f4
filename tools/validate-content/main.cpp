// Checks a content folder the way the game loads it, plus the checks only a whole game needs,
// prints every problem and exits non-zero when there is any.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/ContentLoader.h"
#include "game/data/ContentValidator.h"
#include "game/data/DatabaseOperator.h"

namespace {

void PrintUsage() {
    std::printf(
        "usage: validate-content [--load-only] [ASSETS_DIR]\n"
        "  Checks the tables under ASSETS_DIR/data and the language tables under ASSETS_DIR/text\n"
        "  (default: %s).\n"
        "  --load-only  only the checks the game makes when it starts\n",
        ASSETS_DIR);
}

}  // namespace

int main(int argc, char** argv) {
    std::string assetsDir = ASSETS_DIR;
    bool loadOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        }
        if (std::strcmp(argv[i], "--load-only") == 0) {
            loadOnly = true;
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
    if (!loadOnly) game::ContentValidator::CheckWholeGame(*db, problems);

    for (const auto& problem : problems) std::printf("%s\n", problem.c_str());
    if (problems.empty()) {
        std::printf("validate-content: %s is valid\n", assetsDir.c_str());
        return 0;
    }
    std::printf("validate-content: %zu problem(s) in %s\n", problems.size(), assetsDir.c_str());
    return 1;
}
