#include "run_pacer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <thread>

namespace zelbora {
namespace {

constexpr double FallbackRefreshRate = 60.0;

bool& paced()
{
    static bool instance = true;
    return instance;
}

std::chrono::steady_clock::duration framePeriod(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    double rate = screen != nullptr ? screen->refreshRate() : 0.0;
    if (!(rate >= 1.0 && rate <= 1000.0)) {
        rate = FallbackRefreshRate;
    }
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
}

} // namespace

// A speed not offered is ignored.
void RunPacer::setSpeed(int passesPerFrame)
{
    if (std::find(Speeds.begin(), Speeds.end(), passesPerFrame) != Speeds.end()) {
        speed_ = passesPerFrame;
    }
}

void RunPacer::beginFrame(const QWidget& shownOn)
{
    if (paced()) {
        std::this_thread::sleep_until(frameStart_ + framePeriod(shownOn));
    }
    frameStart_ = Clock::now();
}

void RunPacer::setPaced(bool on)
{
    paced() = on;
}

bool RunPacer::isPaced()
{
    return paced();
}

} // namespace zelbora
