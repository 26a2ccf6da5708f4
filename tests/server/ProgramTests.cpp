// The service as a process: how it starts, refuses to start, stops and answers admin commands.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// The caller must close the descriptor and wait for the process. Both stay -1 if no pipe could be
// made.
struct Child {
    pid_t pid = -1;
    int err = -1;  // the child's standard error
};

// Runs the service binary with its standard error, and on request its standard output, going into
// one pipe whose read end is returned. The first argument must be the program name.
Child Spawn(const std::vector<std::string>& args, bool captureOut = false) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 2);
        if (captureOut) dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        // The pointers borrow the strings in args, which live until execv replaces the process.
        // The list must end in a null pointer.
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(SERVE_BINARY, argv.data());
        // Reached only if execv failed. Plain exit would run the test process's exit handlers and
        // flush its copied buffers a second time.
        _exit(127);
    }
    // While the parent held this write end open, ReadAll would never see the end of the output.
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads byte by byte so that nothing past the newline is taken from the pipe. The end of output or
// an error ends the line as well.
std::string ReadLine(int fd) {
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

std::string ReadAll(int fd) {
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    return text;
}

// Gives -1 for a process killed by a signal, so the 0 expected after SIGTERM shows that the
// service handled the signal and exited by itself.
int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Port 0 lets the system pick a free port, and the low hashing costs keep the tests quick. The
// extra lines supply or withhold the secrets.
std::string Config(const TempDir& dir, const std::string& extra) {
    std::string path = dir.File("service.conf");
    std::ofstream(path) << "port = 0\nlog = off\ndata_dir = data\nargon2_mem_kib = 64\nargon2_ops = 1\n" << extra;
    return path;
}

TEST(ServiceProgramTest, StartsServesAndStopsOnTerm) {
    TempDir dir;
    std::string conf = Config(dir, "key = program-key\npepper = program-pepper-0123456\n");
    Child c = Spawn({SERVE_BINARY, "--config", conf});
    ASSERT_GT(c.pid, 0);
    // Blocks until the service prints its first line, which doubles as the sign that it is
    // listening.
    std::string line = ReadLine(c.err);
    const std::string mark = "serving on http://127.0.0.1:";
    size_t at = line.find(mark);
    ASSERT_NE(at, std::string::npos) << line;
    int port = std::atoi(line.c_str() + at + mark.size());
    ASSERT_GT(port, 0) << line;
    // The first line says where it listens and nothing of the secrets.
    EXPECT_EQ(line.find("program-key"), std::string::npos);
    EXPECT_EQ(line.find("program-pepper"), std::string::npos);
    httplib::Client client("127.0.0.1", port);
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->body, R"({"status":"ok"})");
    auto start = client.Post("/UserManager/StartUp.php",
                             R"({"key":"program-key","requestID":{"id":"","app":"","duid":"","os":"","device":""}})",
                             "application/json");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->body.rfind(R"({"statusCode":"0","result":{"id":")", 0), 0u);
    kill(c.pid, SIGTERM);
    EXPECT_EQ(Wait(c.pid), 0);
    close(c.err);

    // Uses the same settings file and thus the same data folder after the service has stopped, so
    // the one device from the start-up above must have reached the disk.
    Child count = Spawn({SERVE_BINARY, "--config", conf, "admin", "count"}, true);
    EXPECT_EQ(ReadAll(count.err), "devices 1\nsaves 0\nreports 0\n");
    EXPECT_EQ(Wait(count.pid), 0);
    close(count.err);
}

TEST(ServiceProgramTest, RefusesToStartWithoutItsSecretsOrWithBadArguments) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string extra, message;
    };
    // The last two cases have no secrets in their file either, yet expect the argument error, so
    // arguments must be judged before secrets.
    const Case cases[] = {
        {{}, "pepper = program-pepper-0123456\n", "no access key"},
        {{}, "key = k\npepper = short\n", "pepper must be at least 16 characters"},
        {{}, "key = k\npepper = program-pepper-0123456\nstorage = postgres\n", "no connection is set"},
        {{"--bogus"}, "", "unknown option --bogus"},
        {{"--port"}, "", "--port needs a value"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {SERVE_BINARY, "--config", Config(dir, c.extra)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Child child = Spawn(args);
        // Read before waiting: a child that filled the pipe would otherwise block on writing while
        // the test blocks on its exit.
        std::string err = ReadAll(child.err);
        EXPECT_EQ(Wait(child.pid), 2) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        close(child.err);
    }
}

}  // namespace
