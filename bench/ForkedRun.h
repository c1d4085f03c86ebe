#pragma once

// Runs a piece of work in a forked child of this process and takes back the
// seconds it reports. POSIX only.

#include <cstdio>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace corvanta::bench {

// Runs `work` in a forked child and returns the seconds it reports (or -1
// when it fails or reports a failure with a negative time).
inline double inChild(const std::function<double()> &work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(fds[0]);
        const double time = work();
        (void)!::write(fds[1], &time, sizeof time);
        ::_exit(time < 0 ? 1 : 0);
    }
    ::close(fds[1]);
    double time = -1;
    if (::read(fds[0], &time, sizeof time) != sizeof time)
        time = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? time : -1;
}

// The same, after an untimed run of the same work. The memory a fresh
// process gets depends on what the process before it did (on a virtual
// machine, memory the host took back is slow to get again, and which memory
// that is depends on how the last process used its own), so every side of a
// comparison follows a run of its own kind.
inline double inChildAfterItsOwnKind(const std::function<double()> &work)
{
    return inChild(work) < 0 ? -1 : inChild(work);
}

} // namespace corvanta::bench
