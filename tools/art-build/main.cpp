// art-build: turns the editable pixel-art sources into PNG sheets, their JSON index and a contact sheet.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ArtBuild.h"
#include "ContactSheet.h"

using namespace artbuild;

namespace {

// Returns the exit status so that main can write `return Usage();`. A bad command line gives 2,
// problems in loading or writing give 1.
int Usage() {
    std::fprintf(
        stderr,
        "usage: art-build --src DIR [--out DIR] [--contact FILE.png [--only PREFIX] [--zoom N]] [--check]\n"
        "                 [--list-sources]\n"
        "  --src DIR        art source tree (palette.pal and one folder per sheet)\n"
        "  --out DIR        where the sheets and sprites.json are written\n"
        "  --contact FILE   also draw every sprite into one review picture\n"
        "  --only PREFIX    draw only sprites whose id starts with PREFIX on the contact sheet\n"
        "  --zoom N         draw the contact sheet at zoom N (1 to 8), e.g. 4 for the phone size\n"
        "  --check          only read and check the sources\n"
        "  --list-sources   print the source files, one per line\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string src, out, contact, only, zoom;
    bool check = false, list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so that the loop does
        // not read it as an option. False when nothing follows.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "--src") {
            if (!value(src)) return Usage();
        } else if (a == "--out") {
            if (!value(out)) return Usage();
        } else if (a == "--contact") {
            if (!value(contact)) return Usage();
        } else if (a == "--zoom") {
            // atoi gives 0 for text that does not start with a number, so "big" is refused along
            // with 0 and 9, while "4x" counts as 4.
            if (!value(zoom) || std::atoi(zoom.c_str()) < 1 || std::atoi(zoom.c_str()) > 8) return Usage();
        } else if (a == "--only") {
            if (!value(only)) return Usage();
        } else if (a == "--check") {
            check = true;
        } else if (a == "--list-sources") {
            list = true;
        } else {
            return Usage();
        }
    }
    // Besides the sources there must be something to do with them: `--src art` alone ends in the
    // usage text.
    if (src.empty() || (!check && !list && out.empty() && contact.empty())) return Usage();

    auto started = std::chrono::steady_clock::now();
    ArtBuild build;
    bool ok = build.Load(src);
    for (const Diagnostic& d : build.diagnostics()) std::fprintf(stderr, "%s\n", d.Format().c_str());
    if (!ok) {
        std::fprintf(stderr, "art-build: %zu problem(s); nothing written\n", build.diagnostics().size());
        return 1;
    }
    // The list goes to stdout and problems go to stderr, so the output can be piped on as plain
    // file names.
    if (list) {
        for (const std::string& file : build.sourceFiles()) std::printf("%s\n", file.c_str());
    }
    // Both modes stop here, so nothing is written even when --out or --contact was given too.
    if (check || list) return 0;

    if (!out.empty() && !build.Write(out)) {
        for (const Diagnostic& d : build.diagnostics()) std::fprintf(stderr, "%s\n", d.Format().c_str());
        return 1;
    }
    if (!contact.empty()) {
        std::string error;
        // rfind with position 0 can match only at the start of the id, which makes it a prefix
        // test; an empty prefix keeps every sprite.
        std::vector<const SpriteArt*> shown;
        for (const SpriteArt* art : build.Sprites())
            if (art->Id.rfind(only, 0) == 0) shown.push_back(art);
        // Zoom 0 stands for no --zoom; a given value has already passed the 1 to 8 test.
        if (!ContactSheet::Render(shown, zoom.empty() ? 0 : std::atoi(zoom.c_str()))
                 .SavePng(contact, &error)) {
            std::fprintf(stderr, "art-build: %s\n", error.c_str());
            return 1;
        }
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("art-build: %zu sprites from %zu source files in %.0f ms\n", build.Sprites().size(),
                build.sourceFiles().size(), ms);
    return 0;
}
