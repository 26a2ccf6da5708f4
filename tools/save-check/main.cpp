// save-check DATA_DIR
//
// Looks at the store a game keeps in DATA_DIR (its prefs.db) without the game: the database passes
// SQLite's integrity check, the save entry is text that the game's reader accepts, and nothing was
// moved aside as unreadable. Prints one line, "ok moves=N bytes=B" (N is the play's move counter,
// summed over the difficulties; it only ever grows, so it shows lost progress), or what is wrong.
// Exit status: 0 sound, 1 damaged, 2 usage, 3 no store yet. Safe while the game runs: SQLite's
// journal lets a reader in beside the game's writer.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BuildConfig.h"
#include "engine/core/Debug.h"
#include "engine/io/Json.h"
#include "game/records/GameRecord.h"

#include <nlohmann/json.hpp>

namespace {

int Broken(const std::string& why) {
    std::printf("broken: %s\n", why.c_str());
    return 1;
}

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() {
        if (db) sqlite3_close(db);
    }
};

struct Statement {
    sqlite3_stmt* statement = nullptr;
    ~Statement() {
        if (statement) sqlite3_finalize(statement);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save-check DATA_DIR\n");
        return 2;
    }
    engine::Debug::SetLogEnabled(false);
    const std::filesystem::path file = std::filesystem::path(argv[1]) / "prefs.db";
    if (!std::filesystem::exists(file)) {
        std::printf("no store: %s\n", file.c_str());
        return 3;
    }
    Connection c;
    if (sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return Broken(std::string("cannot open: ") + sqlite3_errmsg(c.db));
    sqlite3_busy_timeout(c.db, 5000);

    {
        Statement s;
        if (sqlite3_prepare_v2(c.db, "PRAGMA integrity_check", -1, &s.statement, nullptr) != SQLITE_OK)
            return Broken(std::string("not a database: ") + sqlite3_errmsg(c.db));
        if (sqlite3_step(s.statement) != SQLITE_ROW) return Broken(std::string("integrity check: ") + sqlite3_errmsg(c.db));
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(s.statement, 0));
        if (!verdict || std::string(verdict) != "ok")
            return Broken(std::string("integrity check: ") + (verdict ? verdict : "no answer"));
    }

    const std::string key = engine::build::PRODUCT_NAME;
    Statement s;
    if (sqlite3_prepare_v2(c.db, "SELECT key, kind, text FROM prefs WHERE key = ?1 OR key LIKE ?1 || '.broken%'", -1,
                           &s.statement, nullptr) != SQLITE_OK)
        return Broken(std::string("no prefs table: ") + sqlite3_errmsg(c.db));
    sqlite3_bind_text(s.statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string text;
    bool found = false;
    int step;
    while ((step = sqlite3_step(s.statement)) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s.statement, 0));
        if (name != key) return Broken("an unreadable save was moved aside under \"" + name + "\"");
        if (sqlite3_column_int(s.statement, 1) != 0) return Broken("the save entry is not text");
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(s.statement, 2));
        text = value ? value : "";
        found = true;
    }
    if (step != SQLITE_DONE) return Broken(std::string("reading the save: ") + sqlite3_errmsg(c.db));
    if (!found) {
        std::printf("ok moves=0 bytes=0\n");
        return 0;
    }

    game::GameRecord record;
    if (auto error = engine::FromJson(text, record)) return Broken("the save does not read: " + error->message);
    // The reader took it; the counter is summed from the text, as the record keeps its list to itself.
    long long moves = 0;
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_object() && document.contains("_playRecords") && document["_playRecords"].is_array())
        for (const auto& status : document["_playRecords"]) {
            if (!status.is_object() || !status.contains("PlayRecord")) continue;
            const auto& play = status["PlayRecord"];
            if (play.is_object() && play.contains("SumMoveNum") && play["SumMoveNum"].is_number_integer())
                moves += play["SumMoveNum"].get<long long>();
        }
    std::printf("ok moves=%lld bytes=%zu\n", moves, text.size());
    return 0;
}
