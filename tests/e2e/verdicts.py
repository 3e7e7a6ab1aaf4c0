"""The Python tests' verdicts: each check is printed as it comes, so that a run that hangs still
shows how far it got, and the tally closes the run."""

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def tally():
    """Says how many checks failed, if any; the test's exit status."""
    if failures:
        print(f"{len(failures)} check(s) failed", flush=True)
        return 1
    return 0
