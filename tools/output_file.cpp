#include "output_file.h"

#include "bad_input.h"

#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace zelbora::batch {
namespace {

// Whether path names the file that standard output already writes to, as
// /dev/stdout does: writing there through standard output keeps its offset.
bool isStandardOutputFile(const QString& path)
{
    struct stat named;
    struct stat output;
    return ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           ::fstat(STDOUT_FILENO, &output) == 0 && named.st_dev == output.st_dev &&
           named.st_ino == output.st_ino;
}

} // namespace

OutputFile::OutputFile(const QString& option, const QString& path)
    : option_(option), path_(path), file_(path), stream_(path)
{
    // /dev/stdout and /proc/self/fd/1 may lead to a regular file, which must
    // not be replaced under the process that holds it open.
    const QFileInfo target(path);
    const QString absolute = target.absoluteFilePath();
    const bool systemPath =
        absolute.startsWith(QLatin1String("/dev/")) || absolute.startsWith(QLatin1String("/proc/"));
    if (path == QLatin1String("-")) {
        kind_ = Kind::StandardOutput;
    } else if (target.exists() && !target.isDir() && (!target.isFile() || systemPath)) {
        kind_ = isStandardOutputFile(path) ? Kind::StandardOutput : Kind::Stream;
    } else {
        kind_ = Kind::File;
    }
}

OutputFile::~OutputFile() = default;

void OutputFile::fail(const QString& reason) const
{
    throw BadInput(QStringLiteral("%1 %2: cannot write: %3").arg(option_, path_, reason));
}

void OutputFile::open()
{
    switch (kind_) {
    case Kind::StandardOutput:
        if (!stream_.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            fail(stream_.errorString());
        }
        break;
    case Kind::Stream:
        if (!stream_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            fail(stream_.errorString());
        }
        break;
    case Kind::File:
        if (path_.isEmpty()) {
            throw BadInput(QStringLiteral("%1: no file name").arg(option_));
        }
        if (!file_.open(QIODevice::WriteOnly)) {
            fail(file_.errorString());
        }
        break;
    }
}

QIODevice& OutputFile::device()
{
    if (kind_ == Kind::File) {
        return file_;
    }
    return stream_;
}

void OutputFile::writeFailed()
{
    fail(device().errorString());
}

void OutputFile::commit()
{
    switch (kind_) {
    case Kind::StandardOutput:
    case Kind::Stream:
        // Written through as they went, with nothing held back.
        break;
    case Kind::File:
        // A failed write leaves the file in an error state, and commit() then
        // discards it instead of renaming.
        if (!file_.commit()) {
            fail(file_.errorString());
        }
        break;
    }
}

} // namespace zelbora::batch
