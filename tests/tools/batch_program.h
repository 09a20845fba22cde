#pragma once

#include <QByteArray>
#include <QStringList>

// Runs the built zelbora-batch with arguments and collects what it printed.
struct BatchOutcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

BatchOutcome RunBatchProgram(const QStringList& arguments);

// The lines of a text without its final line end.
QList<QByteArray> Lines(const QByteArray& text);
