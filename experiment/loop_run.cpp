#include "loop_run.h"

#include "parameter_commits.h"
#include "pid_controller.h"
#include "simulation_state.h"

namespace zelbora {

LoopRun::LoopRun(SimulationState& state, GaugePanel& gauges, std::int64_t logCapacity,
                 const QLocale& locale)
    : state_(state), gauges_(gauges), locale_(locale), logging_(logCapacity > 0),
      log_(logging_ ? logCapacity : 1)
{
    recording_.setup = setup();
    recording_.carried = {state_.PreviousOutput, state_.OutputRate};
}

void LoopRun::note(const batch::Change& change)
{
    texts_.note(change);
    recording_.changes.push_back({passes_, change});
}

Recording LoopRun::recording() const
{
    Recording recording = recording_;
    recording.passes = passes_;
    return recording;
}

void LoopRun::apply(const batch::Change& change)
{
    note(change);
    if (const auto* setting = std::get_if<batch::Setting>(&change)) {
        CommitField(state_, setting->field, setting->text, locale_);
        return;
    }
    const batch::Action action = std::get<batch::Action>(change);
    switch (action) {
    case batch::Action::IntegralReset:
        ResetIntegral(state_);
        break;
    case batch::Action::Reset:
        restartLoop();
        break;
    case batch::Action::RestoreSystem:
    case batch::Action::RestoreController:
    case batch::Action::RestoreDisturbance:
        // note() has put the start texts back into the run's texts.
        for (const Field field : RestoredFields(action)) {
            CommitField(state_, field, texts_.text(field), locale_);
        }
        ClearRestoredMemories(state_, action);
        break;
    }
}

void LoopRun::restartLoop()
{
    ResetSimulation(state_);
    if (!finiteSinceRestart_) {
        state_.PreviousOutput = 0;
        state_.OutputRate = 0;
    }
    finiteSinceRestart_ = true;
}

// The recording starts afresh from the setup and the memories the restart
// left.
void LoopRun::restart()
{
    restartLoop();
    recording_ = {setup(), {state_.PreviousOutput, state_.OutputRate}, {}, 0};
    log_.clear();
    metrics_ = MetricsAccumulator();
    passes_ = 0;
    firstNonFinite_.reset();
}

void LoopRun::record(double time, const PassSignals& computed)
{
    const SimulationState& s = state_;
    if (logging_) {
        log_.append({time, computed.x1, computed.x2, computed.y, s.PAction, s.IAction, s.DAction});
    }
    metrics_.add(s.SetPoint, computed.y, computed.x2, s.SimTime, s.TimeStep);
    if (finiteSinceRestart_) {
        if (const char* signal = FirstNonFiniteSignal(computed)) {
            finiteSinceRestart_ = false;
            if (!firstNonFinite_) {
                firstNonFinite_ = NonFiniteSignal{passes_, signal};
            }
        }
    }
    ++passes_;
}

} // namespace zelbora
