// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kz::shell {

namespace {

// Turns SIGTERM into a normal exit of the Qt event loop: the signal handler sets a flag and writes
// one byte into a socket pair, and a notifier on the other end, called from the loop, ends it with
// exit(0).
volatile std::sig_atomic_t g_requested = 0;
int g_pipe[2] = {-1, -1};

// Only async-signal-safe work here: the loop picks the byte up.
extern "C" void onTerminate(int)
{
    g_requested = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}

} // namespace

void installTerminationHandler()
{
    // A descriptor already in place makes a second call do nothing; if socketpair fails, the
    // handling of SIGTERM stays as it was.
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_pipe[1], &byte, 1);
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

bool terminationRequested()
{
    return g_requested != 0;
}

} // namespace kz::shell
