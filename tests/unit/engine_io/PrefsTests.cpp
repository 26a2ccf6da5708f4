/*
 * Exercises preferences at three levels: a PrefsStore in memory, a PrefsStore backed by a SQLite
 * file, and the static Prefs facade that holds one store for the whole process. Reads are answered
 * from memory while writes reach the file later through a writer, so the tests open a second
 * connection or reopen the file to learn what was really saved. Writer options stretch or shorten
 * the wait before a commit and inject SQLite error codes at named steps. Each facade test ends by
 * closing the store or returning to the memory backend, because the facade outlives the test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "engine/core/Debug.h"
#include "engine/io/Prefs.h"
#include "engine/io/PrefsStore.h"

using namespace engine;

namespace {

// Gives an empty string when the file cannot be opened, so a missing file and an empty one look
// the same to the caller.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The temporary stream is flushed and closed at the end of the
// statement, so the bytes can be read by the next one.
void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Captures error messages written to the engine log during a test.
class LogCapture {
  public:
    LogCapture() {
        Debug::SetConsoleEnabled(false);
        // The listener holds this object's address, so the destructor has to unregister it before
        // the vector goes away.
        _token = Debug::AddListener([this](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
    }
    ~LogCapture() {
        Debug::RemoveListener(_token);
        // Turns the console on rather than restoring an earlier state, so an inner capture would
        // switch it on while an outer one still runs.
        Debug::SetConsoleEnabled(true);
    }
    std::vector<std::string> errors;

  private:
    int _token;
};

// The row as another connection sees it: what is really on disk.
std::optional<std::string> TextOnDisk(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    // Read-only mode never creates the file. A missing file, a missing table and a missing row all
    // end as nullopt.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // Kind 0 marks a text row, so a key that holds a float also gives nullopt.
        if (sqlite3_prepare_v2(db, "SELECT text FROM prefs WHERE key = ?1 AND kind = 0", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The text pointer belongs to the statement, so it is copied into the result before
            // the statement is finalized.
            if (sqlite3_step(statement) == SQLITE_ROW)
                result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return result;
}

// Runs the same checks on a memory store and on a file store.
void CheckValues(PrefsStore& store) {
    store.SetString("name", "鍛冶屋");
    store.SetString("empty", "");
    store.SetFloat("volume", 0.1f);
    store.SetFloat("negative", -2.5f);
    store.SetString("gone", "x");
    store.DeleteKey("gone");
    // Deleting a key that was never set must be harmless.
    store.DeleteKey("never");

    EXPECT_EQ(store.GetString("name"), "鍛冶屋");
    // An empty text is a stored value, not a missing one, so the default must not replace it.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetFloat("negative"), -2.5f);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetString("gone", "default"), "default");
    EXPECT_EQ(store.GetFloat("missing", 7.0f), 7.0f);
    // Texts and floats stay apart: asking for the other kind gives the default.
    EXPECT_EQ(store.GetString("volume", "default"), "default");
    EXPECT_EQ(store.GetFloat("name", 3.0f), 3.0f);
    // A key may change kind.
    store.SetFloat("name", 4.0f);
    EXPECT_EQ(store.GetFloat("name"), 4.0f);
    // Puts the text back after the change of kind, because the reopening test expects "name" to
    // hold it in the file.
    store.SetString("name", "鍛冶屋");
}

TEST(PrefsStoreTest, MemoryStoreKeepsTextsAndFloatsApart) {
    PrefsStore store;
    CheckValues(store);
    // A store without a file is not durable, yet its Flush succeeds since nothing is waiting to be
    // written.
    EXPECT_FALSE(store.IsDurable());
    EXPECT_TRUE(store.Flush());
}

TEST(PrefsStoreTest, ValuesSurviveClosingAndReopeningTheFile) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    // Larger than the biggest page SQLite allows (65536 bytes), so the value has to be spread over
    // several pages and put together again on loading.
    const std::string big(300000, 'z');
    {
        std::string error;
        auto store = PrefsStore::OpenSqlite(file, &error);
        ASSERT_TRUE(store) << error;
        EXPECT_TRUE(store->IsDurable());
        CheckValues(*store);
        // There is no Flush or Close here: leaving the block destroys the store, and that alone
        // has to commit everything.
        store->SetString("big", big);
    }
    std::string error;
    auto store = PrefsStore::OpenSqlite(file, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetString("name"), "鍛冶屋");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    // The comparison is exact. 0.1f has no exact binary form, so this passes only if the same
    // float comes back from the file.
    EXPECT_EQ(store->GetFloat("volume"), 0.1f);
    EXPECT_EQ(store->GetFloat("negative"), -2.5f);
    EXPECT_EQ(store->GetString("volume", "default"), "default");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("big"), big);
}

TEST(PrefsStoreTest, PendingWritesAreCommittedOnClose) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    {
        std::string error;
        // A window far longer than the test: only Close can have written these.
        auto store = PrefsStore::OpenSqlite(file, &error, {std::chrono::milliseconds(60000)});
        ASSERT_TRUE(store) << error;
        store->SetString("save", "first");
        // The writer is held as well as slowed, so the zero transactions below are certain and
        // Close has to commit in spite of the pause.
        store->writer()->Pause();
        store->SetString("save", "latest");
        store->SetFloat("volume", 0.5f);
        EXPECT_EQ(store->writer()->stats().transactions, 0u);
        store->Close();
        // After Close the store still answers from memory.
        EXPECT_EQ(store->GetString("save"), "latest");
    }
    // "first" was still pending when "latest" replaced it, so only the newer text may reach the
    // file.
    EXPECT_EQ(TextOnDisk(file, "save"), "latest");
    std::string error;
    auto store = PrefsStore::OpenSqlite(file, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
}

TEST(PrefsStoreTest, FlushPutsEverythingOnDiskWhileTheStoreStaysOpen) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    std::string error;
    auto store = PrefsStore::OpenSqlite(file, &error, {std::chrono::milliseconds(60000)});
    ASSERT_TRUE(store) << error;
    store->SetString("save", "one");
    EXPECT_EQ(TextOnDisk(file, "save"), std::nullopt);  // still waiting in the coalescing window
    // Flush does not wait out the 60 second window, and it returns after the commit, so the other
    // connection sees the row at once.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(TextOnDisk(file, "save"), "one");
    // A delete is queued like any other write and needs its own Flush before the row leaves the
    // file.
    store->DeleteKey("save");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(TextOnDisk(file, "save"), std::nullopt);
}

TEST(PrefsStoreTest, RepeatedWritesOfAKeyBecomeOneRowInOneTransaction) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    std::string error;
    auto store = PrefsStore::OpenSqlite(file, &error);
    ASSERT_TRUE(store) << error;
    // Without the pause the writer could commit partway through the loop, and the counts below
    // would depend on timing.
    store->writer()->Pause();
    for (int i = 0; i < 100; ++i) store->SetString("save", "v" + std::to_string(i));
    store->SetFloat("volume", 1.0f);
    store->SetString("temp", "x");
    // The delete takes the place of the pending text instead of cancelling it, which is why "temp"
    // still costs one of the three row writes.
    store->DeleteKey("temp");
    store->writer()->Resume();
    ASSERT_TRUE(store->Flush());
    const auto stats = store->writer()->stats();
    EXPECT_EQ(stats.transactions, 1u);
    EXPECT_EQ(stats.rowWrites, 3u);  // "save" once, "volume", and the delete of "temp"
    EXPECT_EQ(stats.failures, 0u);
    EXPECT_EQ(TextOnDisk(file, "save"), "v99");
    EXPECT_EQ(TextOnDisk(file, "temp"), std::nullopt);
}

TEST(PrefsStoreTest, CommitRefusedByTheFileIsKeptReportedAndRetried) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    std::string error;
    auto store =
        PrefsStore::OpenSqlite(file, &error, {std::chrono::milliseconds(0), std::chrono::milliseconds(30)});
    ASSERT_TRUE(store) << error;
    // Another connection holds the write lock, as a second running copy of the game would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction takes the lock at once, before anything is written, so the store's
    // commit is refused from here until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    store->SetString("save", "kept");
    // A failed Flush reports false but drops nothing: the value stays readable in memory and stays
    // queued for the file.
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetString("save"), "kept");
    EXPECT_GE(store->writer()->stats().failures, 1u);
    EXPECT_EQ(store->writer()->stats().transactions, 0u);
    ASSERT_FALSE(log.errors.empty()) << "the failure is logged on the caller's thread";
    EXPECT_NE(log.errors[0].find("will retry"), std::string::npos) << log.errors[0];

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing was set again since the refusal, so "kept" can only reach the file if the writer
    // held on to it.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(TextOnDisk(file, "save"), "kept");
}

TEST(PrefsStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    // Each entry spoils the file in a different way: no SQLite header at all, a sound database
    // whose prefs table has other columns, and a real store with damage behind an intact
    // beginning.
    const Case cases[] = {
        {"random bytes", [](const std::string& file) { WriteFile(file, std::string(5000, '\x5a')); }},
        {"another program's database",
         [](const std::string& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs (a INTEGER); INSERT INTO prefs VALUES (1);", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"damaged pages",
         [](const std::string& file) {
             {
                 auto store = PrefsStore::OpenSqlite(file, nullptr);
                 // 200 texts of 500 bytes make at least 100000 bytes, so there is plenty of
                 // content beyond offset 4096 to damage. The store closes at the end of this
                 // block, before the file is read back.
                 for (int i = 0; i < 200; ++i)
                     store->SetString("k" + std::to_string(i), std::string(500, 'q'));
             }
             std::string content = ReadFile(file);
             // Starting at 4096 leaves the SQLite header whole, so the damage cannot be seen from
             // the header alone. Every seventh byte becomes the low byte of i * 31; for i = 4096
             // that is 126976, whose low byte is 0.
             for (std::size_t i = 4096; i < content.size(); i += 7) content[i] = static_cast<char>(i * 31);
             WriteFile(file, content);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.File("prefs.db");
        c.spoil(file);
        // Taken before the store is opened, to compare with the file that is moved aside.
        const std::string spoiled = ReadFile(file);
        LogCapture log;
        std::string error;
        auto store = PrefsStore::OpenSqlite(file, &error);
        ASSERT_TRUE(store) << error;
        // The damaged store did contain "k1", so this shows that the new store starts empty and
        // does not pick up rows from the old file.
        EXPECT_FALSE(store->HasKey("k1"));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("could not be read"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(file + ".broken"), std::string::npos) << log.errors[0];
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary content.
        EXPECT_TRUE(ReadFile(file + ".broken") == spoiled) << "the broken file is kept as it was";

        store->SetString("save", "new");
        // The old store must be gone before the file is opened again. Plain assignment would open
        // the new store first, while "save" might still be waiting in the old one.
        store.reset();
        store = PrefsStore::OpenSqlite(file, &error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetString("save"), "new");
    }
}

TEST(PrefsStoreTest, SecondBrokenFileDoesNotReplaceTheFirstOne) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    LogCapture log;
    WriteFile(file, std::string(3000, 'a'));
    // The returned store is destroyed at once, so the file is closed before the next WriteFile
    // spoils it again.
    ASSERT_TRUE(PrefsStore::OpenSqlite(file, nullptr));
    WriteFile(file, std::string(3000, 'b'));
    ASSERT_TRUE(PrefsStore::OpenSqlite(file, nullptr));
    // The first file keeps the plain suffix and the later one gets a number, so no earlier copy is
    // lost.
    EXPECT_EQ(ReadFile(file + ".broken"), std::string(3000, 'a'));
    EXPECT_EQ(ReadFile(file + ".broken.1"), std::string(3000, 'b'));
}

TEST(PrefsStoreTest, FileInAMissingFolderIsRefusedWithoutTouchingAnything) {
    TempDir dir;
    std::string error;
    auto store = PrefsStore::OpenSqlite(dir.File("no/such/folder/prefs.db"), &error);
    EXPECT_FALSE(store);
    EXPECT_NE(error.find("prefs.db"), std::string::npos) << error;
    // An empty folder proves that neither the file nor the missing parent folders were created.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(PrefsFacadeTest, OpenWriteCloseReopenThroughTheStaticStore) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    std::string error;
    ASSERT_TRUE(Prefs::OpenSqlite(file, &error)) << error;
    Prefs::SetString("AnvilSave", "{\"IsLoaded\":true}");
    Prefs::SetFloat("Volume", 0.75f);
    Prefs::Flush();
    EXPECT_EQ(TextOnDisk(file, "AnvilSave"), "{\"IsLoaded\":true}");
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("AnvilSave")) << "after Close the facade answers from an empty memory store";

    ASSERT_TRUE(Prefs::OpenSqlite(file, &error)) << error;
    EXPECT_EQ(Prefs::GetString("AnvilSave"), "{\"IsLoaded\":true}");
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.75f);
    // No Flush follows. The check after the last reopening needs this delete to be committed when
    // the facade lets go of the file store.
    Prefs::DeleteKey("AnvilSave");

    // A failed open leaves the facade usable.
    EXPECT_FALSE(Prefs::OpenSqlite(dir.File("missing/prefs.db"), &error));
    Prefs::SetString("still", "works");
    EXPECT_EQ(Prefs::GetString("still"), "works");

    Prefs::UseMemoryBackend();
    // "still" was set after the failed open, and changing to the memory backend starts from an
    // empty store.
    EXPECT_FALSE(Prefs::HasKey("still"));
    ASSERT_TRUE(Prefs::OpenSqlite(file, &error)) << error;
    EXPECT_FALSE(Prefs::HasKey("AnvilSave"));
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.75f);
    Prefs::UseMemoryBackend();
}

// A store on a disk that refuses it: the file as it was, byte for byte, whatever the game does next.
TEST(PrefsOpenForGameTest, AStoreThatCannotBeWrittenIsReadAndLeftAsItWas) {
    struct Case {
        const char* name;
        int refusal;  // what the disk answers when the file is opened for writing
    };
    const Case cases[] = {{"read-only folder", SQLITE_READONLY},
                          {"full disk", SQLITE_FULL},
                          {"permission refused", SQLITE_CANTOPEN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.File("prefs.db");
        {
            // The store is made without any fault and closed at the end of the block, so a
            // complete file with the save exists before the refusal begins.
            auto store = PrefsStore::OpenSqlite(file, nullptr);
            ASSERT_TRUE(store);
            store->SetString("save", "{\"run\":1}");
        }
        const std::string before = ReadFile(file);
        ASSERT_FALSE(before.empty());

        SqlitePrefsWriter::Options refusing;
        // The hook is asked at each named step, and a code other than SQLITE_OK makes that step
        // fail. Here only "open" is refused, which imitates the disk without changing real
        // permissions. It refers to the loop's case, so the store is closed before the iteration
        // ends.
        refusing.fault = [&](const char* step) {
            return std::string(step) == "open" ? c.refusal : SQLITE_OK;
        };
        LogCapture log;
        const PrefsOpenReport report = Prefs::OpenForGame(file, refusing);
        EXPECT_EQ(report.result, PrefsOpenReport::Result::ReadOnly);
        EXPECT_FALSE(report.reason.empty());
        // The report is also kept by the facade, so code that did not make the call can still ask
        // how the opening went.
        EXPECT_EQ(Prefs::LastOpenReport().result, PrefsOpenReport::Result::ReadOnly);
        EXPECT_EQ(Prefs::GetString("save"), "{\"run\":1}") << "the save is there to play";
        EXPECT_FALSE(Prefs::Store().IsDurable());
        // This write is accepted in memory only, and Close must not try to bring it to the file.
        Prefs::SetString("save", "{\"run\":2}");
        Prefs::Close();
        EXPECT_EQ(ReadFile(file), before) << "nothing was written over the save";
        EXPECT_EQ(TextOnDisk(file, "save"), "{\"run\":1}");
    }
}

TEST(PrefsOpenForGameTest, AStoreThatCannotBeOpenedAtAllLeavesEverythingAlone) {
    TempDir dir;
    // A folder where the file should be: nothing can open it, for writing or reading.
    std::filesystem::create_directories(dir.File("prefs.db/inside"));
    LogCapture log;
    // Unlike the read-only result, nothing could be loaded here, so the facade goes on with memory
    // alone and the reason names the path.
    const PrefsOpenReport report = Prefs::OpenForGame(dir.File("prefs.db"));
    EXPECT_EQ(report.result, PrefsOpenReport::Result::Unavailable);
    EXPECT_NE(report.reason.find("prefs.db"), std::string::npos) << report.reason;
    Prefs::SetString("save", "memory only");
    EXPECT_EQ(Prefs::GetString("save"), "memory only");
    Prefs::Close();
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("prefs.db/inside")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.db.broken"))) << "not taken for a damaged file";

    Prefs::UseMemoryBackend();
    // Returning to the memory backend also resets the report, so an earlier failure does not
    // linger.
    EXPECT_EQ(Prefs::LastOpenReport().result, PrefsOpenReport::Result::Opened);
}

TEST(PrefsOpenForGameTest, ADamagedFileMovedAsideIsReported) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    // 4000 letters carry no SQLite header, so the file is treated as damaged and replaced.
    WriteFile(file, std::string(4000, 'z'));
    LogCapture log;
    const PrefsOpenReport report = Prefs::OpenForGame(file);
    EXPECT_EQ(report.result, PrefsOpenReport::Result::Opened);
    EXPECT_EQ(report.movedAside, file + ".broken");
    EXPECT_EQ(ReadFile(file + ".broken"), std::string(4000, 'z'));
    Prefs::Close();
    // The report describes one opening only: the second one finds the replacement file in order
    // and moves nothing.
    EXPECT_TRUE(Prefs::OpenForGame(file).movedAside.empty()) << "the new file reads";
    Prefs::Close();
}

TEST(PrefsOpenForGameTest, ADiskThatFillsUpDuringPlayKeepsTheLastSaveAndCountsTheFailures) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    // Atomic because the test flips it while the writer may be asking the hook from another
    // thread.
    std::atomic<bool> full{false};
    SqlitePrefsWriter::Options options;
    options.coalesceWindow = std::chrono::milliseconds(0);
    options.fault = [&](const char* step) {
        // Only the commit fails, so the store opens normally and the refusal comes at the last
        // moment of a write.
        return full && std::string(step) == "commit" ? SQLITE_FULL : SQLITE_OK;
    };
    ASSERT_EQ(Prefs::OpenForGame(file, options).result, PrefsOpenReport::Result::Opened);
    Prefs::SetString("save", "first");
    EXPECT_TRUE(Prefs::Store().Flush());
    // Kept as a baseline, so the later check can show that a failed commit is not counted as
    // written.
    const uint64_t written = Prefs::WritesCommitted();
    EXPECT_GE(written, 1u);
    EXPECT_EQ(Prefs::WriteFailures(), 0u);

    full = true;
    LogCapture log;
    Prefs::SetString("save", "second");
    EXPECT_FALSE(Prefs::Store().Flush());
    EXPECT_GE(Prefs::WriteFailures(), 1u);
    EXPECT_EQ(Prefs::WritesCommitted(), written);
    EXPECT_EQ(TextOnDisk(file, "save"), "first") << "the last good save is intact";
    EXPECT_EQ(Prefs::GetString("save"), "second") << "play goes on from memory";

    full = false;
    // No value is set again, so success here means the refused write was still queued.
    EXPECT_TRUE(Prefs::Store().Flush());
    EXPECT_EQ(TextOnDisk(file, "save"), "second") << "retried once there is room";
    // The hook refers to the local flag, so the store has to be closed before the test returns.
    Prefs::Close();
}

TEST(PrefsStoreTest, ARowOfAnotherKindIsLoadedAsItIsAndSurvivesOtherWrites) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    {
        auto store = PrefsStore::OpenSqlite(file, nullptr);
        ASSERT_TRUE(store);
        store->SetString("other", "x");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The row is planted with plain SQL to give it kind 7 and fill both the text and number
    // columns.
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO prefs (key, kind, text, number) VALUES ('save', 7, '{\"a\":1}', 2.5)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    std::string error;
    auto store = PrefsStore::OpenSqlite(file, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->HasKey("save")) << "something is there, even if not a text";
    EXPECT_EQ(store->GetString("save", "none"), "none");
    auto raw = store->Get("save");
    ASSERT_TRUE(raw);
    EXPECT_EQ(static_cast<int>(raw->kind), 7);
    EXPECT_EQ(raw->text(), "{\"a\":1}");
    // Moved by its owner, it keeps kind and both columns.
    store->Set("save.kept", *raw);
    // An ordinary write to another key must not drop or rewrite the rows of unknown kind.
    store->SetString("other", "y");
    store.reset();
    store = PrefsStore::OpenSqlite(file, &error);
    ASSERT_TRUE(store) << error;
    auto kept = store->Get("save.kept");
    ASSERT_TRUE(kept);
    EXPECT_EQ(static_cast<int>(kept->kind), 7);
    EXPECT_EQ(kept->text(), "{\"a\":1}");
    EXPECT_EQ(kept->number, 2.5f);
    // Storing the entry under a second key leaves the first row in place.
    EXPECT_TRUE(store->HasKey("save"));
}

}  // namespace
