/*
 * Simulates an ads SDK: nothing is fetched, and outcomes follow from timers and the settings kept
 * in one shared Service. Initialize and LoadAd start waits that Tick runs down, so no load
 * finishes unless Tick keeps being called. A full-screen ad goes from Idle through Loading, Loaded
 * and Showing to Done, while a banner only queues its load result as a delayed action. The
 * MainThread queue is locked for posts from other threads; the Service has no lock and must stay
 * on one thread.
 */
#include "engine/ads/Ads.h"

#include <algorithm>
#include <mutex>

namespace engine::ads {

namespace {

struct Service {
    Simulation settings;
    std::shared_ptr<AdPresenter> presenter;
    bool initialized = false;
    bool initializing = false;
    double initTimer = 0;
    std::function<void()> onInitialized;
    // Weak, so registering an ad does not keep it alive; Tick drops the expired entries.
    std::vector<std::weak_ptr<FullScreenAd>> ads;
    struct Delayed {
        double remaining;
        std::function<void()> action;
    };
    std::vector<Delayed> delayed;  // banner results
};

Service& TheService() {
    static Service service;
    return service;
}

// Posted work may come from any thread, as SDK events do.
std::mutex g_mainThreadMutex;
std::vector<std::function<void()>> g_mainThreadQueue;

void Fire(const std::function<void()>& f) {
    if (f) f();
}
void Fire(const std::function<void(const AdError&)>& f, const AdError& e) {
    if (f) f(e);
}

}  // namespace

void MainThread::Post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(g_mainThreadMutex);
    g_mainThreadQueue.push_back(std::move(action));
}

void MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(g_mainThreadMutex);
        // Swapping the queue out frees the lock before any action runs, so an action may Post
        // again without deadlock. What it posts waits for the next call.
        batch.swap(g_mainThreadQueue);
    }
    for (auto& action : batch)
        if (action) action();
}

void MainThread::Clear() {
    std::lock_guard<std::mutex> lock(g_mainThreadMutex);
    g_mainThreadQueue.clear();
}

// Completion is not reported inside this call: a first call waits for initDelay in Tick, and a
// call after initialization queues a zero-delay entry that Tick runs.
void MobileAds::Initialize(std::function<void()> onComplete) {
    Service& s = TheService();
    if (s.initialized) {
        // A second initialize still reports completion, as the caller may wait for it.
        if (onComplete) s.delayed.push_back({0, std::move(onComplete)});
        return;
    }
    s.initializing = true;
    s.initTimer = 0;
    s.onInitialized = std::move(onComplete);
}

bool MobileAds::IsInitialized() {
    return TheService().initialized;
}
Simulation& MobileAds::Settings() {
    return TheService().settings;
}
void MobileAds::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    TheService().presenter = std::move(presenter);
}

