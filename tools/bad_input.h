#pragma once

#include <QString>
#include <utility>

namespace zelbora::batch {

// Input the runner refuses to run with: an argument, a setting or a scenario
// that means nothing, or a path it cannot write. The message names what was
// wrong; the runner prints it on one line and exits with status 2 before any
// output file appears.
class BadInput
{
public:
    explicit BadInput(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace zelbora::batch
