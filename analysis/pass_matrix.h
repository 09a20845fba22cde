#pragma once

#include "loop_model.h"
#include "matrix_poles.h"

#include <Eigen/Core>

namespace zelbora {

struct SimulationState;

// Where each memory that acts on later passes sits in the pass matrix. With
// the set point and the disturbance at 0 one pass maps these memories
// linearly onto themselves; memories held and never read (the rate in first
// order, the integral sum while the integral is off, the last reading while
// neither the integral nor the derivative acts) are left out, so they add no
// pole at 1 or 0.
//
// The order follows the loop round (the controller output, the process, the
// dead-time line newest first, the last reading) so that each memory depends
// on the one before it and on later ones only: the matrix is then upper
// Hessenberg as it stands, and the eigenvalue iteration starts on it without
// a reduction. The integral sum S is kept as W = S - dt/2 * PreviousOutput,
// which a pass updates from W and the last reading alone (W' = W + dt *
// PreviousOutput) where S would also read the line.
struct PassLayout
{
    int size = 0;
    int manipulated = 0;  // the controller output given to the last step
    int rate = -1;        // PrevOutputRate, in second order
    int output = 0;       // the undelayed output, both PrevProcessOutput and DelayLine[0]
    int line = -1;        // DelayLine[1] up to DelayLine[d] from here on (d rows)
    int lastReading = -1; // PreviousOutput, while the integral or the derivative acts
    int integral = -1;    // W, while the integral acts
    int reading = 0;      // the memory the controller reads next: DelayLine[d]
    int delaySteps = 0;

    int lineSlot(int slot) const { return line + slot - 1; }
};

PassLayout LayoutOf(const LoopModel& model);

// The matrix of one pass over the layout's memories, read off the process
// step and the controller law. Its entries are not rounded as the pass
// rounds, so one pass and the matrix agree to the last few bits only.
LoopMatrix PassMatrix(const LoopModel& model, const PassLayout& layout);

// The state's memories in the layout's order, to compare a pass with the
// matrix. The controller's reading is taken from the delay line.
Eigen::VectorXd PassMemories(const SimulationState& state, const PassLayout& layout);

} // namespace zelbora
