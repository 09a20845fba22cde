#pragma once

#include <QObject>
#include <deque>
#include <functional>

class QEventLoop;

// Steps that run between two passes of the simulation window's run loop, in
// its yield, as the user's actions run there.
namespace zelbora::hardening {

// Runs its steps one at a time, each as soon as its condition holds, from a
// posted event that is looked at once per pass of a running loop (and
// continually while no loop runs). A step may press Simulation while no run
// is going, which starts one inside the step; the steps after it then run in
// that run's yields. A step may add steps.
class YieldScript : public QObject
{
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    void add(Action action)
    {
        add([] { return true; }, std::move(action));
    }
    void add(Condition ready, Action action);

    // Runs the steps and returns once the last one has run and control is
    // back here. The last step must leave no run going.
    void run();

private:
    void poll();
    void postPoll();

    struct Step
    {
        Condition ready;
        Action action;
    };
    std::deque<Step> steps_;
    QEventLoop* loop_ = nullptr;
};

} // namespace zelbora::hardening
