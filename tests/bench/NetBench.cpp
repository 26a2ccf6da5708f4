// What the web request layer costs the frame, and a request's round trip on loopback.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"

namespace {

// The frame's share while nothing is in flight: one Poll per frame.
void BM_HttpPollIdle(benchmark::State& state) {
    engine::HttpClient client;
    for (auto _ : state) benchmark::DoNotOptimize(client.Poll());
}
BENCHMARK(BM_HttpPollIdle);

// Posting a save-sized document and polling until its answer is handed back, as a frame loop would.
void BM_HttpRoundTrip(benchmark::State& state) {
    LoopbackServer server;
    server.AnswerWith(R"({"statusCode":"0","result":{"id":"x","interval":0}})");
    engine::HttpClient client;
    const std::string body = "{\"data\":\"" + std::string(static_cast<size_t>(state.range(0)), 'a') + "\"}";
    const std::string url = server.BaseUrl() + "UserManager/DataUpload.php";
    for (auto _ : state) {
        bool done = false;
        client.PostJson(url, body, [&](const engine::HttpResult& r) { done = r.code == 200; });
        while (!done) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_HttpRoundTrip)->Arg(1 << 10)->Arg(120 << 10)->UseRealTime();

}  // namespace
