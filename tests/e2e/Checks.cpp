/*
 * Prints each verdict at once and keeps the two counts from which finish() makes the exit status.
 */
#include "Checks.h"

#include <cstdio>

namespace {
int passes = 0;
int failures = 0;
}  // namespace

void check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    std::fflush(stdout);
    ++(ok ? passes : failures);
}

int finish() {
    std::printf("%d passed, %d failed\n", passes, failures);
    return failures ? 1 : 0;
}
