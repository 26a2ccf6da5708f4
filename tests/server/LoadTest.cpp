// Many clients uploading and downloading at once: no save may be lost or come back changed.
// Prints requests per second and latency percentiles; exits 1 on any loss, corruption or error,
// 77 when the backend cannot be had here.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "server/PassHasher.h"
#include "tests/server/PgCluster.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/TempDir.h"

using namespace server;
using namespace server::testing;
using Steady = std::chrono::steady_clock;

namespace {

// The hashing costs default to those of a plain Config, so a run without options measures the
// service's own settings.
struct Options {
    std::string backend = "sqlite";
    int clients = 50;
    double seconds = 30;
    int argonOps = Config{}.argon2Ops;
    int argonMemKib = Config{}.argon2MemKib;
    int maxPayload = 32 * 1024;
};

// Shared by all client threads. The counters are atomic, while the vector and the map need the
// mutex. The closing report reads them without locking, which holds because every client has been
// joined by then.
struct Tally {
    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::atomic<int64_t> uploads{0}, downloads{0}, errors{0}, corrupt{0}, lost{0};
    std::map<std::string, int> why;  // error kinds, for the closing lines
    void Error(const std::string& what) {
        ++errors;
        std::lock_guard lock(mutex);
        ++why[what];
    }
    // Called once per client as it ends, so threads don't contend for the lock between timed
    // requests.
    void Add(const std::vector<double>& mine) {
        std::lock_guard lock(mutex);
        latenciesMs.insert(latenciesMs.end(), mine.begin(), mine.end());
    }
};

// Parses without exceptions and gives "?" for anything that is not an object with a statusCode,
// including the "transport" and "http" texts made by the client's post helper. The document is
// handed out only when a code was found.
std::string Status(const std::string& answer, nlohmann::json* doc = nullptr) {
    auto d = nlohmann::json::parse(answer, nullptr, false);
    if (d.is_discarded() || !d.contains("statusCode")) return "?";
    if (doc) *doc = d;
    return d["statusCode"].get<std::string>();
}

// One simulated device: it starts up, then uploads a save and reads it back until the deadline,
// comparing hashes. It keeps its own connection, random generator and latencies, and touches
// shared state only through the tally.
void Client(int n, const Options& opt, int port, Steady::time_point deadline, Tally& tally) {
    httplib::Client http("127.0.0.1", port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    http.set_read_timeout(30, 0);
    // Seeded from the client number alone, so a client draws the same sequence of pass codes and
    // payloads in every run.
    std::mt19937 rng(static_cast<unsigned>(n) * 7919u + 17u);
    std::vector<double> latencies;
    // Records the time of failed requests too, and turns a failure into text instead of a body.
    // That text never parses as an answer, so callers handle it on the same path as a refusal.
    auto post = [&](const std::string& endpoint, const std::string& body) -> std::string {
        auto t0 = Steady::now();
        auto res = http.Post(("/UserManager/" + endpoint).c_str(), body, "application/json");
        latencies.push_back(std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
        if (!res) return "transport " + httplib::to_string(res.error());
        if (res->status != 200) return "http " + std::to_string(res->status);
        return res->body;
    };
    std::string start = post("StartUp.php", StartUpBody("", "load-key"));
    std::string id = IdFromStartUp(start);
    // Without an ID nothing can be stored. The latencies are still merged, and the missing save
    // later shows up when main compares stored saves with clients.
    if (id.empty()) {
        tally.Error("StartUp " + Status(start) + " " + start.substr(0, 40));
        tally.Add(latencies);
        return;
    }
    // Gives 1000 to 900999, thus four to six digits, the length the service accepts for a pass
    // code.
    std::string pass = std::to_string(1000 + rng() % 900000);
    std::string acknowledgedHash;  // what the service last confirmed as stored
    for (int seq = 0; Steady::now() < deadline; ++seq) {
        // The size runs from 256 to 255 plus the maximum payload: with the default of 32768, up to
        // 33023 characters.
        std::string blob(256 + rng() % static_cast<unsigned>(opt.maxPayload), ' ');
        // The 18 characters include a quote and a backslash, so the payload needs escaping at both
        // JSON levels and a mistake there would change the hash.
        for (char& c : blob) c = "0123456789abcdef\"\\"[rng() % 18];
        std::string save = nlohmann::json{{"client", n}, {"seq", seq}, {"blob", blob}}.dump();
        // The save is itself JSON text, dumped a second time to become a string member of the
        // request.
        std::string up = post("DataUpload.php", DataUploadBody(id, pass, nlohmann::json(save).dump(), "load-key"));
        if (Status(up) == "0") {
            // Hashes the unescaped save, because the parsed download is unescaped as well. It is
            // set only on a confirmed upload.
            acknowledgedHash = Sha256Hex(save);
            ++tally.uploads;
        } else {
            // Not acknowledged: the old save or this one may be stored, but the test cannot tell,
            // so it counts as an error and the run fails.
            tally.Error("DataUpload " + Status(up) + " " + up.substr(0, 40));
            // With no known stored state, the comparison after the next download is skipped rather
            // than reported as corruption.
            acknowledgedHash.clear();
        }
        nlohmann::json doc;
        std::string down = post("DataDownload.php", DataDownloadBody(id, pass, "load-key"));
        if (Status(down, &doc) != "0") {
            tally.Error("DataDownload " + Status(down) + " " + down.substr(0, 40));
            continue;
        }
        ++tally.downloads;
        if (!acknowledgedHash.empty() && Sha256Hex(doc["result"]["data"].get<std::string>()) != acknowledgedHash)
            ++tally.corrupt;
        // Every tenth round, at seq 9, 19 and so on, a report is mixed in. A failed download skips
        // it through the continue above.
        if (seq % 10 == 9 &&
            Status(post("ReportUpload.php", ReportUploadBody(id, "load", nlohmann::json(save).dump(), "load-key"))) != "0")
            tally.Error("ReportUpload");
    }
    // After the rush: the last acknowledged save is what is stored.
    nlohmann::json doc;
    // Empty when no upload was confirmed or the last one failed; either counts as lost. Otherwise
    // the status check must come first, since it fills the document that the hash check reads.
    if (acknowledgedHash.empty()) {
        ++tally.lost;
    } else if (Status(post("DataDownload.php", DataDownloadBody(id, pass, "load-key")), &doc) != "0" ||
               Sha256Hex(doc["result"]["data"].get<std::string>()) != acknowledgedHash) {
        ++tally.lost;
    }
    tally.Add(latencies);
}

// Partly reorders the vector instead of sorting it. The index is p times the size, rounded down
// and held below the size: ten values at 0.50 give index 5, the sixth smallest. An empty vector
// gives 0.
double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        // Clients and payload are raised to at least 1, the payload because it serves as a
        // modulus. Text that is no number reads as 0 and is raised the same way. The run time is
        // held between 0.1 and 600 seconds.
        if (a == "--backend") opt.backend = v;
        else if (a == "--clients") opt.clients = std::max(1, std::atoi(v.c_str()));
        else if (a == "--seconds") opt.seconds = std::min(600.0, std::max(0.1, std::atof(v.c_str())));
        else if (a == "--argon-ops") opt.argonOps = std::atoi(v.c_str());
        else if (a == "--argon-mem-kib") opt.argonMemKib = std::atoi(v.c_str());
        else if (a == "--max-payload") opt.maxPayload = std::max(1, std::atoi(v.c_str()));
        else {
            std::cerr << "usage: server_loadtest [--backend sqlite|postgres] [--clients N] [--seconds S]"
                         " [--argon-ops N] [--argon-mem-kib N] [--max-payload BYTES]\n";
            return 2;
        }
    }
    Config cfg;
    cfg.key = "load-key";
    cfg.pepper = "load-test-pepper-0123";
    cfg.log = false;
    // More threads than clients, as each client holds a keep-alive connection for the whole run.
    cfg.threads = opt.clients + 2;
    cfg.argon2Ops = opt.argonOps;
    cfg.argon2MemKib = opt.argonMemKib;
    // Every client shares the loopback address: the per-address request limits would only measure themselves.
    cfg.uploadsPerMinute = cfg.startUpsPerMinute = cfg.reportsPerMinute = 0;

    TempDir dir;
    // Declared before the storage and the server block, so the cluster outlives every connection
    // to it.
    std::unique_ptr<PgCluster> cluster;
    std::unique_ptr<Storage> storage;
    if (opt.backend == "postgres") {
        // Durable keeps fsync and synchronous commit on, so the figures include the cost of real
        // commits.
        cluster = std::make_unique<PgCluster>(/*durable=*/true);
        // Asked before Ready, which is false for missing binaries too: absence must end as a skip
        // with 77, a failed start as 1.
        if (cluster->Absent()) {
            std::cout << "skipped: " << cluster->Why() << "\n";
            return 77;
        }
        if (!cluster->Ready()) {
            std::cerr << "no PostgreSQL cluster: " << cluster->Why() << "\n";
            return 1;
        }
        storage = OpenPostgresStorage(cluster->ConnInfo(), cfg.threads);
    } else {
        storage = OpenSqliteStorage(dir.File("cloud.sqlite"), cfg.threads);
    }
    // Kept because ownership moves into the server below. The pointer may be used only while that
    // server lives, hence the count inside its block.
    Storage* store = storage.get();
    Tally tally;
    double elapsed = 0;
    {
        LiveServer live(cfg, std::move(storage), SteadyClock());
        if (live.Port() <= 0) {
            std::cerr << "cannot listen on loopback\n";
            return 1;
        }
        auto start = Steady::now();
        // One deadline serves all clients. They check it only between rounds, so the run lasts
        // somewhat longer, and the rate is computed from the measured time.
        auto deadline = start + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(opt.seconds));
        std::vector<std::thread> clients;
        for (int n = 0; n < opt.clients; ++n)
            clients.emplace_back(Client, n, std::cref(opt), live.Port(), deadline, std::ref(tally));
        for (auto& t : clients) t.join();
        elapsed = std::chrono::duration<double>(Steady::now() - start).count();
        Counts counts = store->Count();
        // Each client uploads under its own ID and every upload replaces the last, so exactly one
        // save per client must remain.
        if (counts.saves != opt.clients) {
            std::cerr << "stored saves " << counts.saves << ", clients " << opt.clients << "\n";
            ++tally.lost;
        }
    }
    auto& lat = tally.latenciesMs;
    double requests = static_cast<double>(lat.size());
    double p50 = Percentile(lat, 0.50), p99 = Percentile(lat, 0.99), worst = lat.empty() ? 0 : *std::max_element(lat.begin(), lat.end());
    std::printf("backend %s, %d clients, %.1f s, argon2id ops %d mem %d KiB\n", opt.backend.c_str(), opt.clients, elapsed,
                opt.argonOps, opt.argonMemKib);
    std::printf("requests %.0f (%.1f/s), uploads %lld, downloads %lld\n", requests, requests / elapsed,
                static_cast<long long>(tally.uploads), static_cast<long long>(tally.downloads));
    std::printf("latency p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", p50, p99, worst);
    std::printf("errors %lld, corrupt %lld, lost %lld\n", static_cast<long long>(tally.errors),
                static_cast<long long>(tally.corrupt), static_cast<long long>(tally.lost));
    for (const auto& [what, n] : tally.why) std::printf("  %d x %s\n", n, what.c_str());
    // At least one upload is required, or a run that did nothing would pass.
    bool ok = tally.errors == 0 && tally.corrupt == 0 && tally.lost == 0 && tally.uploads > 0;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