void MobileAds::Tick(double dt) {
    Service& s = TheService();
    if (s.initializing) {
        s.initTimer += dt;
        if (s.initTimer >= s.settings.initDelay) {
            s.initializing = false;
            s.initialized = true;
            // Moved to a local first, so a callback that calls Reset does not destroy the function
            // while it is running.
            auto done = std::move(s.onInitialized);
            s.onInitialized = nullptr;
            Fire(done);
        }
    }
    // The strong references keep each ad alive through its own callbacks. As a separate list it
    // also lets a callback call LoadAd, which may grow s.ads, without upsetting the loop.
    std::vector<std::shared_ptr<FullScreenAd>> live;
    for (auto& weak : s.ads)
        if (auto ad = weak.lock()) live.push_back(ad);
    std::erase_if(s.ads, [](auto& w) { return w.expired(); });
    for (auto& ad : live) ad->Advance(dt);

    // Due entries leave the list before any of them runs, because an action may queue another
    // load. With a delay of 1.0 and steps of 0.25, an entry runs on its fourth Tick.
    std::vector<Service::Delayed> due;
    for (auto& d : s.delayed) d.remaining -= dt;
    for (auto it = s.delayed.begin(); it != s.delayed.end();) {
        if (it->remaining <= 0) {
            due.push_back(std::move(*it));
            it = s.delayed.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) Fire(d.action);
}

void MobileAds::Reset() {
    Service& s = TheService();
    s = Service{};
    MainThread::Clear();
}

FullScreenAd::FullScreenAd(std::string unitId, bool rewarded)
    : _unitId(std::move(unitId)), _rewarded(rewarded) {}

FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::LoadAd() {
    Service& s = TheService();
    if (_state == State::Destroyed) return;
    // Register on first use; the service keeps only a weak reference.
    bool known = std::any_of(s.ads.begin(), s.ads.end(), [this](auto& w) { return w.lock().get() == this; });
    // The ad must be owned by a shared_ptr; otherwise this reference is empty and Tick would not
    // advance it.
    if (!known) s.ads.push_back(weak_from_this());
    if (!s.initialized) {
        Fire(OnAdFailedToLoad, AdError{0, "The ads service is not initialized."});
        return;
    }
    _state = State::Loading;
    _timer = 0;
}

// One load allows one show: closing or a simulated failure leaves the ad in Done, and it takes
// another LoadAd to make it Loaded again.
void FullScreenAd::Show() {
    Service& s = TheService();
    if (_state != State::Loaded) {
        Fire(OnAdFailedToShow, AdError{Simulation::SHOW_ERROR_CODE, "The advertisement is not ready."});
        return;
    }
    if (s.settings.failShows) {
        _state = State::Done;
        Fire(OnAdFailedToShow, AdError{Simulation::SHOW_ERROR_CODE, "The advertisement could not be shown."});
        return;
    }
    _state = State::Showing;
    _timer = 0;
    _rewardGiven = false;
    Fire(OnAdOpening);
    if (s.presenter) {
        // The presenter may keep the close function longer than the ad lives; the weak reference
        // then turns the call into a no-op.
        std::weak_ptr<FullScreenAd> weak = weak_from_this();
        s.presenter->Present({_rewarded, s.settings.countdown, [weak] {
                                  if (auto ad = weak.lock()) ad->Close();
                              }});
    }
}

void FullScreenAd::Close() {
    if (_state != State::Showing) return;
    // The state changes before Dismiss and OnAdClosed run, so a second close request made from
    // either stops at the check above.
    _state = State::Done;
    if (auto& presenter = TheService().presenter) presenter->Dismiss();
    Fire(OnAdClosed);
}

// Takes a showing ad off the screen without firing OnAdClosed, and LoadAd refuses the ad from then
// on.
void FullScreenAd::Destroy() {
    if (_state == State::Showing)
        if (auto& presenter = TheService().presenter) presenter->Dismiss();
    _state = State::Destroyed;
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
    OnAdClosed = nullptr;
    OnAdFailedToShow = nullptr;
    OnUserEarnedReward = nullptr;
}

void FullScreenAd::Advance(double dt) {
    Service& s = TheService();
    switch (_state) {
        case State::Loading:
            _timer += dt;
            if (_timer >= s.settings.loadDelay) {
                if (s.settings.failLoads) {
                    _state = State::Idle;
                    Fire(OnAdFailedToLoad, AdError{Simulation::LOAD_ERROR_CODE, "No advertisement to show."});
                } else {
                    _state = State::Loaded;
                    Fire(OnAdLoaded);
                }
            }
            break;
        case State::Showing:
            _timer += dt;
            if (_timer >= s.settings.countdown) {
                // With a presenter this branch is reached on every Tick after the countdown until
                // the ad is closed, so the flag limits the reward to one per show.
                if (_rewarded && !_rewardGiven) {
                    _rewardGiven = true;
                    Fire(OnUserEarnedReward);
                }
                if (!s.presenter && s.settings.autoClose) Close();
            }
            break;
        default:
            break;
    }
}

BannerView::BannerView(std::string unitId, std::string size, std::string position)
    : _unitId(std::move(unitId)), _size(std::move(size)), _position(std::move(position)) {}

void BannerView::LoadAd() {
    Service& s = TheService();
    // Handlers and outcome are fixed now, so handlers must be assigned before LoadAd, and later
    // changes to the settings do not alter this result.
    auto loaded = OnAdLoaded;
    auto failed = OnAdFailedToLoad;
    bool fail = s.settings.failLoads || !s.initialized;
    std::weak_ptr<bool> alive = _alive;
    s.delayed.push_back({s.settings.loadDelay, [loaded, failed, fail, alive] {
                             if (alive.expired()) return;  // destroyed before the result came
                             if (fail)
                                 Fire(failed, AdError{Simulation::LOAD_ERROR_CODE, "No banner to show."});
                             else
                                 Fire(loaded);
                         }});
}

void BannerView::Destroy() {
    _destroyed = true;
    _alive.reset();
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
    OnAdClosed = nullptr;
}

}  // namespace engine::ads
