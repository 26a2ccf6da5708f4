#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

/// Facts about the device and the build, and the few services the game asks of the system.
class Platform {
  public:
    /// True when the game should speak Japanese: the override if set, else the first preferred locale.
    static bool IsJapaneseSystem();
    /// Forces the language (true Japanese, false English); nullopt returns to the system's choice.
    static void SetLanguageOverride(std::optional<bool> japanese);
    /// Whether a language code from the system ("ja", "ja_JP", "en-US") means Japanese.
    static bool IsJapaneseLanguageCode(const std::string& language);

    /// The product name of this build (also the save document's key).
    static std::string ProductName();
    /// The version of this build.
    static std::string Version();
    /// A random identifier made on first use and kept in the preference store, so it stays the same
    /// across runs of one installation.
    static std::string DeviceUniqueIdentifier();
    /// The preference key under which the device identifier is kept.
    static const char* DeviceIdentifierKey();
    /// A short text naming the hardware ("Linux PC (x86_64)").
    static std::string DeviceModel();
    /// A short text naming the operating system and its release.
    static std::string OperatingSystem();
    /// Whether a network other than loopback is up; a quick local check that never waits on the net.
    /// Callers may ask every frame: the answer is re-read from the system at most once a second.
    static bool IsInternetReachable();
    /// Forces the reachability answer (tests, offline play); nullopt returns to the system's answer.
    static void SetInternetReachableOverride(std::optional<bool> reachable);

    /// Opens a web or mail address in the system's handler; other schemes are refused.
    static bool OpenURL(const std::string& url);
    /// Replaces the system handler (tests and headless runs must not start a browser); null restores it.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    /// The folder for the preference store, ending in a separator: overrideDir (created if needed)
    /// when given, else the system's per-user data folder. Empty when no folder can be used.
    static std::string UserDataDir(const std::string& overrideDir = "");

  private:
    static bool QueryInternetReachable();
};

}  // namespace engine
