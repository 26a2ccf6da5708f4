// The option parser with the game's kinds of options, argv cut from the input at NUL bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// Flags and valued options as the game declares them (names short, so the fuzzer finds them).
engine::CommandLine Declared() {
    engine::CommandLine line;
    // Flags are declared with an empty second field, valued options with a placeholder there.
    for (const char* flag : {"help", "headless", "demo", "autoplay", "h"}) line.Add({flag, "", "a flag"});
    for (const char* valued : {"seconds", "seed", "data-dir", "lang", "screenshot", "screenshot-at", "font", "save", "s"})
        line.Add({valued, "V", "a value"});
    line.Add({"seed", "N", "declared twice: the later one counts"});
    return line;
}

// Has to list each name in Declared, since the checks below cover only what is listed here. The
// seed appears once although it is declared twice.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"help", "headless", "demo", "autoplay", "h", "seconds", "seed",
                                                   "data-dir", "lang", "screenshot", "screenshot-at", "font",
                                                   "save", "s"};
    return names;
}

}  // namespace

// Each NUL byte starts a new argument, so "--demo", NUL, "--lang=x" gives two, and two NULs in a
// row leave an empty one between them. Empty input gives a single empty argument.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            // At most 64 arguments are built; the NUL that would start another ends the reading,
            // and the remaining bytes are ignored.
            if (args.size() == 64) break;
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }

    engine::CommandLine line = Declared();
    std::string error;
    const bool parsed = line.Parse(args, &error);
    FUZZ_CHECK(parsed == error.empty(), "a refusal must say why, and only a refusal");
    // Runs after a refused parse too, so the getters must cope with a half-read line. The number
    // itself is ignored; the call only has to return.
    for (const auto& name : Names()) {
        (void)line.GetNumber(name);
        FUZZ_CHECK(line.Has(name) || line.Get(name, "fallback") == "fallback", "an absent option gave a value");
    }
    const std::string help = line.HelpText("anvildeep");
    for (const auto& name : Names()) FUZZ_CHECK(help.find("--" + name) != std::string::npos, "help lacks an option");
    if (!parsed) return 0;

    // What was understood, written out again as --name=value, is understood the same way.
    std::vector<std::string> again;
    for (const auto& name : Names()) {
        if (!line.Has(name)) continue;
        // Has to match the flags in Declared, because flags are written bare and the others with
        // their value.
        const bool flag = name == "help" || name == "headless" || name == "demo" || name == "autoplay" || name == "h";
        // The form with "=" keeps a value in one argument even if it is empty, holds spaces or
        // begins with dashes.
        again.push_back(flag ? "--" + name : "--" + name + "=" + line.Get(name));
    }
    // A fresh parser, so nothing from the first parse can hide an option lost in the writing.
    engine::CommandLine reparsed = Declared();
    std::string secondError;
    FUZZ_CHECK(reparsed.Parse(again, &secondError), "the written-out options are refused");
    for (const auto& name : Names()) {
        FUZZ_CHECK(reparsed.Has(name) == line.Has(name), "an option came or went when written out");
        FUZZ_CHECK(reparsed.Get(name) == line.Get(name), "a value changed when written out");
    }
    return 0;
}
