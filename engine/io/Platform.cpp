/*
 * Answers questions about language, device, network and data folder, and hands web or mail
 * addresses to the system. The language override, the cached locale answer and the URL opener live
 * in one mutex-guarded state object, while the network answer has its own override and one-second
 * cache. The device identifier goes through Prefs, so the store file should be open before it is
 * first asked for, or the new value lands in the memory store. Overrides are looked at before the
 * system is asked.
 */
#include "engine/io/Platform.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "BuildConfig.h"
#include "engine/core/Debug.h"
#include "engine/io/Prefs.h"

#if defined(__unix__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#define ENGINE_HAS_POSIX_SYSTEM_INFO 1
#endif

namespace engine {

namespace {

struct PlatformState {
    std::mutex mutex;
    std::optional<bool> languageOverride;
    std::optional<bool> systemJapanese;  // asked once; the locale does not change under a running game
    std::function<bool(const std::string&)> urlOpener;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

bool SystemPrefersJapanese() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return false;
    // Only the top preference counts: a list of en, ja gives false. The language text belongs to
    // the list, so it is read before SDL_free.
    const bool japanese = locales[0].language && Platform::IsJapaneseLanguageCode(locales[0].language);
    SDL_free(locales);
    return japanese;
}

// Four 32-bit words give 32 lowercase hex digits, highest digit first: 0x000000AF becomes
// 000000af, so leading zeros keep the length fixed.
std::string NewIdentifier() {
    std::random_device device;
    std::array<uint32_t, 4> words{};
    for (uint32_t& word : words) word = device();
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    for (uint32_t word : words)
        for (int shift = 28; shift >= 0; shift -= 4) text += HEX[(word >> shift) & 0xF];
    return text;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

bool Platform::IsJapaneseLanguageCode(const std::string& language) {
    if (language.size() < 2) return false;
    const bool ja = std::tolower(static_cast<unsigned char>(language[0])) == 'j' &&
                    std::tolower(static_cast<unsigned char>(language[1])) == 'a';
    // The third character must end the code, so "ja_JP" and "JA" match while a three-letter code
    // such as "jav" does not.
    return ja && (language.size() == 2 || language[2] == '_' || language[2] == '-' || language[2] == '.');
}

bool Platform::IsJapaneseSystem() {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.languageOverride) return *state.languageOverride;
    // Runs with the mutex held, which works because SystemPrefersJapanese never calls State();
    // taking this lock again would deadlock. A missing locale list is cached as false too.
    if (!state.systemJapanese) state.systemJapanese = SystemPrefersJapanese();
    return *state.systemJapanese;
}

void Platform::SetLanguageOverride(std::optional<bool> japanese) {
    std::lock_guard lock(State().mutex);
    State().languageOverride = japanese;
}

std::string Platform::ProductName() {
    return build::PRODUCT_NAME;
}
std::string Platform::Version() {
    return build::VERSION;
}

const char* Platform::DeviceIdentifierKey() {
    return "engine.DeviceUniqueIdentifier";
}

std::string Platform::DeviceUniqueIdentifier() {
    std::string id = Prefs::GetString(DeviceIdentifierKey());
    // An empty text, or a float under this key, counts as no identifier and is replaced by a new
    // one.
    if (!id.empty()) return id;
    id = NewIdentifier();
    Prefs::SetString(DeviceIdentifierKey(), id);
    return id;
}

std::string Platform::DeviceModel() {
    std::string model;
#ifdef ENGINE_HAS_POSIX_SYSTEM_INFO
    std::ifstream product("/sys/class/dmi/id/product_name");
    if (product) std::getline(product, model);
    model = Trimmed(model);
    utsname names{};
    const bool haveNames = uname(&names) == 0;
#endif
    // A missing file, an all-blank name and this firmware placeholder all fall back to the
    // platform name.
    if (model.empty() || model == "To Be Filled By O.E.M.") model = std::string(SDL_GetPlatform()) + " PC";
#ifdef ENGINE_HAS_POSIX_SYSTEM_INFO
    if (haveNames) model += std::string(" (") + names.machine + ")";
#endif
    return model;
}

std::string Platform::OperatingSystem() {
    std::string text = SDL_GetPlatform();
#ifdef ENGINE_HAS_POSIX_SYSTEM_INFO
    utsname names{};
    if (uname(&names) == 0) text += std::string(" ") + names.release;
#endif
    return text;
}

namespace {
std::optional<bool> g_reachableOverride;
}

void Platform::SetInternetReachableOverride(std::optional<bool> reachable) {
    g_reachableOverride = reachable;
}

bool Platform::IsInternetReachable() {
    if (g_reachableOverride) return *g_reachableOverride;
    using Clock = std::chrono::steady_clock;
    static Clock::time_point checkedAt{};
    static bool cached = false;
    Clock::time_point now = Clock::now();
    // The epoch value marks that nothing was asked yet. A call 0.4 s after a query gets the cached
    // answer and leaves checkedAt alone, so frequent callers cannot postpone the next query.
    if (checkedAt != Clock::time_point{} && now - checkedAt < std::chrono::seconds(1)) return cached;
    checkedAt = now;
    cached = QueryInternetReachable();
    return cached;
}

bool Platform::QueryInternetReachable() {
#ifdef ENGINE_HAS_POSIX_SYSTEM_INFO
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        const bool loopback = entry->ifa_flags & IFF_LOOPBACK;
        // The loop condition stops at the first match, so a later entry cannot overwrite true with
        // false.
        reachable = up && !loopback && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return reachable;
#else
    return true;  // phones answer through their own platform layer
#endif
}

bool Platform::OpenURL(const std::string& url) {
    auto hasScheme = [&](const char* scheme) {
        return url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme);
    };
    if (!hasScheme("https://") && !hasScheme("http://") && !hasScheme("mailto:")) {
        Debug::LogWarning("Refused to open an address that is not a web or mail address: " + url);
        return false;
    }
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == ' ') {
            Debug::LogWarning("Refused to open an address with spaces or control characters: " + url);
            return false;
        }
    }
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard lock(State().mutex);
        // The opener is copied out and called without the lock, so it may itself call SetUrlOpener
        // without deadlocking.
        opener = State().urlOpener;
    }
    if (opener) return opener(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning(std::string("Could not open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Platform::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(State().mutex);
    State().urlOpener = std::move(opener);
}

std::string Platform::UserDataDir(const std::string& overrideDir) {
    if (!overrideDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(overrideDir, ec);
        // This check decides, not the error code above: an existing folder is fine, a plain file
        // of that name is not.
        if (!std::filesystem::is_directory(overrideDir, ec)) {
            Debug::LogError("The data folder " + overrideDir + " cannot be created or is not a folder.");
            return "";
        }
        std::string dir = overrideDir;
        if (dir.back() != '/' && dir.back() != '\\') dir += '/';
        return dir;
    }
    char* path = SDL_GetPrefPath("", build::PRODUCT_NAME);
    if (!path) {
        Debug::LogError(std::string("No per-user data folder is available: ") + SDL_GetError());
        return "";
    }
    std::string dir = path;
    SDL_free(path);
    return dir;
}

}  // namespace engine
