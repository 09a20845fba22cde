#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zelbora::batch {

// Where a run writes its rows or its metrics. A file appears whole or not at
// all: it is written under a temporary name in the same folder and renamed
// over the target only by commit(), so a run that fails or is interrupted
// leaves an existing file as it was and creates none. "-" is standard output, and a path to
// something that is not a file (a device such as /dev/null, or a pipe) is
// written straight through, since it cannot be replaced.
class OutputFile
{
public:
    // option is the argument that named the path, for messages.
    OutputFile(const QString& option, const QString& path);
    ~OutputFile();

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the temporary file, or the stream. Throws BadInput naming the
    // path when it cannot.
    void open();
    QIODevice& device();
    // Throws BadInput naming the path, for a write that failed.
    [[noreturn]] void writeFailed();
    // Puts the written file in place. Throws BadInput naming the path when it
    // cannot; the temporary file is removed then.
    void commit();

private:
    enum class Kind { StandardOutput, Stream, File };

    [[noreturn]] void fail(const QString& reason) const;
    [[noreturn]] void failWithError(int error) const;
    void openTemporary();
    void discardTemporary();

    QString option_;
    QString path_;
    Kind kind_;
    QFile stream_;
    // For a file: the target (a link's target for a symbolic link) and the
    // temporary file written in its place, empty once committed or discarded.
    QByteArray target_;
    QByteArray temporary_;
};

} // namespace zelbora::batch
