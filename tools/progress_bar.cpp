#include "progress_bar.h"

namespace zelbora::batch {
namespace {

constexpr auto FirstDrawAfter = std::chrono::milliseconds(500);
constexpr auto RedrawEvery = std::chrono::milliseconds(200);
constexpr int BarWidth = 40;

} // namespace

ProgressBar::ProgressBar(std::FILE* terminal)
    : terminal_(terminal), start_(Clock::now()), nextDraw_(start_ + FirstDrawAfter)
{}

ProgressBar::~ProgressBar()
{
    if (drawn_) {
        std::fputs("\r\033[K", terminal_);
        std::fflush(terminal_);
    }
}

void ProgressBar::advanced(std::int64_t donePasses, std::int64_t totalPasses)
{
    const Clock::time_point now = Clock::now();
    if (now < nextDraw_ || totalPasses <= 0) {
        return;
    }
    nextDraw_ = now + RedrawEvery;
    drawn_ = true;
    const double fraction = double(donePasses) / double(totalPasses);
    const int filled = static_cast<int>(fraction * BarWidth);
    char bar[BarWidth + 1];
    for (int k = 0; k < BarWidth; ++k) {
        bar[k] = k < filled ? '#' : '-';
    }
    bar[BarWidth] = '\0';
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(terminal_, "\r[%s] %3d%%  %lld of %lld passes, %.0f passes/s\033[K", bar,
                 static_cast<int>(fraction * 100), static_cast<long long>(donePasses),
                 static_cast<long long>(totalPasses), double(donePasses) / seconds);
    std::fflush(terminal_);
}

} // namespace zelbora::batch
