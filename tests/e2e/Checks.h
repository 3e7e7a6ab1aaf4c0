#pragma once

// The end-to-end drivers' verdicts: each check is printed as it comes, so that a run that
// hangs still shows how far it got, and the tally closes the run.

// Prints "ok" or "FAIL" with what was checked, and counts it.
void check(bool ok, const char* what);

// Prints the tally; the driver's exit status, 1 when any check failed.
int finish();
