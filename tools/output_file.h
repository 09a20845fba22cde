#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace zelbora::batch {

// Where a run writes its rows or its metrics. A file appears whole or not at
// all: it is written under a temporary name in the same folder and renamed
// over the target only by commit(), so a run that fails leaves an existing
// file as it was and creates none. "-" is standard output, and a path to
// something that is not a file (a device such as /dev/null, or a pipe) is
// written straight through, since it cannot be replaced.
class OutputFile
{
public:
    // option is the argument that named the path, for messages.
    OutputFile(const QString& option, const QString& path);
    ~OutputFile();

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

    QString option_;
    QString path_;
    Kind kind_;
    QSaveFile file_;
    QFile stream_;
};

} // namespace zelbora::batch
