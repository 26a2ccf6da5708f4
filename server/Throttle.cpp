/*
 * Slows callers per key in two ways, each keeping a map under its own mutex and reading time from
 * the injected clock. FailureThrottle turns a count of failures into a blocked-until time: Begin
 * charges before the check and Succeeded erases the record, while Failed charges afterwards.
 * RateLimiter refills a bucket from the time elapsed when Take is called, so it needs no timer.
 */
#include "server/Throttle.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace server {
namespace {
// Past this many tracked keys, idle ones are dropped so a flood of addresses cannot grow memory.
constexpr size_t PRUNE_ABOVE = 100000;
}  // namespace

Clock SteadyClock() {
    return [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

FailureThrottle::FailureThrottle(Policy policy, Clock clock) : _policy(policy), _clock(std::move(clock)) {}

double FailureThrottle::Wait(const std::string& key) {
    std::lock_guard lock(_mutex);
    double now = _clock();
    auto it = _states.find(key);
    if (it == _states.end()) return 0;
    return std::max(0.0, it->second.blockedUntil - now);
}

bool FailureThrottle::Begin(const std::string& key) {
    std::lock_guard lock(_mutex);
    double now = _clock();
    if (_states.size() > PRUNE_ABOVE) Prune(now);
    State& s = _states[key];
    if (s.failures > 0 && now - s.lastFailure > _policy.forgetAfter) s = State{};
    if (now < s.blockedUntil) return false;
    Charge(s, now);
    return true;
}

void FailureThrottle::Failed(const std::string& key) {
    std::lock_guard lock(_mutex);
    double now = _clock();
    if (_states.size() > PRUNE_ABOVE) Prune(now);
    State& s = _states[key];
    if (s.failures > 0 && now - s.lastFailure > _policy.forgetAfter) s = State{};
    Charge(s, now);
}

void FailureThrottle::Charge(State& s, double now) {
    ++s.failures;
    s.lastFailure = now;
    if (s.failures >= _policy.freeAttempts) {
        double steps = s.failures - _policy.freeAttempts;
        // With the default policy the 8th failure gives 3 steps and 2 * 2^3 = 16 seconds; the 16th
        // would give 4096 and is held to 3600.
        double wait = steps > 60 ? _policy.maxWait : std::min(_policy.maxWait, _policy.baseWait * std::exp2(steps));
        s.blockedUntil = std::max(s.blockedUntil, now + wait);
    }
}

void FailureThrottle::Succeeded(const std::string& key) {
    std::lock_guard lock(_mutex);
    _states.erase(key);
}

void FailureThrottle::Prune(double now) {
    std::erase_if(_states, [&](const auto& kv) {
        // Blocked or recently failed keys stay, since dropping one would hand it a fresh budget.
        return now >= kv.second.blockedUntil && now - kv.second.lastFailure > _policy.forgetAfter;
    });
}

RateLimiter::RateLimiter(double perMinute, Clock clock) : _perMinute(perMinute), _clock(std::move(clock)) {}

double RateLimiter::Take(const std::string& key) {
    if (_perMinute <= 0) return 0;
    std::lock_guard lock(_mutex);
    double now = _clock();
    double rate = _perMinute / 60.0;
    // A bucket that has refilled completely equals a new one, so dropping it loses nothing.
    if (_buckets.size() > PRUNE_ABOVE)
        std::erase_if(_buckets, [&](const auto& kv) { return kv.second.tokens + (now - kv.second.last) * rate >= _perMinute; });
    auto [it, fresh] = _buckets.try_emplace(key, Bucket{_perMinute, now});
    Bucket& b = it->second;
    b.tokens = std::min(_perMinute, b.tokens + (now - b.last) * rate);
    b.last = now;
    if (b.tokens >= 1) {
        b.tokens -= 1;
        return 0;
    }
    // At 30 a minute the rate is 0.5 a second, so 0.25 tokens left means waiting 0.75 / 0.5 = 1.5
    // seconds.
    return (1 - b.tokens) / rate;
}

}  // namespace server
