#!/usr/bin/python3
"""Checks what Windows sees of an exe before it runs it.

check-windows-exe.py --objdump TOOL EXE [--system-dlls] [--icon SIZE]...
                     [--manifest NAME=VALUE]... [--manifest-lacks NAME]...

Always: a 64-bit x86 program for the Windows GUI subsystem, so no console window opens with it.
--system-dlls: it imports only DLLs that every Windows has (objdump's import and delay-import
tables), none of mingw's runtime DLLs. --icon 32: its first icon group has a 32 x 32 image.
--manifest: its one manifest says VALUE for NAME, one of dpiAwareness (the element's list holds
VALUE), executionLevel, or common-controls (the major version of the dependency on
Microsoft.Windows.Common-Controls). --manifest-lacks: no element NAME (such as activeCodePage).
"""
import argparse
import importlib.util
import pathlib
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# The exe's resources are read as the version record's check reads them.
_spec = importlib.util.spec_from_file_location(
    "version_record", pathlib.Path(__file__).with_name("check-version-record.py"))
version_record = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(version_record)

RT_ICON_GROUP = 14
RT_MANIFEST = 24
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "advapi32.dll", "ole32.dll",
    "oleaut32.dll", "windowscodecs.dll", "comctl32.dll", "msvcrt.dll", "ucrtbase.dll",
}
UCRT_API_SET = re.compile(r"api-ms-win-crt-[a-z0-9-]+-l1-1-0\.dll")


def resources(exe, rtype):
    """The payloads of one resource type, in the order the exe lists them."""
    return [payload for kind, _name, _lang, payload in version_record.exe_resources(exe)
            if kind == rtype]


def icon_sizes(group):
    """The image sizes of a GRPICONDIR; 0 in the directory means 256."""
    _reserved, _kind, count = struct.unpack_from("<HHH", group)
    sizes = []
    for n in range(count):
        width, height = struct.unpack_from("<BB", group, 6 + 14 * n)
        sizes.append((width or 256, height or 256))
    return sizes


def local(tag):
    return tag.rsplit("}", 1)[-1]


def manifest_says(root, name):
    """What the manifest says for one of the names --manifest knows."""
    elements = list(root.iter())
    if name == "dpiAwareness":
        return [v.strip() for e in elements if local(e.tag) == name for v in e.text.split(",")]
    if name == "executionLevel":
        return [e.get("level") for e in elements if local(e.tag) == "requestedExecutionLevel"]
    if name == "common-controls":
        return [e.get("version", "").split(".")[0] for e in elements
                if local(e.tag) == "assemblyIdentity"
                and e.get("name") == "Microsoft.Windows.Common-Controls"]
    raise SystemExit(f"check-windows-exe: --manifest knows no {name!r}")


def main():
    args = argparse.ArgumentParser()
    args.add_argument("--objdump", required=True)
    args.add_argument("--system-dlls", action="store_true")
    args.add_argument("--manifest", action="append", default=[], metavar="NAME=VALUE")
    args.add_argument("--manifest-lacks", action="append", default=[], metavar="NAME")
    args.add_argument("--icon", action="append", type=int, default=[])
    args.add_argument("exe")
    opts = args.parse_args()

    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    headers = subprocess.run([opts.objdump, "-p", opts.exe], check=True, capture_output=True,
                             text=True).stdout
    check("file format pei-x86-64" in headers, "a 64-bit x86 PE file")
    check(re.search(r"^Subsystem\s+0+2\s", headers, re.M) is not None,
          "for the Windows GUI subsystem")
    if opts.system_dlls:
        dlls = re.findall(r"^\s*DLL Name: (\S+)", headers, re.M)
        check("kernel32.dll" in (d.lower() for d in dlls), f"imports kernel32.dll ({dlls})")
        for dll in dlls:
            name = dll.lower()
            check(name in SYSTEM_DLLS or UCRT_API_SET.fullmatch(name) is not None,
                  f"imports {dll}, a DLL of Windows itself")

    if opts.manifest or opts.manifest_lacks:
        manifests = resources(opts.exe, RT_MANIFEST)
        check(len(manifests) == 1, f"one manifest (found {len(manifests)})")
        root = ElementTree.fromstring(manifests[0]) if manifests else ElementTree.Element("none")
        for pair in opts.manifest:
            name, value = pair.split("=", 1)
            said = manifest_says(root, name)
            check(value in said, f"the manifest's {name} is {value} ({said})")
        for name in opts.manifest_lacks:
            check(not any(local(e.tag) == name for e in root.iter()), f"the manifest has no {name}")
    if opts.icon:
        groups = resources(opts.exe, RT_ICON_GROUP)
        # Explorer and the shortcuts show the first group.
        sizes = icon_sizes(groups[0]) if groups else []
        for size in opts.icon:
            check((size, size) in sizes, f"the first icon has a {size} x {size} image ({sizes})")

    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
