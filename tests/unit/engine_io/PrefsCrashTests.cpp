#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"
#include "engine/io/Prefs.h"
#include "engine/io/PrefsStore.h"

using namespace engine;

namespace {

// A value that proves its own completeness: its number, its length, and a body derived from both
// (cheap to make, so the writer spends its time committing, where a kill matters).
std::string MakeValue(long n) {
    const std::size_t length = 2000 + static_cast<std::size_t>(n * 7919 % 60000);
    return std::to_string(n) + ":" + std::to_string(length) + ":" +
           std::string(length, static_cast<char>('a' + n % 26)) + ":end";
}

// The number of a complete value, or -1 when the text is torn or foreign.
long NumberOf(const std::string& value) {
    const auto first = value.find(':');
    if (first == std::string::npos || first == 0) return -1;
    const long n = std::stol(value.substr(0, first));
    return MakeValue(n) == value ? n : -1;
}

// Child process: keeps writing newer values as fast as it can until it is killed; tells the parent
// through readyFd once its first value is committed, so every kill lands while it is writing.
[[noreturn]] void WriteForever(const std::string& file, int readyFd) {
    std::string error;
    auto store = PrefsStore::OpenSqlite(file, &error, {std::chrono::milliseconds(0)});
    if (!store) _exit(3);
    long n = store->HasKey("save") ? NumberOf(store->GetString("save")) + 1 : 0;
    bool told = false;
    for (;; ++n) {
        store->SetString("save", MakeValue(n));
        store->SetFloat("count", static_cast<float>(n));
        if (n % 2 == 0 && store->Flush() && !told) {
            told = write(readyFd, "r", 1) == 1;
        }
    }
}

TEST(PrefsCrashTest, KilledWriterLeavesACompleteValue) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(0, 60);
    long last = -1;
    for (int round = 0; round < 12; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            WriteForever(file, ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;  // returns early if the child died
        close(ready[0]);
        if (started) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer died before its first commit";
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with status " << WEXITSTATUS(status);

        std::string error;
        auto store = PrefsStore::OpenSqlite(file, &error);
        ASSERT_TRUE(store) << error;
        if (!store->HasKey("save")) {
            EXPECT_EQ(last, -1) << "round " << round << ": a committed value vanished";
            continue;
        }
        const std::string value = store->GetString("save");
        const long n = NumberOf(value);
        ASSERT_GE(n, 0) << "round " << round << ": torn value of " << value.size() << " bytes";
        EXPECT_GE(n, last) << "round " << round << ": went back to an older value";
        last = n;
    }
    EXPECT_GT(last, 0) << "the writer never committed anything, so nothing was tested";
    EXPECT_FALSE(std::filesystem::exists(file + ".broken")) << "a kill must never leave an unreadable file";
}

TEST(PrefsExitTest, NormalExitCommitsWhatIsPending) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!Prefs::OpenSqlite(file, nullptr)) _exit(3);
        Prefs::Store().writer()->Pause();  // nothing reaches the disk unless the exit path writes it
        Prefs::SetString("save", MakeValue(7));
        Prefs::SetFloat("volume", 0.5f);
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "the child could not open the store";

    std::string error;
    auto store = PrefsStore::OpenSqlite(file, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(NumberOf(store->GetString("save")), 7);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
}

}  // namespace
