#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

/// A timed routine: a coroutine owned by a Component and resumed by the World once per frame,
/// after Update. Start one with Component::StartRoutine; it runs at once up to its first wait.
/// Waits: co_await WaitSeconds(s), co_await NextFrame(), co_await WaitUntil(pred), and
/// co_await AnotherRoutine() which runs the child to its end before going on.
/// Every wait suspends until at least the next frame. A routine dies with its component.
/// Do not write routines as capturing lambdas: the lambda object dies before the routine does.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Frame, Until, Child };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double untilTime = 0;
        int64_t untilFrame = 0;
        std::function<bool()> predicate;
        Handle child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();
    };

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle Release() { return std::exchange(_handle, {}); }

    /// Runs the routine until its first wait (used when it starts).
    static void Kick(Handle h);
    /// Resumes the routine if its wait is over; returns true once it has finished.
    static bool Advance(Handle h);

    /// Awaiting a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume() noexcept {}
        ~ChildAwaiter();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

  private:
    Handle _handle;
};

/// Resumes on the first frame at which at least `seconds` of scaled game time have passed.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the first later frame at which the predicate holds (checked once per frame).
/// g++ 12 destroys the temporaries of a co_await expression twice, so a lambda written inline here
/// may capture only what needs no destructor (pointers, references, numbers); give a lambda that
/// captures more a name first: `auto ready = [state] { ... }; co_await WaitUntil(ready);`.
struct WaitUntil {
    std::function<bool()> predicate;
    template <typename F>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "a WaitUntil predicate that captures objects with destructors must be a named lambda");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
