#include "help_text.h"

#include "analysis_table.h"
#include "loop_figures.h"
#include "parameter_commits.h"
#include "setting_names.h"

#include <QByteArray>

namespace zelbora::batch {
namespace {

constexpr const char* Usage = R"(Usage: zelbora-batch [OPTION]...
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
  --save-setup FILE     write the setup the settings make to FILE, a setup
                        file the window opens, and run nothing
  --tune RULE[:tc=X]    apply a tuning rule (below) after the settings, before
                        the first pass; tc is SIMC's closed-loop time constant
                        (default: the model's dead time)
  --tuning FILE         write the tuning as JSON to FILE, or - for standard
                        output
  --analysis FILE       write the exact analysis of the loop before the first
                        pass as JSON to FILE, or - for standard output; in a
                        sweep, a CSV row per run
  -h, --help            show this text
  --version             show the version

Changes at the same K apply in the order given. TEXT is committed as the
dialog field would commit it, numbers read with '.' as decimal separator. The
process is (K1 (1 + T1 s) x1 + K2 (1 + T2 s) x2) / (a1 s^2 + a2 s + 1), or
/ (a2 s + 1) in order 1. NAME is one of:
)";

constexpr const char* Rules =
    R"(
kept: the text as typed, read as a number where it is used; a text that is
not a number leaves the last number. converted: the number at once; a text
that is not a number leaves the value. steps: the dead time in whole steps,
floor(TEXT / 0.1), held to 0..100. A text the field does not take is named
on standard error, and the run goes on.

)";

constexpr const char* Outputs =
    R"(ACTION is integral-reset (clears the controller's integral), reset
(restarts the simulation at time 0), or restore-system, restore-controller or
restore-disturbance (a dialog's fields back at their start texts, as the Loop
menu's Restore Start Values; the System's puts the process at rest, the
Controller's clears the integral and the controller's last reading).

CSV: the header pass,t,x1,x2,y,P,I,D and one row per pass: the pass number,
the time at the start of the pass, the disturbance, the controller output, the
process output the pass computed, and the P, I and D actions after the pass.
Numbers are in the shortest text that reads back to the same double.

Metrics (JSON): for each pass e = setpoint - y, where y belongs to the time
t' = t + dt after the pass (dt = 0.1); sums run in pass order.
)";

constexpr const char* AnalysisHeading =
    R"(Analysis (JSON): of the loop as the settings and --tune leave it before the
first pass, the set point and disturbance left out. stable: every closed-loop
pole strictly inside the unit circle; poles: [re, im] of each pole, largest
magnitude first, those below 1e-12 left out. Lr(z) = -C(z) G(z) is the return
ratio of the loop as the pass computes it, dead time and the pass's one-step
lags included; w is in rad per time unit. null where a figure does not exist;
reason when the loop cannot be analysed (a2 = 0, a1 = 0, Ti = 0 with the
integral on, a coefficient that is not finite), stable then false.
)";

constexpr const char* AnalysisAfterFigures =
    R"(The continuous figures are the JSON's continuous object. In a sweep the
CSV has a column per varied NAME, stable, the figures above and reason.
)";

constexpr const char* TuningText = R"(
Tuning rules (--tune), in this controller's ideal form
x2 = Kp (1 + 1/(Ti s) + Td s) y. The controller acts on y: for a process gain
K2 > 0 a stabilising Kp is negative, and every rule gives Kp that sign.
  zn-p, zn-pi, zn-pid  Ziegler-Nichols (1942) from the exact ultimate gain Ku
                       and period Pu: 0.5 Ku; 0.45 Ku, Pu/1.2; 0.6 Ku, Pu/2,
                       Pu/8
  tl-pi, tl-pid        Tyreus-Luyben (1992): Ku/3.2, 2.2 Pu; Ku/2.2, 2.2 Pu,
                       Pu/6.3
  simc-pi, simc-pid    Skogestad's SIMC (2003) on a first-order-plus-dead-time
                       view (PID from its series form), tc default theta
  amigo-pi, amigo-pid  Astrom-Hagglund AMIGO on the same view
