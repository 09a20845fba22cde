#include "interrupt_cleanup.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zelbora::batch {
namespace {

struct TemporaryFiles
{
    std::mutex mutex;
    std::vector<QByteArray> paths;
};

// Never destroyed: the waiting thread may still take the lock while the
// process runs its exit handlers.
TemporaryFiles& temporaryFiles()
{
    static auto* files = new TemporaryFiles;
    return *files;
}

void forget(std::vector<QByteArray>& paths, const QByteArray& path)
{
    const auto found = std::find(paths.begin(), paths.end(), path);
    if (found != paths.end()) {
        paths.erase(found);
    }
}

sigset_t interruptSignals()
{
    sigset_t interrupts;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    sigaddset(&interrupts, SIGHUP);
    return interrupts;
}

[[noreturn]] void waitForInterrupt(sigset_t interrupts)
{
    int number = 0;
    while (sigwait(&interrupts, &number) != 0) {
    }
    TemporaryFiles& files = temporaryFiles();
    // Held until the process ends, so that no file is created or renamed
    // after this point.
    files.mutex.lock();
    for (const QByteArray& path : files.paths) {
        ::unlink(path.constData());
    }
    ::_exit(128 + number);
}

} // namespace

void StartInterruptCleanup()
{
    const sigset_t interrupts = interruptSignals();
    pthread_sigmask(SIG_BLOCK, &interrupts, nullptr);
    std::thread(waitForInterrupt, interrupts).detach();
}

int CreateTemporaryBeside(const QByteArray& target, mode_t mode, QByteArray& path)
{
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    TemporaryFiles& files = temporaryFiles();
    const std::lock_guard lock(files.mutex);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = target + '.';
        for (int k = 0; k < 6; ++k) {
            candidate += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        }
        const int descriptor =
            ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0) {
            files.paths.push_back(candidate);
            path = candidate;
            return descriptor;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

bool RenameTemporary(const QByteArray& path, const QByteArray& target)
{
    TemporaryFiles& files = temporaryFiles();
    const std::lock_guard lock(files.mutex);
    const bool renamed = ::rename(path.constData(), target.constData()) == 0;
    if (!renamed) {
        const int error = errno;
        ::unlink(path.constData());
        errno = error;
    }
    forget(files.paths, path);
    return renamed;
}

void RemoveTemporary(const QByteArray& path)
{
    TemporaryFiles& files = temporaryFiles();
    const std::lock_guard lock(files.mutex);
    ::unlink(path.constData());
    forget(files.paths, path);
}

} // namespace zelbora::batch
