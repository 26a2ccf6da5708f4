#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

/// An error reported by the ads service.
struct AdError {
    int code = 0;
    std::string message;
};

/// Runs callbacks on the game's main thread at the next frame, as ad events must be handled.
class MainThread {
  public:
    static void Post(std::function<void()> action);
    /// Runs everything posted before this call (called once per frame).
    static void RunPending();
    static void Clear();
};

/// How a shown advertisement is put on screen. The default presenter (headless runs, tests)
/// simply waits out the countdown and closes; the game installs a full-screen view.
class AdPresenter {
  public:
    struct Session {
        bool rewarded = false;
        double countdown = 0;         // seconds before the close button appears (and the reward is earned)
        std::function<void()> close;  // ask to close; before the countdown ends no reward is given
    };
    virtual ~AdPresenter() = default;
    virtual void Present(const Session& session) = 0;
    virtual void Dismiss() = 0;
};

/// Tunables of the simulated service, for offline play and for tests.
struct Simulation {
    double initDelay = 0.2;                    // seconds until initialization completes
    double loadDelay = 1.0;                    // seconds a load takes
    double countdown = 5.0;                    // seconds of the test advertisement before it can be closed
    bool failLoads = false;                    // every load fails with LOAD_ERROR_CODE
    bool failShows = false;                    // every show fails with SHOW_ERROR_CODE
    bool autoClose = true;                     // the default presenter closes as soon as the countdown ends
    static constexpr int LOAD_ERROR_CODE = 3;  // "no fill"
    static constexpr int SHOW_ERROR_CODE = 1;  // "ad reused or not ready"
};

/// Entry point of the ads service: initialization, the simulation settings, the presenter.
/// The service is advanced by Tick once per frame (the application's frame hook does it).
class MobileAds {
  public:
    static constexpr const char* TEST_INTERSTITIAL_UNIT = "test/interstitial";
    static constexpr const char* TEST_REWARDED_UNIT = "test/rewarded";
    static constexpr const char* TEST_BANNER_UNIT = "test/banner";

    /// Starts initialization; the completion is reported (once) through onComplete on a later frame.
    static void Initialize(std::function<void()> onComplete);
    static bool IsInitialized();
    static Simulation& Settings();
    static void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    /// Advances pending loads, initialization and the showing advertisement by dt seconds.
    static void Tick(double dt);
    /// Back to a fresh, uninitialized service (tests).
    static void Reset();
};

/// A full-screen advertisement (interstitial or rewarded). Events fire from the service and are
/// expected to be forwarded to MainThread by the receiver, as with a real SDK.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    FullScreenAd(std::string unitId, bool rewarded);
    ~FullScreenAd();

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void()> OnUserEarnedReward;

    const std::string& UnitId() const { return _unitId; }
    bool IsRewarded() const { return _rewarded; }
    void LoadAd();
    bool IsLoaded() const { return _state == State::Loaded; }
    void Show();
    void Destroy();

    // Used by the service.
    enum class State { Idle, Loading, Loaded, Showing, Done, Destroyed };
    State state() const { return _state; }
    void Advance(double dt);

  private:
    void Close();
    std::string _unitId;
    bool _rewarded;
    State _state = State::Idle;
    double _timer = 0;
    bool _rewardGiven = false;
};

/// A banner advertisement; the simulation only reports load results.
class BannerView {
  public:
    BannerView(std::string unitId, std::string size, std::string position);
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    void LoadAd();
    void Destroy();
    const std::string& UnitId() const { return _unitId; }

  private:
    std::string _unitId, _size, _position;
    bool _destroyed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine::ads
