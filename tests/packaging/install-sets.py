#!/usr/bin/python3
"""Checks that each install set of tools/install-deps brings only the tools of its own target.

    install-sets.py INSTALL_DEPS                  every set's whole dependency closure, as apt
                                                  resolves it for a machine with nothing installed
    install-sets.py INSTALL_DEPS --installed SET ROOT
                                                  what a scratch root that installed SET holds

Only the package lists are read; nothing is installed and the machine's package database is
not touched.
"""

import re
import subprocess
import sys
import tempfile

import checks

# What must not come with a set, and the sets it belongs to. A closure is matched whole, so a
# tool that some dependency drags in counts as much as one listed by name.
RULES = [
    (r"^emscripten$|^binaryen$", "the web build's compiler", {"web"}),
    (r"mingw", "the Windows cross compiler", {"windows"}),
    (r"^nsis", "the Windows installer's maker", {"windows"}),
    (r"^nodejs$", "a JavaScript runtime", {"web"}),
    (r"^clang(-\d+)?$|^lld(-\d+)?$", "a second compiler", {"web"}),
    (r"^dpkg-dev$", "the .deb's builder", {"deb"}),
    (r"^wine", "Wine", set()),
    (r"^chromium|^firefox", "a browser", set()),
    (r"selenium", "a browser driver", set()),
    (r"^lintian$|^appstream$|^desktop-file-utils$", "a package checker", set()),
    (r"^xvfb$|^xserver-", "an X server", set()),
    (r"^(orca|sway|weston|openbox|wtype|kwin-wayland)$|^libweston", "a desktop the tests run",
     set()),
    (r"^(at-spi2-core|python3-pyatspi|python3-xlib)$", "the accessibility tests' tools", set()),
    (r"^(googletest|libgtest-dev|libgmock-dev|clang-format|libxtst-dev)$", "a test tool", set()),
    (r"^imagemagick|^librsvg2-bin$", "the artwork's tools", set()),
]
SETS = ["run", "deb", "windows", "web"]


def listed(install_deps, name):
    out = subprocess.run([install_deps, "--list", name], check=True, capture_output=True,
                         text=True).stdout
    return out.split()


def closure(packages):
    """The packages apt would install for these on a machine that has none at all."""
    with tempfile.NamedTemporaryFile() as empty:
        out = subprocess.run(
            ["apt-get", "install", "--simulate", "--no-install-recommends", "-q",
             "-o", f"Dir::State::status={empty.name}", "-o", "Debug::NoLocking=1", *packages],
            capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"apt-get could not resolve {' '.join(packages)}:\n{out.stdout}{out.stderr}")
    return {line.split()[1] for line in out.stdout.splitlines() if line.startswith("Inst ")}


def installed(root):
    out = subprocess.run(["dpkg-query", f"--admindir={root}/var/lib/dpkg", "-W",
                          "-f=${db:Status-Status} ${Package}\n"],
                         check=True, capture_output=True, text=True).stdout
    return {p for s, p in (line.split() for line in out.splitlines()) if s == "installed"}


def strays(set_name, packages):
    return sorted(f"{p} ({what})" for p in packages for pattern, what, sets in RULES
                  if set_name not in sets and re.search(pattern, p))


def check(ok, what, detail):
    if not checks.check(ok, what):
        print("     " + detail)


def main():
    install_deps = sys.argv[1]
    if len(sys.argv) == 5 and sys.argv[2] == "--installed":
        set_name, root = sys.argv[3], sys.argv[4]
        have = installed(root)
        missing = sorted(set(listed(install_deps, set_name)) - have)
        check(not missing, f"the scratch root holds every package of the {set_name} set",
                ", ".join(missing))
        found = strays(set_name, have)
        check(not found, f"the scratch root of the {set_name} set ({len(have)} packages) "
                "holds no other target's tools", ", ".join(found))
        return checks.finish()
    if len(sys.argv) != 2:
        sys.exit(__doc__)

    everything = set(listed(install_deps, "test"))
    for name in SETS:
        packages = listed(install_deps, name)
        check(set(packages) <= everything, f"the test set holds the {name} set",
                ", ".join(sorted(set(packages) - everything)))
        found = strays(name, closure(packages))
        check(not found, f"the {name} set and all it depends on hold no other target's tools",
                ", ".join(found))
    # The rules must be able to see a stray at all: the test set has each kind.
    test_closure = closure(sorted(everything))
    unseen = [what for pattern, what, _ in RULES
              if not any(re.search(pattern, p) for p in test_closure)]
    check(not unseen, "every kind of tool the rules look for is in the test set",
            ", ".join(unseen))
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
