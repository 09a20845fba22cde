#include "yield_script.h"

#include <QEventLoop>
#include <QTimer>

namespace zelbora::hardening {

void YieldScript::add(Condition ready, Action action)
{
    steps_.push_back({std::move(ready), std::move(action)});
}

void YieldScript::run()
{
    QEventLoop loop;
    loop_ = &loop;
    postPoll();
    loop.exec();
    loop_ = nullptr;
}

// An event posted while the event pump runs is delivered at the pump's next
// call, so the script is looked at once per pass. The next look is posted
// before the step runs, because the step may not return until a run that it
// starts has ended.
void YieldScript::poll()
{
    if (steps_.empty()) {
        loop_->quit();
        return;
    }
    if (!steps_.front().ready()) {
        postPoll();
        return;
    }
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    postPoll();
    step.action();
}

void YieldScript::postPoll()
{
    QTimer::singleShot(0, this, &YieldScript::poll);
}

} // namespace zelbora::hardening
