// The simulation window's own run loop for a million passes, unpaced, on the
// offscreen platform, against a sine that keeps every curve moving: the
// program's resident memory stays flat after the first thousand passes.
//
//   ZELBORA_LONG_RUN_PASSES=N   the number of passes
#include "controller_dialog.h"
#include "disturbance_dialog.h"
#include "program_windows.h"
#include "simulation_state.h"
#include "simulation_window.h"
#include "trend_chart.h"
#include "user_input.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace zelbora;
using namespace zelbora::hardening;

namespace {

// What the sanitizers add to every allocation makes the resident size grow
// and shrink with their bookkeeping, not with the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ResidentSizeIsTheProgramsOwn = false;
#else
constexpr bool ResidentSizeIsTheProgramsOwn = true;
#endif

constexpr long WarmUpPasses = 1000;
constexpr long SampleInterval = 1000;
// Room for the allocator's pools to settle; a leak of even a few bytes per
// pass exceeds it long before the end.
constexpr long ToleranceKiB = 1024;

long residentKiB()
{
    long size = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long passesSinceReset()
{
    return std::lround(ProgramState().SimTime / ProgramState().TimeStep);
}

// Watches the Output chart's paints, which every pass's redraw makes: it
// samples the resident size every thousand passes and presses Pause, in the
// next yield, once the run has made its passes. A paint costs it one
// division; the run is not slowed.
class RunWatch : public QObject
{
public:
    RunWatch(long passes, QPushButton* pause) : passes_(passes), pause_(pause) {}

    long baselineKiB = 0;
    long largestKiB = 0;
    long lastPass = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        const long pass = passesSinceReset();
        if (pass >= nextSample_) {
            nextSample_ = pass + SampleInterval;
            const long resident = residentKiB();
            if (baselineKiB == 0 && pass >= WarmUpPasses) {
                baselineKiB = resident;
            }
            largestKiB = std::max(largestKiB, resident);
        }
        // The paint belongs to the redraw that opens the pass after the
        // ones counted, so the pass that it opens is the last.
        if (pass + 1 >= passes_ && !pausing_) {
            pausing_ = true;
            QMetaObject::invokeMethod(pause_, &QPushButton::click, Qt::QueuedConnection);
        }
        lastPass = pass;
        return false;
    }

private:
    long passes_;
    QPushButton* pause_;
    long nextSample_ = WarmUpPasses;
    bool pausing_ = false;
};

TEST(LongRun, ResidentMemoryStaysFlatOverTheRun)
{
    const char* configured = std::getenv("ZELBORA_LONG_RUN_PASSES");
    const long passes = configured != nullptr && *configured != '\0'
                            ? std::atol(configured)
                            : long(ZELBORA_LONG_RUN_PASSES);
    ASSERT_GT(passes, WarmUpPasses);
    StartPiLoopAgainstSine();
    Simulacao* window = Simulacao::Existing();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    RunWatch watch(passes, ControlOf<QPushButton>(window, "Pausa"));
    ControlOf<QWidget>(window, "Saída")->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    ClickOn(ControlOf<QPushButton>(window, "Simular"));
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("long run: %ld passes in %.1f s (%.1f us a pass), resident %ld KiB after %ld "
                "passes, at most %ld KiB\n",
                passesSinceReset(), seconds, 1e6 * seconds / passesSinceReset(), watch.baselineKiB,
                WarmUpPasses, watch.largestKiB);

    EXPECT_EQ(window->RunState(), 2);
    EXPECT_EQ(passesSinceReset(), passes)
        << "one pass per redraw, paused in the yield after the last";
    EXPECT_EQ(watch.lastPass, passes - 1);
    EXPECT_GT(watch.baselineKiB, 0);
    if (ResidentSizeIsTheProgramsOwn) {
        EXPECT_LE(watch.largestKiB - watch.baselineKiB, ToleranceKiB);
    }
    zelbora::testing::RestartProgram();
}

} // namespace
