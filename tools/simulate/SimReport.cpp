/*
 * Folds finished runs into one running total per job, start dungeon and difficulty, then prints
 * those totals in three formats. Add is the sole writer: it finds or creates the group and raises
 * its counters and maps, keeping sums and counts rather than averages. The rates are worked out
 * from these when a report is written, so more runs can be added between reports. Table and Csv
 * share the derived figures and card lists, while Json writes the raw counts. Groups appear in the
 * order their first run was added.
 */
#include "tools/simulate/SimReport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace sim {

using namespace game;

namespace {

// The buffer bounds the output, so an overlong number is cut rather than written past the end.
std::string Fixed(double value, int digits = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The best and the worst few cards, as "id (win%)" lists.
std::string CardList(const GroupStats& g, bool best, size_t count) {
    // Cards below the battle minimum drop out first, since one lucky win would otherwise rank at
    // 100%.
    auto ranked = g.RankedCards(SimReport::MIN_CARD_BATTLES);
    // Reversing the whole ranking puts the lowest win rate first. With no more than `count` ranked
    // cards, the best and worst lists hold the same cards in opposite order.
    if (!best) std::reverse(ranked.begin(), ranked.end());
    std::string out;
    for (size_t i = 0; i < ranked.size() && i < count; ++i) {
        // Entries are joined by spaces, so the joining adds no commas to the CSV column.
        if (!out.empty()) out += ' ';
        out += ranked[i].first + "(" + Fixed(ranked[i].second.WinRate() * 100, 0) + "%)";
    }
    return out.empty() ? "-" : out;
}

}  // namespace

// Each run sits under exactly one cleared count, so adding the buckets from `n` up counts no run
// twice. With {0:4, 2:3, 3:2, 5:1} and n = 3, that is 2 + 1 of 10 runs, or 0.3.
double GroupStats::ClearedAtLeast(int n) const {
    int runs = 0;
    for (const auto& [cleared, count] : ClearedDungeons)
        if (cleared >= n) runs += count;
    return Runs ? static_cast<double>(runs) / Runs : 0.0;
}

double GroupStats::DungeonClearRate(DungeonCode code) const {
    const auto it = EnteredCleared.find(code);
    // The -1 separates "never entered" from a true rate of 0, and the test also guards the
    // division.
    if (it == EnteredCleared.end() || it->second.first == 0) return -1.0;
    return static_cast<double>(it->second.second) / it->second.first;
}

int GroupStats::Deaths() const {
    int deaths = 0;
    for (const auto& [floor, count] : DeathFloors) deaths += count;
    return deaths;
}

// The strict comparison over an ascending map settles ties for the lowest floor: {3:2, 7:2} gives
// 3.
int GroupStats::CommonDeathFloor() const {
    int floor = -1, most = 0;
    for (const auto& [f, count] : DeathFloors)
        if (count > most) {
            floor = f;
            most = count;
        }
    return floor;
}

// Counts causes over all floors, not just the one CommonDeathFloor returns, so the two may come
// from different runs. A tie goes to the cause that sorts first.
std::string GroupStats::CommonDeathCause() const {
    std::string cause;
    int most = 0;
    for (const auto& [c, count] : DeathCauses)
        if (count > most) {
            cause = c;
            most = count;
        }
    return cause;
}

std::vector<std::pair<std::string, CardStats>> GroupStats::RankedCards(int minBattles) const {
    std::vector<std::pair<std::string, CardStats>> ranked;
    for (const auto& entry : Cards)
        if (entry.second.Battles >= minBattles) ranked.push_back(entry);
    // The stable sort leaves equal win rates in the id order of the map, so the same data gives
    // the same list.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second.WinRate() > b.second.WinRate(); });
    return ranked;
}

// The pointer refers into the vector, so an Add that creates a group can invalidate it.
const GroupStats* SimReport::Find(JobCode job, DungeonCode start, int difficulty) const {
    for (const auto& g : _groups)
        if (g.Job == job && g.Start == start && g.Difficulty == difficulty) return &g;
    return nullptr;
}

void SimReport::Add(const RunLog& run) {
    // The cast is sound because `_groups` is not const in this method; it lets Add reuse the const
    // lookup.
    GroupStats* g = const_cast<GroupStats*>(Find(run.Setup.Job, run.Setup.Start, run.Setup.Difficulty));
    if (!g) {
        _groups.emplace_back();
        g = &_groups.back();
        g->Job = run.Setup.Job;
        g->Start = run.Setup.Start;
        g->Difficulty = run.Setup.Difficulty;
    }
    g->Runs += 1;
    // The first dungeon in the log stands for the start dungeon.
    if (!run.Dungeons.empty() && run.Dungeons.front().Cleared) g->StartCleared += 1;
    if (run.Completed) g->Completed += 1;
    g->ClearedDungeons[run.ClearedCount()] += 1;
    // An empty cause marks a run that did not fall. Both maps grow together here, which is why
    // Deaths can sum the floors alone.
    if (!run.DeathCause.empty()) {
        g->DeathFloors[run.DeathFloor] += 1;
        g->DeathCauses[run.DeathCause] += 1;
    }
    for (const auto& battle : run.Battles) {
        g->Battles += 1;
        g->BattleTurns += battle.Turns;
        // Works on a sorted copy without duplicates, as unique removes only neighbours. A card
        // played three times in one won battle adds 1 to Battles and 1 to Won, so its win rate is
        // a share of battles, not of plays.
        std::vector<std::string> played = battle.Played;
        std::sort(played.begin(), played.end());
        played.erase(std::unique(played.begin(), played.end()), played.end());
        for (const auto& id : played) {
            CardStats& card = g->Cards[id];
            card.Battles += 1;
            if (battle.End == BattleEnd::Won) card.Won += 1;
        }
    }
    for (const auto& dungeon : run.Dungeons) {
        // A dungeon's first entry creates a zeroed pair here; `first` counts entries and `second`
        // clears.
        auto& entry = g->EnteredCleared[dungeon.Code];
        entry.first += 1;
        entry.second += dungeon.Cleared ? 1 : 0;
        auto& food = g->FoodAtEnd[dungeon.Code];
        food.first += dungeon.FoodAtEnd;
        food.second += 1;
    }
    g->Fame += run.Fame;
}

std::string SimReport::Table() const {
    std::ostringstream out;
    char line[512];
    std::snprintf(line, sizeof line, "%-12s %-10s %4s %6s %7s %7s %9s %-16s %7s %6s %7s  %s\n", "job", "start",
                  "diff", "runs", "clear%", "3+dun%", "deathFl", "cause", "turns/b", "food", "fame", "best / worst cards");
    out << line;
    for (const auto& g : _groups) {
        long foodSum = 0;
        int foodN = 0;
        // Pools the food of all dungeons, so each visit weighs the same: sums of 12 over 3 visits
        // and 2 over 1 give 14 / 4 = 3.5, not the 3.0 of averaging the two means.
        for (const auto& [code, food] : g.FoodAtEnd) {
            foodSum += food.first;
            foodN += food.second;
        }
        const int floor = g.CommonDeathFloor();
        // The temporary strings behind the c_str() calls live until the end of this statement, so
        // they must stay inside the call.
        std::snprintf(line, sizeof line, "%-12s %-10s %4d %6d %7s %7s %9s %-16s %7s %6s %7s  %s / %s\n",
                      ToString(g.Job).c_str(), ToString(g.Start).c_str(), g.Difficulty, g.Runs,
                      Fixed(g.ClearRate() * 100, 1).c_str(), Fixed(g.ClearedAtLeast(3) * 100, 1).c_str(),
                      floor < 0 ? "-" : std::to_string(floor).c_str(),
                      g.CommonDeathCause().empty() ? "-" : g.CommonDeathCause().c_str(),
                      Fixed(g.TurnsPerBattle(), 2).c_str(), Fixed(foodN ? static_cast<double>(foodSum) / foodN : 0, 1).c_str(),
                      Fixed(g.FamePerRun(), 1).c_str(), CardList(g, true, 3).c_str(), CardList(g, false, 3).c_str());
        out << line;
    }
    return out.str();
}

// Rates are fractions here, not the percentages of Table: 0.3000 against 30.0. A group without
// deaths has floor -1 and an empty cause instead of dashes.
std::string SimReport::Csv() const {
    std::ostringstream out;
    out << "job,start,difficulty,runs,start_cleared,clear_rate,cleared_3plus_rate,deaths,common_death_floor,"
           "common_death_cause,battles,turns_per_battle,fame_per_run,best_cards,worst_cards\n";
    for (const auto& g : _groups)
        out << ToString(g.Job) << ',' << ToString(g.Start) << ',' << g.Difficulty << ',' << g.Runs << ','
            << g.StartCleared << ',' << Fixed(g.ClearRate(), 4) << ',' << Fixed(g.ClearedAtLeast(3), 4) << ','
            << g.Deaths() << ',' << g.CommonDeathFloor() << ',' << g.CommonDeathCause() << ',' << g.Battles << ','
            << Fixed(g.TurnsPerBattle(), 3) << ',' << Fixed(g.FamePerRun(), 2) << ',' << CardList(g, true, 3)
            << ',' << CardList(g, false, 3) << '\n';
    return out.str();
}

std::string SimReport::Json() const {
    std::ostringstream out;
    out << "{\"groups\":[";
    bool firstGroup = true;
    for (const auto& g : _groups) {
        if (!firstGroup) out << ',';
        firstGroup = false;
        out << "{\"job\":" << Quoted(ToString(g.Job)) << ",\"start\":" << Quoted(ToString(g.Start))
            << ",\"difficulty\":" << g.Difficulty << ",\"runs\":" << g.Runs << ",\"start_cleared\":" << g.StartCleared
            << ",\"battles\":" << g.Battles << ",\"battle_turns\":" << g.BattleTurns << ",\"fame\":" << g.Fame;
        out << ",\"cleared_dungeons\":{";
        // `first` is reset for each nested object, so a comma goes only between its entries.
        bool first = true;
        for (const auto& [n, count] : g.ClearedDungeons) {
            // JSON object keys must be strings, so the number is quoted.
            out << (first ? "" : ",") << Quoted(std::to_string(n)) << ':' << count;
            first = false;
        }
        out << "},\"death_floors\":{";
        first = true;
        for (const auto& [floor, count] : g.DeathFloors) {
            out << (first ? "" : ",") << Quoted(std::to_string(floor)) << ':' << count;
            first = false;
        }
        out << "},\"death_causes\":{";
        first = true;
        for (const auto& [cause, count] : g.DeathCauses) {
            out << (first ? "" : ",") << Quoted(cause) << ':' << count;
            first = false;
        }
        out << "},\"food_at_end\":{";
        first = true;
        for (const auto& [code, food] : g.FoodAtEnd) {
            out << (first ? "" : ",") << Quoted(ToString(code)) << ":{\"sum\":" << food.first
                << ",\"dungeons\":" << food.second << '}';
            first = false;
        }
        out << "},\"dungeons\":{";
        first = true;
        for (const auto& [code, entry] : g.EnteredCleared) {
            out << (first ? "" : ",") << Quoted(ToString(code)) << ":{\"entered\":" << entry.first
                << ",\"cleared\":" << entry.second << '}';
            first = false;
        }
        out << "},\"cards\":{";
        first = true;
        for (const auto& [id, card] : g.Cards) {
            out << (first ? "" : ",") << Quoted(id) << ":{\"battles\":" << card.Battles << ",\"won\":" << card.Won << '}';
            first = false;
        }
        out << "}}";
    }
    out << "]}\n";
    return out.str();
}

}  // namespace sim
