#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

/// Seconds on a monotonic clock; tests hand in their own so nothing sleeps.
using Clock = std::function<double()>;
Clock SteadyClock();

/// Holds wrong guesses to a budget: `freeAttempts` failures cost nothing, each further one makes the
/// key wait, the wait doubling from `baseWait` up to `maxWait`. A key's record is forgotten
/// `forgetAfter` seconds after its last failure; only a right answer clears it earlier.
class FailureThrottle {
  public:
    struct Policy {
        int freeAttempts = 5;
        double baseWait = 2;
        double maxWait = 3600;
        double forgetAfter = 86400;
    };
    FailureThrottle(Policy policy, Clock clock);

    /// Seconds the key must still wait (0: it may try now).
    double Wait(const std::string& key);
    /// Counts a try as failed before it is checked, so parallel guesses cannot outrun the budget;
    /// false (nothing counted) while the key must wait.
    bool Begin(const std::string& key);
    /// The try was right: the key starts afresh.
    void Succeeded(const std::string& key);
    /// Counts a failure after the fact, for keys shared by many callers (an address), where
    /// charging before the check would turn away honest callers that happen to arrive together.
    void Failed(const std::string& key);

  private:
    struct State {
        int failures = 0;
        double blockedUntil = 0;
        double lastFailure = 0;
    };
    void Prune(double now);
    void Charge(State& s, double now);

    Policy _policy;
    Clock _clock;
    std::mutex _mutex;
    std::unordered_map<std::string, State> _states;
};

/// A token bucket per key: `perMinute` requests a minute, bursts up to the same count; 0 is unlimited.
class RateLimiter {
  public:
    RateLimiter(double perMinute, Clock clock);
    /// Takes one token; the seconds to wait instead when the bucket is empty.
    double Take(const std::string& key);

  private:
    struct Bucket {
        double tokens;
        double last;
    };
    double _perMinute;
    Clock _clock;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};

}  // namespace server
