"""The packaging checks' verdicts: each check printed as it comes, the tally at the end."""

failures = []


def check(ok, what):
    """Prints "ok" or "FAIL" with what was checked, counts a failure; returns ok."""
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)
    return ok


def finish():
    """Prints the tally; the script's exit status, 1 when any check failed."""
    print(f"{len(failures)} failed")
    return 1 if failures else 0