theta is the dead time plus the lags the simulation's pass adds. The rule's
Kp, Ti and Td are committed as their shortest texts, with the P, I and D
switches it needs and the controller on, as --set would commit them.
--tuning writes rule, Kp, Ti, Td (null where unused), basis (K, tau1, tau2,
theta, Ku, Pu) and analysis (of the tuned loop). A rule that does not apply
(complex roots for SIMC and AMIGO, a process gain of 0, an unstable process)
stops a single run with status 2 and one line saying why. In a sweep every
run is tuned before it starts; where the rule does not apply the run is not
made, its rows have empty figures and a last column, tuning, says why, and
standard error names how many such runs there were and the first.

)";

constexpr const char* ExitStatus =
    R"(Exit status: 0 when the run completed, 2 for bad arguments, an unusable
scenario or an output that could not be written; no output file is created
or changed then; 128 + the signal's number (130 for Ctrl-C) when interrupted
by SIGINT, SIGTERM or SIGHUP, the temporary files removed and the targets left
as they were.
)";

constexpr const char* OutputsAfterFigures =
    R"(Figures that are not finite, or do not exist in a run of 0 passes, are null.
A reset sets the time back to 0, so t' counts from 0 again after it.

Sweep: with --vary no rows are written, and the metrics go to --metrics
(default standard output) as CSV: a column per varied NAME holding its text,
then a column per figure above in that order, one row per run in grid order. A figure that is not finite is inf, -inf or nan;
one a run does not have is empty. At most 100000 runs.

Plot: a run is drawn as the Inputs chart (x1, x2) over the Output chart (y,
set point) against the time of the whole run; a sweep as the metric against
the first varied NAME, one line per value of the second. With two varied NAMEs
and an analysis figure as --plot-metric, a sweep draws a stability map: a
colour map of the figure over the grid with the stability boundary in black
(spectralRadius turns from blue to red at 1).

)";

QString takes(const FieldSpec& spec)
{
    switch (spec.rule) {
    case CommitRule::KeptText:
        return QStringLiteral("kept");
    case CommitRule::Number:
        return QStringLiteral("converted");
    case CommitRule::DeadTime:
        return QStringLiteral("steps");
    case CommitRule::Choice:
        break;
    }
    return ChoiceList(spec.field);
}

// A line a figure: its name and how it is worked out, wrapped within the
// help's width under the definitions' column.
template <class Figures> QByteArray figureList(const Figures& figures, int nameWidth)
{
    constexpr int lineWidth = 78;
    QString list;
    for (const auto& figure : figures) {
        QString line =
            QStringLiteral("  ") + QString::fromLatin1(figure.name).leftJustified(nameWidth);
        const QString indent(line.size(), u' ');
        bool first = true;
        for (const QString& word : QString::fromLatin1(figure.definition).split(u' ')) {
            if (!first && line.size() + 1 + word.size() > lineWidth) {
                list += line + QLatin1Char('\n');
                line = indent + word;
            } else {
                line += (first ? QString() : QStringLiteral(" ")) + word;
            }
            first = false;
        }
        list += line + QLatin1Char('\n');
    }
    return list.toLatin1();
}

// One line a field: its names, the TEXT it takes and what it sets; a TEXT too
// wide for its column puts the meaning on a line of its own.
QByteArray fieldTable()
{
    constexpr int nameWidth = 21;
    constexpr int textWidth = 11;
    QString table = QStringLiteral("  %1%2%3\n")
                        .arg(QStringLiteral("NAME"), -nameWidth)
                        .arg(QStringLiteral("TEXT"), -textWidth)
                        .arg(QStringLiteral("sets"));
    for (const FieldSpec& spec : Fields) {
        QString names = QLatin1String(spec.name);
        if (spec.alias != nullptr) {
            names += QStringLiteral(", ") + QLatin1String(spec.alias);
        }
        const QString text = takes(spec);
        table += QStringLiteral("  ") + names.leftJustified(nameWidth);
        if (text.size() < textWidth) {
            table += text.leftJustified(textWidth);
        } else {
            table += text + QLatin1Char('\n') + QString(2 + nameWidth + textWidth, u' ');
        }
        table += QLatin1String(spec.meaning) + QLatin1Char('\n');
    }
    return table.toLatin1();
}

} // namespace

const char* HelpText()
{
    static const QByteArray text = QByteArray(Usage) + fieldTable() + Rules + Outputs +
                                   figureList(LoopFigures, 13) + OutputsAfterFigures +
                                   AnalysisHeading + figureList(AnalysisFigures, 26) +
                                   AnalysisAfterFigures + TuningText + ExitStatus;
    return text.constData();
}

} // namespace zelbora::batch
