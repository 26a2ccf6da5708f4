/*
 * Keeps one interstitial and one rewarded ad in stock and shows them, or a banner, on request.
 * StartAdsManager initializes the service; from then on Update requests an ad whenever its flag is
 * clear and its reload timer has run out. Ad events are posted through OnMainThread, where they
 * update those flags and run the callbacks given to the latest Show call. A clear flag is
 * therefore what leads to the next request, after a failed load, a failed show or a close.
 */
#include "game/audio_ads/AdsManager.h"

#include <string>

#include "GameConfig.h"
#include "engine/ads/AdsDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Platform.h"

namespace game {

using engine::Debug;
using engine::ads::AdError;
using engine::ads::FullScreenAd;

namespace {
std::string CodeLine(const AdError& e) {
    return std::to_string(e.code) + ":" + e.message;
}
// Callbacks are optional, and calling an empty std::function would throw.
template <typename F, typename... A>
void Call(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}
}  // namespace

// The first manager stays and survives scene loads. A later one marks itself as a duplicate and
// destroys its object, and the mark makes its OnDestroy leave the shared instance alone.
void AdsManager::Awake() {
    if (_instance && _instance != this) {
        _isDuplicate = true;
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // The service's events reach us through the driver, which runs after this manager each frame.
    if (!gameObject().GetComponent<engine::ads::AdsDriver>())
        gameObject().AddComponent<engine::ads::AdsDriver>();
}

void AdsManager::OnDestroy() {
    // Dropped before anything else, so actions still waiting in the queue find it expired and do
    // not touch the destroyed manager.
    _alive.reset();
    if (_isDuplicate) return;
    if (bannerView) bannerView->Destroy();
    if (interstitial) interstitial->Destroy();
    if (rewardedAd) rewardedAd->Destroy();
    if (_instance == this) _instance = nullptr;
}

// IsTest switches this and the two getters below from the ids in the game's config to the
// service's test units.
std::string AdsManager::InterstitialUnit() const {
    return IsTest ? engine::ads::MobileAds::TEST_INTERSTITIAL_UNIT : config::INTERSTITIAL_ID;
}
std::string AdsManager::RewardUnit() const {
    return IsTest ? engine::ads::MobileAds::TEST_REWARDED_UNIT : config::REWARD_ID;
}
std::string AdsManager::BannerUnit() const {
    return IsTest ? engine::ads::MobileAds::TEST_BANNER_UNIT : config::BANNER_ID;
}

// The check happens when the action runs, not when it is posted, because the manager may be
// destroyed in between. The weak pointer does not keep the manager's token alive.
void AdsManager::OnMainThread(std::function<void()> action) {
    std::weak_ptr<bool> alive = _alive;
    engine::ads::MainThread::Post([alive, action = std::move(action)] {
        if (!alive.expired()) action();
    });
}

void AdsManager::StartAdsManager() {
    // A second call while the first is still initializing must not start the service twice.
    if (_isInit || _isStarting) return;
    _isStarting = true;
    Debug::Log("Start Ads.");
    if (IsTest) Debug::Log("Ads is TestMode");
    // No tracking-permission prompt exists on our platforms; 3 is "authorized".
    Debug::Log("ATT状態 = 3");
    // _isInit is set by the posted action rather than the service's own callback, and Update
    // requests nothing until then.
    engine::ads::MobileAds::Initialize([this] {
        OnMainThread([this] {
            Debug::Log("Ads initialized.");
            _isInit = true;
        });
    });
}

// Being offline or not initialized also pauses both reload timers, since they count down at the
// end of this method.
void AdsManager::Update() {
    if (!engine::Platform::IsInternetReachable() || !_isInit) return;
    if (!_isInterstitial && _interstitialLoadTimer <= 0) {
        // Set at the request, not at the load, so the following frames do not request again while
        // the ad is loading.
        _isInterstitial = true;
        // The wait counts from the request, not from the failure: with a reload time of 30 s, a
        // load that fails after 5 s is retried about 25 s later.
        _interstitialLoadTimer = RELOAD_TIME;
        RequestAdmobInterstitial(nullptr);
    }
    if (!_isReward && _rewardLoadTimer <= 0) {
        _isReward = true;
        _rewardLoadTimer = RELOAD_TIME;
        RequestAdmobReward(nullptr);
    }
    float dt = engine::Time::deltaTime();
    if (_interstitialLoadTimer > 0) _interstitialLoadTimer -= dt;
    if (_rewardLoadTimer > 0) _rewardLoadTimer -= dt;
}

void AdsManager::RequestAdmobInterstitial(std::function<void()> loaded) {
    ++_interstitialRequestNum;
    Debug::Log("Interstitial requested(" + std::to_string(_interstitialRequestNum) + ").");
    // The manager holds one interstitial at a time, so the previous one is released before it is
    // replaced. The handlers are attached before LoadAd so that no result is missed.
    if (interstitial) interstitial->Destroy();
    interstitial = std::make_shared<FullScreenAd>(InterstitialUnit(), false);
    interstitial->OnAdLoaded = [this, loaded] {
        OnMainThread([this, loaded] {
            Debug::Log("Interstitial loaded.");
            _isInterstitial = true;
            Call(loaded);
        });
    };
    interstitial->OnAdFailedToLoad = [this](const AdError& e) {
        OnMainThread([this, e] {
            Debug::Log("Interstitial failed to load.");
            Debug::Log(CodeLine(e));
            // Lets Update try again once the timer has run out.
            _isInterstitial = false;
        });
    };
    interstitial->OnAdOpening = [this] {
        OnMainThread([this] {
            Debug::Log("Interstitial opened.");
            Call(opened);
        });
    };
    interstitial->OnAdFailedToShow = [this](const AdError& e) {
        OnMainThread([this, e] {
            Debug::Log("Interstitial failed to show.");
            Debug::Log(CodeLine(e));
            Call(failed, e.code);
            _isInterstitial = false;
        });
    };
    // The ad is destroyed in the posted action, not directly in its own event handler. Clearing
    // the flag afterwards makes Update fetch the next one.
    interstitial->OnAdClosed = [this] {
        OnMainThread([this] {
            Debug::Log("Interstitial closed.");
            if (interstitial) interstitial->Destroy();
            Call(closed);
            _isInterstitial = false;
        });
    };
    interstitial->LoadAd();
}

// Follows the same steps as the interstitial, with its own flag and timer and an extra event for
// the earned reward.
void AdsManager::RequestAdmobReward(std::function<void()> loaded) {
    ++_rewardRequestNum;
    Debug::Log("Reward requested(" + std::to_string(_rewardRequestNum) + ").");
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = std::make_shared<FullScreenAd>(RewardUnit(), true);
    rewardedAd->OnAdLoaded = [this, loaded] {
        OnMainThread([this, loaded] {
            Debug::Log("Reward loaded.");
            _isReward = true;
            Call(loaded);
        });
    };
    rewardedAd->OnAdFailedToLoad = [this](const AdError& e) {
        OnMainThread([this, e] {
            Debug::Log("Reward failed to load.");
            Debug::Log(CodeLine(e));
            _isReward = false;
        });
    };
    rewardedAd->OnAdOpening = [this] {
        OnMainThread([this] {
            Debug::Log("Reward opened.");
            Call(opened);
        });
    };
    // Only this event runs successed. The closed callback runs whether or not a reward was earned,
    // so a reward must not be granted there.
    rewardedAd->OnUserEarnedReward = [this] {
        OnMainThread([this] {
            Debug::Log("Reward successed.");
            Call(successed);
        });
    };
    rewardedAd->OnAdFailedToShow = [this](const AdError& e) {
        OnMainThread([this, e] {
            Debug::Log("Reward failed to show.");
            Debug::Log(CodeLine(e));
            Call(failed, e.code);
            _isReward = false;
        });
    };
    // Unlike the interstitial, the closed ad is kept here; the next request destroys it.
    rewardedAd->OnAdClosed = [this] {
        OnMainThread([this] {
            Debug::Log("Reward closed.");
            Call(closed);
            _isReward = false;
        });
    };
    rewardedAd->LoadAd();
}

// The callbacks are members shared with the interstitial and read when an event arrives, so they
// are stored before Show. Let one full-screen ad finish before showing another, or its remaining
// events go to the new callbacks.
void AdsManager::ShowAdmobReward(std::function<void()> openedAction, std::function<void()> successedAction,
                                 std::function<void(int)> failedAction, std::function<void()> closedAction) {
    opened = std::move(openedAction);
    successed = std::move(successedAction);
    failed = std::move(failedAction);
    closed = std::move(closedAction);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        Debug::Log("Reward started.");
        rewardedAd->Show();
        return;
    }
    Debug::Log("Reward is not ready yet.");
    // Marks the stock as empty so that Update requests an ad when the timer allows it.
    _isReward = false;
    // No ad was shown, so there is no service error code and -1 stands in for it. This call to
    // failed happens before the method returns, while the ad's own events arrive through the
    // posted actions.
    Call(failed, -1);
}

// Leaves successed as it was, since no interstitial event uses it.
void AdsManager::ShowAdmobInterstitial(std::function<void()> openedAction,
                                       std::function<void(int)> failedAction,
                                       std::function<void()> closedAction) {
    opened = std::move(openedAction);
    failed = std::move(failedAction);
    closed = std::move(closedAction);
    if (interstitial && interstitial->IsLoaded()) {
        Debug::Log("Interstitial start.");
        interstitial->Show();
        return;
    }
    Debug::Log("Interstitial is not ready yet.");
    _isInterstitial = false;
    Call(failed, -1);
}

// Replaces the current banner. Its events are only logged: Update does not retry a failed banner,
// so the caller has to request it again.
void AdsManager::RequestBanner(const std::string& size, const std::string& position) {
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_unique<engine::ads::BannerView>(BannerUnit(), size, position);
    bannerView->OnAdLoaded = [this] { OnMainThread([] { Debug::Log("Banner Loaded."); }); };
    bannerView->OnAdFailedToLoad = [this](const AdError&) {
        OnMainThread([] { Debug::Log("Banner Failed."); });
    };
    bannerView->OnAdOpening = [this] { OnMainThread([] { Debug::Log("Banner Opened."); }); };
    bannerView->OnAdClosed = [this] { OnMainThread([] { Debug::Log("Banner Closed."); }); };
    bannerView->LoadAd();
}

bool AdsManager::IsLoadedRewadad() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

}  // namespace game
