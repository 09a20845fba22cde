#pragma once

#include <array>
#include <chrono>

class QWidget;

namespace zelbora {

// The pace of the run loop: a display frame runs a number of passes (the
// speed), then the charts are painted once, and the next frame does not begin
// before the display has refreshed. At speed 1 a run advances one pass per
// display frame.
class RunPacer
{
public:
    // The speeds offered, in passes per display frame.
    static constexpr std::array<int, 5> Speeds = {1, 2, 5, 10, 50};

    int speed() const { return speed_; }
    void setSpeed(int passesPerFrame);

    // Begins a frame: waits, without processing events (the handlers of a
    // run's buttons run in its yields, between passes), until the frame begun
    // by the previous call has lasted one refresh period of the widget's
    // screen. After a pause the first frame begins at once.
    void beginFrame(const QWidget& shownOn);

    // Waiting is on unless switched off; tests and benchmarks switch it off
    // to run as fast as the passes allow.
    static void setPaced(bool paced);
    static bool isPaced();

private:
    using Clock = std::chrono::steady_clock;

    int speed_ = 1;
    Clock::time_point frameStart_{};
};

} // namespace zelbora
