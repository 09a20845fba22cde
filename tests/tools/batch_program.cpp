#include "batch_program.h"

#include <QProcess>

BatchOutcome RunBatchProgram(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZELBORA_BATCH_PROGRAM), arguments);
    process.waitForFinished(60000);
    BatchOutcome outcome;
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

QList<QByteArray> Lines(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.pop_back();
    }
    return lines;
}
