#include "pass_matrix.h"

#include "simulation_state.h"

namespace zelbora {

PassLayout LayoutOf(const LoopModel& m)
{
    PassLayout l;
    int next = 0;
    l.manipulated = next++;
    if (m.order == 2) {
        l.rate = next++;
    }
    l.output = next++;
    l.delaySteps = m.delaySteps;
    l.line = next;
    next += m.delaySteps;
    l.reading = m.delaySteps > 0 ? l.lineSlot(m.delaySteps) : l.output;
    if (m.lastReadingActs()) {
        l.lastReading = next++;
    }
    if (m.integralActs()) {
        l.integral = next++;
    }
    l.size = next;
    return l;
}

LoopMatrix PassMatrix(const LoopModel& m, const PassLayout& l)
{
    LoopMatrix a = LoopMatrix::Zero(l.size, l.size);
    const double dt = m.dt;

    // The controller output of this pass, u = uy * y + uS * S + uPrevious *
    // PreviousOutput, with S the integral sum before this pass adds to it,
    // that is W + dt/2 * PreviousOutput.
    double uy = 0.0;
    double uS = 0.0;
    double uPrevious = 0.0;
    if (m.controllerOn) {
        if (m.p) {
            uy += m.Kp;
        }
        if (m.i) {
            const double half = m.Kp * dt / (2 * m.Ti);
            uy += half;
            uS = m.Kp / m.Ti;
            uPrevious += half;
        }
        if (m.d) {
            const double rate = m.Kp * m.Td / dt;
            uy += rate;
            uPrevious -= rate;
        }
    }
    const auto addControl = [&](int row, double factor) {
        if (factor == 0.0) {
            return;
        }
        a(row, l.reading) += factor * uy;
        if (l.integral >= 0) {
            a(row, l.integral) += factor * uS;
            a(row, l.lastReading) += factor * uS * (dt / 2);
        }
        if (l.lastReading >= 0) {
            a(row, l.lastReading) += factor * uPrevious;
        }
    };

    addControl(l.manipulated, 1.0);
    if (l.integral >= 0) {
        a(l.integral, l.integral) = 1.0;
        a(l.integral, l.lastReading) = dt;
    }
    if (l.lastReading >= 0) {
        a(l.lastReading, l.reading) = 1.0;
    }
    for (int slot = 2; slot <= m.delaySteps; ++slot) {
        a(l.lineSlot(slot), l.lineSlot(slot - 1)) = 1.0;
    }
    if (m.delaySteps > 0) {
        a(l.lineSlot(1), l.output) = 1.0;
    }

    // The lead term acts through this pass's u, the gain through the last.
    const double gainThroughLast = m.K2 * (dt - m.T2);
    const double lead = m.K2 * m.T2;
    if (m.order == 1) {
        a(l.output, l.output) += 1.0 - dt / m.a2;
        a(l.output, l.manipulated) += gainThroughLast / m.a2;
        addControl(l.output, lead / m.a2);
    } else {
        a(l.output, l.output) += 1.0;
        a(l.output, l.rate) += dt;
        a(l.rate, l.rate) += 1.0 - m.a2 * dt / m.a1;
        a(l.rate, l.output) += -dt / m.a1;
        a(l.rate, l.manipulated) += gainThroughLast / m.a1;
        addControl(l.rate, lead / m.a1);
    }
    return a;
}

Eigen::VectorXd PassMemories(const SimulationState& s, const PassLayout& l)
{
    Eigen::VectorXd x(l.size);
    x(l.manipulated) = s.PrevManipulatedInput;
    if (l.lastReading >= 0) {
        x(l.lastReading) = s.PreviousOutput;
    }
    if (l.integral >= 0) {
        x(l.integral) = s.IntegralSum - s.TimeStep / 2 * s.PreviousOutput;
    }
    for (int slot = 1; slot <= l.delaySteps; ++slot) {
        x(l.lineSlot(slot)) = s.DelayLine[slot];
    }
    x(l.output) = s.PrevProcessOutput;
    if (l.rate >= 0) {
        x(l.rate) = s.PrevOutputRate;
    }
    return x;
}

} // namespace zelbora
