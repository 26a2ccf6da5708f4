/*
 * Routines are coroutines that pause by recording in their promise what they wait for. Advance
 * tests that record and resumes the coroutine once the wait is over. A routine awaiting another
 * owns it through its promise, so advancing or destroying the outermost one reaches the whole
 * chain.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Tolerance for accumulated float steps: 18 frames of 1/60 s count as 0.3 s.
constexpr double TIME_EPSILON = 1e-7;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type. It goes no further than the log, and the
        // routine then ends.
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Debug::LogException("Exception in routine: unknown exception");
    }
}

Routine::promise_type::~promise_type() {
    if (child) child.destroy();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(o._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void Routine::Kick(Handle h) {
    if (h && !h.done()) h.resume();
}

bool Routine::Advance(Handle h) {
    // True means finished, and an empty handle counts as finished.
    if (!h || h.done()) return true;
    promise_type& p = h.promise();
    switch (p.kind) {
        case WaitKind::Child:
            // When the child finishes, the parent resumes within this same call rather than a
            // frame later.
            if (!Advance(p.child)) return false;
            p.child.destroy();
            p.child = {};
            break;
        case WaitKind::Seconds:
            // The frame test makes even a wait of 0 seconds last until the next frame.
            if (Time::frameCount() < p.untilFrame || Time::timeAsDouble() + TIME_EPSILON < p.untilTime)
                return false;
            break;
        case WaitKind::Frame:
            if (Time::frameCount() < p.untilFrame) return false;
            break;
        case WaitKind::Until:
            // The frame is tested first, so the predicate is not called in the frame that began
            // the wait.
            if (Time::frameCount() < p.untilFrame || !p.predicate()) return false;
            p.predicate = nullptr;
            break;
        case WaitKind::None:
            break;
    }
    // Must be cleared before resuming, since the resumed body may record its next wait.
    p.kind = WaitKind::None;
    h.resume();
    return h.done();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Kick(child);
    if (child.done()) return false;  // finished without waiting: the parent goes straight on
    auto& p = parent.promise();
    p.kind = WaitKind::Child;
    // Ownership moves to the parent's promise, which leaves the awaiter's destructor nothing to
    // destroy.
    p.child = std::exchange(child, {});
    return true;
}

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) child.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = Routine::WaitKind::Seconds;
    p.untilTime = Time::timeAsDouble() + seconds;
    p.untilFrame = Time::frameCount() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = Routine::WaitKind::Frame;
    p.untilFrame = Time::frameCount() + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.kind = Routine::WaitKind::Until;
    p.predicate = std::move(predicate);
    p.untilFrame = Time::frameCount() + 1;
}

}  // namespace engine
