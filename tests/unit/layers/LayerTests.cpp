// Includes point one way: the pure rules never reach SDL, the store or a scene, the records sit
// below the game manager, the panels never reach the battle scene, and nothing reaches the scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path ROOT = fs::path(TEST_SOURCE_DIR).parent_path();

struct Include {
    std::string target;  // as written between the quotes or brackets
    int line;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    static const std::regex pattern(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (std::regex_search(text, m, pattern)) out.push_back({m[1].str(), line});
    }
    return out;
}

std::vector<fs::path> SourcesUnder(const std::string& folder) {
    // Sorted, so a report lists files the same way on every machine.
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(ROOT / folder)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Relative(const fs::path& file) {
    return fs::relative(file, ROOT).generic_string();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

/// The skill engine's files: everything in game/battle that SkillDirector reaches, with the sources
/// of those headers. They are rules, and the UI layer may include them.
std::set<std::string> BattleRulesFiles() {
    std::set<std::string> rules;
    std::vector<std::string> open = {"game/battle/SkillDirector.h", "game/battle/SkillDirector.cpp"};
    while (!open.empty()) {
        std::string file = open.back();
        open.pop_back();
        if (!fs::exists(ROOT / file) || !rules.insert(file).second) continue;
        for (const auto& include : IncludesOf(ROOT / file))
            if (StartsWith(include.target, "game/battle/")) open.push_back(include.target);
        if (file.ends_with(".h")) open.push_back(file.substr(0, file.size() - 2) + ".cpp");
    }
    return rules;
}

struct Rule {
    std::string folder;  // a path prefix: a folder ending in '/', or the start of file names
    std::vector<std::string> forbidden;  // include prefixes, or "SDL" / "sqlite" for any system header naming them
};

const std::vector<std::string> PRESENTATION = {"engine/render/", "engine/ui/", "engine/anim/", "engine/audio/",
                                               "engine/app/",    "engine/ads/", "engine/net/", "SDL",
                                               "sqlite"};

std::vector<std::string> Plus(std::vector<std::string> list, std::initializer_list<std::string> more) {
    list.insert(list.end(), more);
    return list;
}

bool Forbids(const std::string& prefix, const std::string& target) {
    if (prefix == "SDL" || prefix == "sqlite") return target.find(prefix) != std::string::npos;
    return StartsWith(target, prefix);
}

TEST(Layers, IncludesPointOneWay) {
    const std::set<std::string> rules = BattleRulesFiles();
    ASSERT_TRUE(rules.count("game/battle/SkillDirector.cpp"));
    const auto rulesBelowCore = Plus(PRESENTATION, {"game/core/", "game/ui/", "game/scenes/", "game/dungeon/",
                                                    "game/town/", "game/audio_ads/", "engine/io/Prefs", "engine/io/Platform",
                                                    "engine/io/SqlitePrefsWriter"});
    // Each file follows the row of the longest prefix that names it.
    const std::vector<Rule> table = {
        {"engine/", {"game/"}},
        {"engine/core/", Plus(PRESENTATION, {"engine/io/", "game/"})},
        {"engine/io/", {"engine/render/", "engine/ui/", "engine/anim/", "engine/audio/", "engine/app/", "game/"}},
        {"engine/io/Json", Plus(PRESENTATION, {"engine/io/Prefs", "engine/io/Platform", "engine/io/SqlitePrefsWriter", "game/"})},
        {"game/data/", Plus(rulesBelowCore, {"game/records/", "game/battle/"})},
        {"game/records/", Plus(rulesBelowCore, {"game/battle/"})},
        {"game/core/", Plus(PRESENTATION, {"game/battle/", "game/ui/", "game/scenes/", "game/dungeon/", "game/town/",
                                            "game/audio_ads/"})},
        {"game/audio_ads/", {"game/battle/", "game/ui/", "game/scenes/", "game/dungeon/", "game/town/"}},
        // The scenery builder is linked by the battle scene, so it uses neither panels nor scenes; the
        // dungeon scene beside it may use the panels, and of game/battle only the skill engine.
        {"game/dungeon/CreateDirector", {"game/battle/", "game/ui/", "game/scenes/", "game/town/"}},
        {"game/dungeon/SceneryTemplates", {"game/battle/", "game/ui/", "game/scenes/", "game/town/"}},
        {"game/dungeon/WallController", {"game/battle/", "game/ui/", "game/scenes/", "game/town/"}},
        {"game/dungeon/", {"game/scenes/", "game/town/"}},
        // The town stands beside the dungeon: panels and the skill engine, no other scene.
        {"game/town/", {"game/scenes/", "game/dungeon/"}},
        {"game/ui/", {"game/scenes/", "game/town/", "game/cloud/"}},
        // The cloud panel sits on the panels and the manager; the title opens it, never the reverse.
        {"game/cloud/", {"game/scenes/", "game/town/", "game/dungeon/", "game/battle/"}},
        {"game/battle/", {"game/scenes/", "game/town/"}},
    };
    std::vector<fs::path> files = SourcesUnder("engine");
    for (const auto& file : SourcesUnder("game")) files.push_back(file);
    std::vector<std::string> faults;
    for (const fs::path& file : files) {
        const std::string name = Relative(file);
        const Rule* rule = nullptr;
        for (const auto& row : table)
            if (StartsWith(name, row.folder) && (!rule || row.folder.size() > rule->folder.size())) rule = &row;
        if (!rule) continue;
        const bool isRules = rules.count(name) > 0;
        std::vector<std::string> forbidden = rule->forbidden;
        if (isRules) forbidden = Plus(rulesBelowCore, {"game/scenes/"});
        for (const auto& include : IncludesOf(file)) {
            const std::string where = name + ":" + std::to_string(include.line) + ": ";
            if (StartsWith(include.target, "game/battle/") && !rules.count(include.target)) {
                if (isRules) faults.push_back(where + "the skill engine includes the battle scene's " + include.target);
                if (StartsWith(name, "game/ui/")) faults.push_back(where + "a panel includes the battle scene's " + include.target);
                if (StartsWith(name, "game/dungeon/"))
                    faults.push_back(where + "the dungeon includes the battle scene's " + include.target);
                if (StartsWith(name, "game/town/"))
                    faults.push_back(where + "the town includes the battle scene's " + include.target);
            }
            for (const auto& prefix : forbidden)
                if (Forbids(prefix, include.target)) faults.push_back(where + "includes " + include.target);
        }
    }
    std::string report;
    for (const auto& fault : faults) report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << report;
}

TEST(Layers, TheCheckSeesAForbiddenInclude) {
    // The patterns the table relies on, against lines written the ways the code writes them.
    TempDir temp("layer-tests");
    const fs::path dir = temp.path();
    {
        std::ofstream out(dir / "Sample.cpp");
        out << "#include \"game/core/GameManager.h\"\n  #  include <SDL2/SDL.h>\n// #include not a line\n";
    }
    const auto includes = IncludesOf(dir / "Sample.cpp");
    ASSERT_EQ(includes.size(), 2u);
    EXPECT_TRUE(Forbids("game/core/", includes[0].target));
    EXPECT_TRUE(Forbids("SDL", includes[1].target));
    EXPECT_EQ(includes[1].line, 2);
    EXPECT_FALSE(Forbids("game/core/", "game/records/GameRecord.h"));
}

}  // namespace
