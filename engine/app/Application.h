#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/core/World.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class EventSystem;
class PointerInput;
class Presenter;

/// Settings the application derives from the command line before the game starts.
struct AppSettings {
    bool headless = false;
    std::optional<double> seconds;  // stop after this much game-clock time
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;                // where the preference store lives
    std::optional<bool> japanese;       // --lang override
    double fixedStep = 1.0 / 60.0;      // headless time step
    std::string screenshotPath;         // --screenshot: PNG of the last (or --screenshot-at) frame
    std::optional<double> screenshotAt;
    bool demo = false;                  // --demo: open the engine showcase scene
};

/// The process: parses options, opens the store, owns the World, runs the frame loop
/// (a window paced by real time, or headless at a fixed step) and shuts down cleanly.
class Application {
public:
    /// Called once the world exists and before the first frame; the game registers and loads scenes here.
    using Setup = std::function<void(Application&)>;

    explicit Application(std::string programName);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Instance() { return _instance; }

    /// Declare extra options before Run.
    CommandLine& commandLine() { return _commandLine; }
    /// Parses argv, starts up, runs until quit; returns the process exit status.
    int Run(int argc, const char* const* argv, const Setup& setup);

    const AppSettings& settings() const { return _settings; }
    /// Reads the options into settings; false with the status to exit with (help, or a refused
    /// option, said on the error output).
    bool ParseSettings(int argc, const char* const* argv, int* exitStatus);

    /// The environment variable a launcher that changes folder sets to the folder it was started in.
    static constexpr const char* CALLER_DIR_VARIABLE = "ANVILDEEP_CALLER_DIR";
    /// A path given on the command line, relative to the folder the command was typed in when the
    /// launcher said which (CALLER_DIR_VARIABLE), else as given.
    static std::string CallerPath(const std::string& path);
    World& world() { return *_world; }
    SDL_Window* window() const { return _window; }
    bool IsHeadless() const { return _settings.headless; }
    /// Pointer and text routing for the UI (exists once the world does).
    EventSystem& events() { return *_events; }
    /// The window's presenter; headless it exists only while a screenshot is being taken.
    Presenter* presenter() const { return _presenter.get(); }
    /// Ends the loop after the current frame with the given status.
    void Quit(int exitStatus = 0);

    // Hooks for the presentation layer: called at start-up (after the window, before setup),
    // for every SDL event, at the render phase of each frame, and at shutdown.
    std::function<bool(Application&)> onStartup;
    std::function<void(const SDL_Event&)> onEvent;
    std::function<void()> onRender;
    std::function<void()> onShutdown;

  private:
    bool StartUp(std::string* error);
    void Loop();
    void PollEvents();
    void ShutDown();
    void RenderPhase();
    bool TakeScreenshot();

    static inline Application* _instance = nullptr;
    std::string _programName;
    CommandLine _commandLine;
    AppSettings _settings;
    std::unique_ptr<World> _world;
    SDL_Window* _window = nullptr;
    std::unique_ptr<Presenter> _presenter;
    std::unique_ptr<EventSystem> _events;
    std::unique_ptr<PointerInput> _pointer;
    bool _screenshotTaken = false;
    bool _sdlVideo = false;
    bool _running = false;
    int _exitStatus = 0;
};

}  // namespace engine
