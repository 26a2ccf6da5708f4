// The balance simulator: whole runs with the shipped rules and tables, played by a bot, reported per
// job, start dungeon and difficulty (see docs/balance.md for what the figures should look like).
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/data/ContentLoader.h"
#include "game/data/DatabaseOperator.h"
#include "tools/simulate/RunSimulator.h"
#include "tools/simulate/SimOptions.h"
#include "tools/simulate/SimReport.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
    // Binary mode keeps the line ends as they are in the text on every platform.
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end. A failed open leaves the stream failed too, so one test covers both.
    file.close();
    if (!file) {
        std::fprintf(stderr, "simulate: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 for bad arguments or codes the tables lack, 1 when the content does not load or a
// report cannot be written, and 0 otherwise, including for help.
int main(int argc, char** argv) {
    sim::SimOptions options;
    // Set before parsing so that the default is in place when the arguments are read.
    options.Assets = ASSETS_DIR;
    std::string error;
    if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "simulate: %s\n%s", error.c_str(), sim::SimOptions::Usage().c_str());
        return 2;
    }
    if (options.Help) {
        std::printf("%s", sim::SimOptions::Usage().c_str());
        return 0;
    }
    engine::Debug::SetConsoleEnabled(false);
    std::vector<std::string> problems;
    std::shared_ptr<game::DatabaseOperator> tables = game::ContentLoader::Load(options.Assets, problems);
    if (!tables) {
        std::fprintf(stderr, "simulate: the content in %s does not load:\n", options.Assets.c_str());
        for (const auto& problem : problems) std::fprintf(stderr, "  %s\n", problem.c_str());
        return 1;
    }
    // An empty list is filled in table order, which then becomes the order of the report's rows.
    if (options.Jobs.empty())
        for (const auto& row : tables->JobData.JobList) options.Jobs.push_back(row.Code);
    if (options.Dungeons.empty())
        for (const auto& row : tables->DungeonData.DungeonList) options.Dungeons.push_back(row.Code);
    // Both lists are checked before the first run, so an unknown code stops the program at once
    // rather than midway through a long simulation.
    for (game::JobCode job : options.Jobs)
        if (!tables->JobData.GetJobParams(job)) {
            std::fprintf(stderr, "simulate: the tables have no job %s\n", game::ToString(job).c_str());
            return 2;
        }
    for (game::DungeonCode code : options.Dungeons)
        if (!tables->DungeonData.GetDungeonParams(code)) {
            std::fprintf(stderr, "simulate: the tables have no dungeon %s\n", game::ToString(code).c_str());
            return 2;
        }

    sim::RunSimulator simulator(tables, sim::RunSimulator::ReadFoodGains(options.Assets));
    sim::SimReport report;
    // The loops multiply: 2 jobs, 3 dungeons, 4 difficulties and 100 runs play 2400 runs. Each log
    // goes straight into the report and is not kept here.
    for (game::JobCode job : options.Jobs)
        for (game::DungeonCode start : options.Dungeons)
            for (int difficulty : options.Difficulties)
                for (int i = 0; i < options.Runs; ++i) {
                    sim::RunSetup setup;
                    setup.Job = job;
                    setup.Start = start;
                    setup.Difficulty = difficulty;
                    setup.Fame = options.Fame;
                    setup.WatchAds = options.WatchAds;
                    setup.Seed = sim::RunSeed(options.Seed, job, start, i);
                    report.Add(simulator.PlayRun(setup));
                }
    // The table is printed before the files are written, so a failed write does not lose it. A
    // failed CSV also skips the JSON.
    std::printf("%s", report.Table().c_str());
    if (!options.CsvPath.empty() && !WriteFile(options.CsvPath, report.Csv())) return 1;
    if (!options.JsonPath.empty() && !WriteFile(options.JsonPath, report.Json())) return 1;
    return 0;
}
