/*
 * Takes the program from command line to exit status: it reads the options, starts the platform
 * services, runs the frame loop and tears everything down again. Run drives these stages in order,
 * and a failed startup still goes through ShutDown. The World calls back into this class each
 * frame through inputPhase, which polls events, and renderPhase, which draws. Headless runs share
 * the same loop body but use a fixed time step and draw only for a screenshot. The exit status can
 * change until the very end, because a failed screenshot sets it to 1.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "BuildConfig.h"
#include "engine/app/DemoScene.h"
#include "engine/app/Presenter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Platform.h"
#include "engine/io/Prefs.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"

namespace engine {

namespace {
constexpr int CANVAS_WIDTH = 720;
constexpr int CANVAS_HEIGHT = 1280;
// A long stall (debugger, window drag) must not turn into one giant game step.
constexpr double MAX_FRAME_DELTA = 0.1;

// A signal handler may do little more than set a flag like this one. PollEvents turns it into
// Quit, so an interrupted headless run still goes through ShutDown.
std::atomic<bool> g_stopRequested{false};
void OnStopSignal(int) { g_stopRequested = true; }
}  // namespace

Application::Application(std::string programName) : _programName(std::move(programName)) {
    _instance = this;
    _commandLine.Add({"help", "", "show these options and exit"});
    _commandLine.Add({"headless", "", "run without a window at a fixed time step"});
    _commandLine.Add({"seconds", "S", "stop after S seconds of game-clock time"});
    _commandLine.Add({"seed", "N", "seed the random source so a run replays identically"});
    _commandLine.Add({"data-dir", "DIR", "keep the preference store (saves, settings) in DIR"});
    _commandLine.Add({"lang", "ja|en", "override the system language"});
    _commandLine.Add({"screenshot", "FILE", "write the last frame (or the one at --screenshot-at) as PNG"});
    _commandLine.Add({"screenshot-at", "SECONDS", "take the --screenshot at this game-clock time"});
    _commandLine.Add({"font", "FILE", "draw text with this font file instead of the system's CJK face"});
    _commandLine.Add({"demo", "", "open the engine showcase scene"});
}

Application::~Application() {
    // Cleared only while it still refers to this object, so destroying an older Application does
    // not unhook a newer one.
    if (_instance == this) _instance = nullptr;
}

// Only records the request: the frame in progress runs to its end, and Loop checks _running before
// starting another.
void Application::Quit(int exitStatus) {
    _exitStatus = exitStatus;
    _running = false;
}

// Returns false when the program should end now, with the status to end with: 0 after help, 2 for
// an option that cannot be used. Nothing has been started at that point.
bool Application::ParseSettings(int argc, const char* const* argv, int* exitStatus) {
    std::string error;
    if (!_commandLine.Parse(argc, argv, &error)) {
        std::fprintf(stderr, "%s: %s\n\n%s", _programName.c_str(), error.c_str(),
                     _commandLine.HelpText(_programName).c_str());
        *exitStatus = 2;
        return false;
    }
    if (_commandLine.Has("help")) {
        std::printf("%s %s\n\n%s", build::PRODUCT_NAME, build::VERSION, _commandLine.HelpText(_programName).c_str());
        *exitStatus = 0;
        return false;
    }
    _settings.headless = _commandLine.Has("headless");
    auto refuse = [&](const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", _programName.c_str(), message.c_str());
        *exitStatus = 2;
        return false;
    };
    if (_commandLine.Has("seconds")) {
        auto s = _commandLine.GetNumber("seconds");
        if (!s || *s < 0)
            return refuse("--seconds needs a finite number of seconds, 0 or more, not '" +
                          _commandLine.Get("seconds") + "'");
        _settings.seconds = *s;
    }
    if (_commandLine.Has("seed")) {
        const std::string text = _commandLine.Get("seed");
        // strtoull would accept a sign or leading spaces and wrap "-1" round to the largest value,
        // so only plain digits get through.
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        errno = 0;
        const unsigned long long v = digits ? std::strtoull(text.c_str(), nullptr, 10) : 0;
        // The digits alone do not bound the number: 18446744073709551616 is one too large for 64
        // bits and shows up only as ERANGE.
        if (!digits || errno == ERANGE)
            return refuse("--seed needs a whole number from 0 to " +
                          std::to_string(std::numeric_limits<uint64_t>::max()) + ", not '" + text + "'");
        _settings.seed = v;
        _settings.seedGiven = true;
    } else {
        // Two 32-bit draws fill the upper and lower halves of the seed, so runs without --seed
        // differ.
        _settings.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    }
    if (_commandLine.Has("lang")) {
        const std::string lang = _commandLine.Get("lang");
        if (lang != "ja" && lang != "en") return refuse("--lang takes ja or en, not '" + lang + "'");
        _settings.japanese = lang == "ja";
    }
    _settings.dataDir = CallerPath(_commandLine.Get("data-dir"));
    _settings.screenshotPath = CallerPath(_commandLine.Get("screenshot"));
    if (_commandLine.Has("screenshot")) {
        if (_settings.screenshotPath.empty()) return refuse("--screenshot needs a file name");
        // Said before the run rather than after it, when the picture could not be written.
        std::error_code ec;
        // A bare file name has an empty parent and means the current folder, so there is nothing
        // to check. The error_code overloads report trouble as false instead of throwing.
        const std::filesystem::path folder = std::filesystem::path(_settings.screenshotPath).parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return refuse("--screenshot: the folder '" + folder.string() + "' does not exist");
        if (std::filesystem::is_directory(_settings.screenshotPath, ec))
            return refuse("--screenshot: '" + _settings.screenshotPath + "' is a folder, not a file name");
    }
    if (_commandLine.Has("screenshot-at")) {
        auto s = _commandLine.GetNumber("screenshot-at");
        // Relies on screenshotPath having been read above; a time without a file to write is
        // refused.
        if (!s || *s < 0 || _settings.screenshotPath.empty())
            return refuse("--screenshot-at needs a finite number of seconds and --screenshot FILE");
        _settings.screenshotAt = *s;
    }
    if (_commandLine.Has("font")) {
        const std::string font = CallerPath(_commandLine.Get("font"));
        std::error_code ec;
        // Unlike the other options, a bad font only prints a warning and the run goes on.
        if (std::filesystem::is_regular_file(font, ec) && access(font.c_str(), R_OK) == 0)
            Font::SetFontPath(font);
        else
            // Text in the shipped face beats no text at all.
            std::fprintf(stderr, "%s: --font: '%s' cannot be read; the shipped font is used instead\n",
                         _programName.c_str(), font.c_str());
    }
    _settings.demo = _commandLine.Has("demo");
    return true;
}

// Resolves a relative path against the folder named in the environment variable, so it means what
// it meant where the command was typed. With that folder at /work, "shots/../a.png" becomes
// "/work/a.png". Normalizing works on the text alone and does not need the file to exist. Absolute
// paths, and any path when the variable is unset, come back unchanged.
std::string Application::CallerPath(const std::string& path) {
    if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
    const char* caller = std::getenv(CALLER_DIR_VARIABLE);
    if (!caller || !*caller) return path;
    return (std::filesystem::path(caller) / path).lexically_normal().string();
}

// On false, error holds the reason and some parts may already be running; Run then calls ShutDown,
// which releases whatever was reached.
bool Application::StartUp(std::string* error) {
    Random::InitState(_settings.seed);
    Platform::SetLanguageOverride(_settings.japanese);

    if (_settings.headless) {
        // With a window, SDL itself turns these signals into SDL_QUIT; a headless run does not
        // start SDL video, so it needs its own handlers.
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    } else {
        // Mouse and touch form one pointer: neither is echoed as the other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            *error = std::string("could not start the video system (") + SDL_GetError() +
                     "); run with --headless to play without a window";
            return false;
        }
        // Set as soon as SDL is up, so that ShutDown calls SDL_Quit even when a later step here
        // fails.
        _sdlVideo = true;
        // Without a display SDL quietly falls back to drawing into memory, and the game would run with
        // no window for anyone to see; only a driver asked for by name is taken as meant.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
            *error =
                "no display to open a window on (DISPLAY or WAYLAND_DISPLAY is not set); run with "
                "--headless to play without a window";
            return false;
        }
        // Portrait canvas scaled to fit the screen's usable height.
        SDL_Rect usable{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};
        SDL_GetDisplayUsableBounds(0, &usable);
        // The smallest ratio wins, so the whole canvas fits and is never enlarged. On a usable
        // area of 1920 by 1040 the height decides: 1040 * 0.92 / 1280 = 0.7475, a window of about
        // 538 by 956.
        double scale = std::min({1.0, usable.h * 0.92 / CANVAS_HEIGHT, usable.w * 0.92 / CANVAS_WIDTH});
        _window = SDL_CreateWindow(build::PRODUCT_NAME, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(CANVAS_WIDTH * scale), static_cast<int>(CANVAS_HEIGHT * scale),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            *error = std::string("could not open the window: ") + SDL_GetError();
            return false;
        }
        auto renderer = Renderer::CreateForWindow(_window, error);
        if (!renderer) return false;
        _presenter = std::make_unique<Presenter>(std::move(renderer));
        SDL_StopTextInput();  // SDL starts with text input on; the keyboard opens only for a field
        // The size granted may differ from the size asked for. Later changes arrive as window
        // events in PollEvents.
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        Screen::SetWindowSize(w, h);
    }
    AudioSystem::Open(_settings.headless);

    std::string dir = Platform::UserDataDir(_settings.dataDir);
    // The file name is appended as plain text below, so the folder must end in a separator.
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    if (dir.empty()) {
        Prefs::UseMemoryBackend();
        // Nothing is opened on this path, so the report is filled in by hand and the check below
        // can treat both paths alike.
        Prefs::SetOpenReport({PrefsOpenReport::Result::Unavailable, "no data folder", ""});
    } else {
        Prefs::OpenForGame(dir + "prefs.db");
    }
    const PrefsOpenReport& store = Prefs::LastOpenReport();
    // Playing on is better than refusing to start; the game tells the player on screen what it means.
    if (store.result == PrefsOpenReport::Result::ReadOnly)
        Debug::LogError(
            "The preference store could not be opened for writing (" + store.reason +
            "); it was read and will not be changed, and progress will not be saved this session.");
    else if (store.result == PrefsOpenReport::Result::Unavailable)
        Debug::LogError("The preference store could not be opened (" + store.reason +
                        "); progress will not be saved this session.");
    return true;
}

void Application::PollEvents() {
    if (!_sdlVideo) {
        if (g_stopRequested) Quit(0);
        return;
    }
    SDL_Event event;
    // Drains the whole queue, so all input that has arrived is handled before the EventSystem
    // ticks in the same frame.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) Quit(0);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Screen::SetWindowSize(event.window.data1, event.window.data2);
        if (_pointer) _pointer->Handle(event);
        if (onEvent) onEvent(event);
    }
}

// The limit on seconds is checked after a frame, so even a limit of 0 runs one frame, unless setup
// has already called Quit.
void Application::Loop() {
    _world->inputPhase = [this] {
        PollEvents();
        _events->Tick();
    };
    _world->renderPhase = [this] {
        if (onRender) {
            onRender();
        } else {
            RenderPhase();
        }
    };
    if (_settings.headless) {
        while (_running) {
            _world->Frame(_settings.fixedStep);
            // The small margin absorbs rounding in the summed steps: ten steps of 0.1 add up to
            // just under 1.0 and would otherwise cost an extra frame. Passing _exitStatus back
            // keeps the 1 left by a failed screenshot.
            if (_settings.seconds && Time::unscaledTime() + 1e-9 >= *_settings.seconds) Quit(_exitStatus);
        }
        return;
    }
    uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    while (_running) {
        uint64_t now = SDL_GetPerformanceCounter();
        // A stall of 2 seconds advances the game by 0.1. As last still moves to now, the rest is
        // dropped and not caught up in later frames.
        double delta = std::min(MAX_FRAME_DELTA, static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        _world->Frame(delta);
        if (_settings.seconds && Time::unscaledTime() >= *_settings.seconds) Quit(_exitStatus);
        if (!onRender && !_presenter) SDL_Delay(16);  // a renderer with vsync paces itself
    }
}

void Application::RenderPhase() {
    // Without a screenshotAt time this stays false, and the picture is taken in ShutDown from the
    // final state of the world.
    bool due = !_settings.screenshotPath.empty() && !_screenshotTaken && _settings.screenshotAt &&
               Time::unscaledTime() + 1e-9 >= *_settings.screenshotAt;
    if (_settings.headless) {
        // Headless runs rasterize only the frames they capture, so simulations are not paced by drawing.
        if (due) {
            TakeScreenshot();
            // With no stop time, the picture was the purpose of the run and ends it; otherwise the
            // run continues to its limit.
            if (!_settings.seconds) Quit(_exitStatus);
        }
        return;
    }
    _presenter->Render(*_world);
    if (due) TakeScreenshot();
    _presenter->Present();
}

bool Application::TakeScreenshot() {
    // Set before the attempt, so a failure is reported once and not tried again on each following
    // frame or at shutdown.
    _screenshotTaken = true;
    std::string error;
    // A headless run has no presenter, so one is made for this picture and released afterwards.
    bool temporary = !_presenter;
    if (temporary) _presenter = Presenter::CreateHeadless(&error);
    bool ok = _presenter && _presenter->Screenshot(*_world, _settings.screenshotPath, &error);
    if (ok) {
        Debug::Log("Screenshot written to " + _settings.screenshotPath);
    } else {
        Debug::LogError("Screenshot failed: " + error);
        // Release builds keep no log; whoever asked for the picture must still learn why there is none.
        std::fprintf(stderr, "%s: the screenshot %s could not be written: %s\n", _programName.c_str(),
                     _settings.screenshotPath.c_str(), error.c_str());
    }
    // The game keeps running after a failure; only the status returned at the end shows it.
    if (!ok) _exitStatus = 1;
    if (temporary) _presenter.reset();
    return ok;
}

// Also runs after a failed startup, so each part may be absent. The order matters: things go
// before what they depend on, with SDL itself last.
void Application::ShutDown() {
    if (onShutdown) onShutdown();
    // Must come before the world is cleared, since the picture is drawn from it.
    if (_world && !_settings.screenshotPath.empty() && !_screenshotTaken) TakeScreenshot();
    // The renderer belongs to the window and has to go before SDL_DestroyWindow.
    _presenter.reset();
    // The pointer refers to the EventSystem and that to the World, so they are released in the
    // reverse of the order Run creates them.
    _pointer.reset();
    _events.reset();
    if (_world) _world->Clear();
    _world.reset();
    AudioSystem::Close();  // after the world, so sources and clips let go of the mixer first
    Prefs::Close();
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_sdlVideo) SDL_Quit();
    _sdlVideo = false;
}

// Returns 2 for bad options, 1 when startup fails or onStartup declines, and otherwise the status
// left by Quit or a failed screenshot.
int Application::Run(int argc, const char* const* argv, const Setup& setup) {
    int status = 0;
    if (!ParseSettings(argc, argv, &status)) return status;
    std::string error;
    if (!StartUp(&error)) {
        std::fprintf(stderr, "%s: %s\n", _programName.c_str(), error.c_str());
        ShutDown();
        return 1;
    }
    _world = std::make_unique<World>();
    _events = std::make_unique<EventSystem>(*_world);
    _pointer = std::make_unique<PointerInput>(*_events);
    // Pointer events come in window coordinates, which differ from renderer pixels on high-density screens.
    _pointer->letterbox = [this] {
        // Without a window the canvas size stands in, so the letterbox maps one to one.
        int w = Screen::CANVAS_WIDTH, h = Screen::CANVAS_HEIGHT;
        if (_window) SDL_GetWindowSize(_window, &w, &h);
        return Letterbox(w, h, Screen::CANVAS_WIDTH, Screen::CANVAS_HEIGHT);
    };
    _pointer->windowSize = [this](int* w, int* h) {
        if (_window) SDL_GetWindowSize(_window, w, h);
    };
    _events->onTextInputWanted = [this](bool wanted) {
        // Headless runs have no SDL text input to switch on or off.
        if (!_window) return;
        if (wanted) SDL_StartTextInput();
        else SDL_StopTextInput();
    };
    // The world and event system exist by now, so the hook can use them, but no frame has run.
    if (onStartup && !onStartup(*this)) {
        ShutDown();
        return 1;
    }
    // Set before the setup, so a setup that finds the game cannot start may Quit with a status.
    _running = true;
    if (setup) setup(*this);
    if (_settings.demo) {
        // The scene has to be registered before it can be loaded by name. This comes after the
        // setup, so the demo is loaded on top of whatever the setup prepared.
        DemoScene::Register(*_world);
        _world->LoadSceneImmediately(DemoScene::SCENE_NAME);
    }
    // A headless screenshot without a stop time is taken after one second, and ends the run.
    if (_settings.headless && !_settings.screenshotPath.empty() && !_settings.seconds && !_settings.screenshotAt)
        _settings.screenshotAt = 1.0;
    Loop();
    ShutDown();
    // Read after ShutDown, because the screenshot taken there can still change it.
    return _exitStatus;
}

}  // namespace engine
