#pragma once

// A full disk without filling one: while `action` runs, no file may grow past
// `bytes`, so a write fails part-way with EFBIG (SIGXFSZ is ignored meanwhile).

#include <signal.h>
#include <sys/resource.h>

#include <utility>

template <typename Action>
void onAFullDisk(Action&& action, rlim_t bytes = 8) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit full = old;
    full.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &full);
    std::forward<Action>(action)();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
}
