#include "help_text.h"

namespace zelbora::batch {

const char* HelpText()
{
    return R"(Usage: zelbora-batch [OPTION]...
Runs the Zelbora control loop without windows, from the state the program has
right after start-up, and writes every pass as CSV and loop metrics as JSON.

Options:
  --passes N            run N passes (default 1000); a pass is one time step
  --set NAME=TEXT       commit TEXT to a field before the first pass
  --at K:NAME=TEXT      commit TEXT just before pass K (counted from 0)
  --at K:ACTION         press a button just before pass K
  --scenario FILE       read settings and timed changes from a JSON file;
                        the options above apply after the file's
  --output FILE         write the CSV to FILE (default: standard output)
  --no-csv              write no CSV
  --metrics FILE        write the metrics to FILE, or - for standard output
  --vary NAME=FROM:TO:STEP
                        a sweep: run once for each of FROM, FROM + STEP, ...
                        up to TO, committing the value as --set would
  --vary NAME=TEXT,...  a sweep over the listed texts; several --vary make
                        every combination, the first varying slowest
  --jobs N              runs of a sweep made at once (default: one per core)
  --plot FILE           draw the run, or a sweep's metric, as PNG or SVG
                        (by the name's suffix)
  --plot-size WxH       the picture's size in pixels (default 1200x700)
  --plot-metric NAME    the metric a sweep's picture draws (default IAE)
  -h, --help            show this text
  --version             show the version

Changes at the same K apply in the order given. TEXT is committed as the
dialog field would commit it: Kp, Ti, cmin, a1, K1, K2 and intensity keep the
text and read it as a number where it is used; the other fields convert it at
once and keep their value when it is not a number.
  order                 1 or 2
  a1 a2 K1 T1 K2 T2     the process: (K1 (1 + T1 s) x1 + K2 (1 + T2 s) x2)
                        / (a1 s^2 + a2 s + 1), or / (a2 s + 1) in order 1
  delay                 dead time, floor(TEXT / 0.1) steps, held to 0..100
  Kp Ti Td setpoint     the PID controller
  cmin cmax             the gauges' range
  P I D controller      on or off
  disturbance           impulse, step, ramp, pulse or sine
  intensity             size of the disturbance
  duration, frequency   pulse duration or sine frequency (rad per time unit)
ACTION is integral-reset (clears the controller's integral) or reset
(restarts the simulation at time 0).

CSV: the header pass,t,x1,x2,y,P,I,D and one row per pass: the pass number,
the time at the start of the pass, the disturbance, the controller output, the
process output the pass computed, and the P, I and D actions after the pass.
Numbers are in the shortest text that reads back to the same double.

Metrics (JSON): for each pass e = setpoint - y, where y belongs to the time
t' = t + 0.1 after the pass; sums run in pass order.
  passes       the number of passes run
  IAE          sum of |e| * 0.1
  ISE          sum of e^2 * 0.1
  ITAE         sum of t' * |e| * 0.1
  peakError    the largest |e|; peakTime the first t' at which it occurs
  finalError   e of the last pass
  travel       sum of |x2 - previous x2|, x2 being 0 before the first pass
  finite       false when x1, x2 or y stopped being finite; standard error
               then names the first such pass and signal
Figures that are not finite, or do not exist in a run of 0 passes, are null.
A reset sets the time back to 0, so t' counts from 0 again after it.

Sweep: with --vary no rows are written, and the metrics go to --metrics
(default standard output) as CSV: a column per varied NAME holding its text,
then passes,IAE,ISE,ITAE,peakError,peakTime,finalError,travel,finite, one
row per run in grid order. A figure that is not finite is inf, -inf or nan;
one a run does not have is empty. At most 100000 runs.

Plot: a run is drawn as the Inputs chart (x1, x2) over the Output chart (y,
set point) against the time of the whole run; a sweep as the metric against
the first varied NAME, one line per value of the second.

Exit status: 0 when the run completed, 2 for bad arguments, an unusable
scenario or an output that could not be written; no output file is created
or changed then; 128 + the signal's number (130 for Ctrl-C) when interrupted
by SIGINT, SIGTERM or SIGHUP, the temporary files removed and the targets left
as they were.
)";
}

} // namespace zelbora::batch
