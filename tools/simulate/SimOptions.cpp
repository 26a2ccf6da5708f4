/*
 * Turns command-line words into option fields and derives a seed for each run. Parse goes through
 * the words once from left to right, so a repeated option replaces its earlier value, and the
 * first bad word stops it with a message. Fields set before that point keep their new values, so
 * the options are usable only when Parse returns true. RunSeed stands apart and depends on nothing
 * but its arguments.
 */
#include "tools/simulate/SimOptions.h"

#include <charconv>
#include <sstream>

namespace sim {

using namespace game;

namespace {

// Empty parts are dropped, so "a,,b," gives a and b. Spaces are kept as part of a name.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    std::stringstream in(list);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// The whole text must be a number. For "12x" the parse stops early and the result is false
// although out already holds 12, so out counts only on true.
template <class T>
bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

template <class E>
bool Codes(const std::string& list, std::vector<E>& out, std::string& error) {
    out.clear();
    // Success with an empty list is how "all" reaches the caller. A list that names nothing, such
    // as ",", therefore has to fail below instead of passing for "all".
    if (list == "all") return true;
    for (const auto& name : Split(list)) {
        E code{};
        if (!TryParse(name, code)) {
            error = "unknown name \"" + name + "\"";
            return false;
        }
        out.push_back(code);
    }
    if (out.empty()) error = "an empty list";
    return !out.empty();
}

}  // namespace

std::string SimOptions::Usage() {
    return "Usage: simulate [options]\n"
           "Plays whole runs with the shipped rules and tables and reports per job, start dungeon and\n"
           "difficulty: clear rate, floor and cause of death, turns per battle, food at each dungeon's\n"
           "end, fame per run and the cards that win most and least.\n"
           "  --assets DIR          the content folder (default: the source tree's assets)\n"
           "  --jobs A,B|all        jobs to play (default all jobs in the tables)\n"
           "  --dungeons A,B|all    dungeons to start from (default all in the tables)\n"
           "  --difficulties 0,1    difficulties (default 0,1,2,3)\n"
           "  --runs N              runs per job, dungeon and difficulty (default 100)\n"
           "  --seed N              base seed (default 1)\n"
           "  --fame N              fame spent on permanent upgrades before each run (default 0: first run)\n"
           "  --no-ads              never watch an advertisement (food bag, sealed equipment)\n"
           "  --csv FILE            also write the table as CSV\n"
           "  --json FILE           also write every figure as JSON\n";
}

bool SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves the shared index onto the value, so the loop's own step then goes past it. The
        // next word is taken as it stands, even if it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still fails.
            Help = true;
        } else if (arg == "--no-ads") {
            WatchAds = false;
        } else if (arg == "--assets") {
            if (!value(Assets)) return false;
        } else if (arg == "--csv") {
            if (!value(CsvPath)) return false;
        } else if (arg == "--json") {
            if (!value(JsonPath)) return false;
        } else if (arg == "--jobs") {
            if (!value(v) || !Codes(v, Jobs, error)) return error = "--jobs: " + error, false;
        } else if (arg == "--dungeons") {
            if (!value(v) || !Codes(v, Dungeons, error)) return error = "--dungeons: " + error, false;
        } else if (arg == "--difficulties") {
            if (!value(v)) return false;
            // The defaults go first, so the list replaces them instead of adding to them. Repeated
            // values are kept: "0,0" gives two entries.
            Difficulties.clear();
            for (const auto& part : Split(v)) {
                int d = 0;
                if (!Number(part, d) || d < 0 || d > 3) return error = "--difficulties: " + part + " is not 0 to 3", false;
                Difficulties.push_back(d);
            }
            if (Difficulties.empty()) return error = "--difficulties: an empty list", false;
        } else if (arg == "--runs") {
            // The order of the tests matters: Number runs only once a value was read, and the
            // range is checked on what it stored in Runs.
            if (!value(v) || !Number(v, Runs) || Runs < 1 || Runs > 1000000)
                return error = "--runs: a number from 1 to 1000000", false;
        } else if (arg == "--seed") {
            if (!value(v) || !Number(v, Seed)) return error = "--seed: a whole number", false;
        } else if (arg == "--fame") {
            if (!value(v) || !Number(v, Fame) || Fame < 0 || Fame > 10000000)
                return error = "--fame: a number from 0 to 10000000", false;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

// Equal arguments give equal seeds, so one run can be replayed without the others. Changing a
// constant here changes the outcome of every seeded run. The sum is unsigned and may wrap, and the
// + 1 keeps a job code of 0 from dropping out of it.
uint64_t RunSeed(uint64_t base, JobCode job, DungeonCode start, int index) {
    // splitmix64 over the run's coordinates: neighbouring runs get unrelated seeds.
    uint64_t x = base * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(static_cast<int>(job) + 1) * 0xBF58476D1CE4E5B9ull +
                 static_cast<uint64_t>(static_cast<int>(start)) * 0x94D049BB133111EBull + static_cast<uint64_t>(index);
    // Each mixing step can be undone, so different sums never end in the same seed. Within one
    // job, dungeon and base, every index thus gets its own.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace sim
