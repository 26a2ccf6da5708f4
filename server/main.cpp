// The cloud save service: `anvildeep-serve [--config FILE] [--port N] [admin ...]`.
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

#include "server/Admin.h"
#include "server/Config.h"
#include "server/HttpServer.h"
#include "server/Service.h"

namespace {

constexpr const char* USAGE =
    "usage: anvildeep-serve [--config FILE] [--port N] [--data-dir DIR]\n"
    "       anvildeep-serve [--config FILE] admin count\n"
    "       anvildeep-serve [--config FILE] admin purge-reports --older-than DAYS\n"
    "Secrets may come from ANVILDEEP_SERVICE_KEY, ANVILDEEP_SERVICE_PEPPER, ANVILDEEP_SERVICE_POSTGRES.\n";

}  // namespace

// Reads the command line, then the configuration, then either runs one admin command or serves
// until stopped. Exit code 2 means a bad option or setting, 1 a failure to open or listen, and 0 a
// clean stop; an admin command that does not throw returns its own code.
int main(int argc, char** argv) {
    server::Config config;
    std::vector<std::string> overrides;  // name, value pairs applied after the file
    std::string configPath;
    std::vector<std::string> admin;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves the loop's own index past the value, so the next round starts at the following
        // option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n" << USAGE;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (a == "--config") {
            configPath = value();
        } else if (a == "--port") {
            overrides.insert(overrides.end(), {"port", value()});
        } else if (a == "--data-dir") {
            overrides.insert(overrides.end(), {"data_dir", value()});
        } else if (a == "admin") {
            // Everything after "admin" belongs to the command, so options such as --config must
            // come before it. A bare "admin" becomes "help", because an empty list means serving
            // further down.
            admin.assign(argv + i + 1, argv + argc);
            if (admin.empty()) admin.push_back("help");
            break;
        } else {
            std::cerr << "unknown option " << a << "\n" << USAGE;
            return 2;
        }
    }
    if (!configPath.empty()) {
        if (auto err = server::LoadConfig(configPath, config)) {
            std::cerr << *err << "\n";
            return 2;
        }
    } else {
        server::ApplyEnvironment(config);
    }
    // Names and values lie flat in one list: "port", "8080", "data_dir", "x" is read at 0 and then
    // at 2.
    for (size_t i = 0; i + 1 < overrides.size(); i += 2)
        if (auto err = server::ApplySetting(config, overrides[i], overrides[i + 1])) {
            std::cerr << *err << "\n";
            return 2;
        }

    try {
        if (!admin.empty()) {
            // The admin commands need the store only, not the secrets of the service.
            auto storage = server::OpenStorage(config);
            auto now = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
            return server::RunAdmin(*storage, admin, now, std::cout, std::cerr);
        }
        if (auto err = server::CheckConfig(config)) {
            std::cerr << *err << "\n";
            return 2;
        }
        // Signals are taken by one thread, which stops the server cleanly.
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        // New threads inherit this mask, so it must be set before the service, the server or the
        // waiter can start one. A thread left unblocked could receive SIGTERM and end the process
        // by its default action, bypassing sigwait.
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);

        server::Service service(config, server::OpenStorage(config));
        server::HttpServer http(service);
        int port = http.Bind(config.listenAddress, config.port);
        // Returning here is possible because the waiter does not exist yet; destroying a joinable
        // std::thread would terminate the process.
        if (port < 0) {
            std::cerr << "cannot listen on " << config.listenAddress << ":" << config.port << "\n";
            return 1;
        }
        // Holds references to the signal set and the server, so it must be joined before either
        // goes out of scope.
        std::thread waiter([&] {
            int sig = 0;
            sigwait(&signals, &sig);
            http.Stop();
        });
        std::cerr << "serving on http://" << config.listenAddress << ":" << port << "/ (" << config.storage
                  << (config.storage == "sqlite" ? " in " + config.dataDir : std::string()) << ")\n";
        http.Run();
        // Run may return without any signal, leaving the waiter in sigwait and the join stuck;
        // this wakes it.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        std::cerr << "stopped\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "the service cannot start: " << e.what() << "\n";
        return 1;
    }
}
