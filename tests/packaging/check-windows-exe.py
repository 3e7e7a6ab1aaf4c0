#!/usr/bin/python3
"""Checks what Windows sees of an exe before it runs it.

check-windows-exe.py --objdump TOOL EXE [--system-dlls] [--no-link-time] [--icon-art DIR]
                     [--icon-sizes N,N...] [--manifest NAME=VALUE]... [--manifest-lacks NAME]...

Always: a 64-bit x86 program for the Windows GUI subsystem, so no console window opens with it.
--system-dlls: it imports only DLLs that every Windows has (objdump's import and delay-import
tables), none of mingw's runtime DLLs. --no-link-time: the header's time stamp is zero, so two
builds of the same sources give the same bytes. --icon-art: its first icon group (the one Explorer and
shortcuts show) holds the 32 x 32 window icon, DIR/icon.png pixel for pixel, and at least one
larger image, each the same as DIR/icon-SIZE.png where the art has that size. --icon-sizes:
that group has an image of each of these sizes and no others, the 32 x 32 one first.
--manifest: its one manifest says VALUE for NAME, one of dpiAwareness (the element's list holds
VALUE), executionLevel, or common-controls (the major version of the dependency on
Microsoft.Windows.Common-Controls). --manifest-lacks: no element NAME (such as activeCodePage).
"""
import argparse
import importlib.util
import io
import pathlib
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from checks import check, finish

# The exe's resources are read as the version record's check reads them.
_spec = importlib.util.spec_from_file_location(
    "version_record", pathlib.Path(__file__).with_name("check-version-record.py"))
version_record = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(version_record)

RT_ICON = 3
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


def icon_images(exe, group):
    """The images of a GRPICONDIR as RGBA pictures, keyed by their size.

    Each one is turned back into a one-image .ico file, the form Pillow reads: the directory
    entry's resource id becomes the offset of the image.
    """
    from PIL import Image  # only --icon-art needs it

    icons = {name: payload for kind, name, _lang, payload in version_record.exe_resources(exe)
             if kind == RT_ICON}
    _reserved, _kind, count = struct.unpack_from("<HHH", group)
    images = {}
    for n in range(count):
        entry = group[6 + 14 * n:6 + 14 * (n + 1)]
        width, height = entry[0] or 256, entry[1] or 256
        data = icons.get(struct.unpack_from("<H", entry, 12)[0], b"")
        ico = struct.pack("<HHH", 0, 1, 1) + entry[:12] + struct.pack("<I", 22) + data
        try:
            images[(width, height)] = Image.open(io.BytesIO(ico)).convert("RGBA")
        except Exception as e:  # a broken image is reported, not raised
            images[(width, height)] = e
    return images


def same_picture(a, b):
    """Pixel for pixel, where pixels that are fully transparent in both count as the same."""
    if a.size != b.size:
        return False
    return all(p == q or (p[3] == 0 and q[3] == 0) for p, q in zip(a.getdata(), b.getdata()))


def local(tag):
    return tag.rsplit("}", 1)[-1]


def manifest_says(root, name):
    """What the manifest says for one of the names --manifest knows."""
    elements = list(root.iter())
    if name == "dpiAwareness":
        return [v.strip() for e in elements if local(e.tag) == name
                for v in (e.text or "").split(",")]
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
    args.add_argument("--no-link-time", action="store_true")
    args.add_argument("--manifest", action="append", default=[], metavar="NAME=VALUE")
    args.add_argument("--manifest-lacks", action="append", default=[], metavar="NAME")
    args.add_argument("--icon-art", metavar="DIR")
    args.add_argument("--icon-sizes", metavar="N,N...")
    args.add_argument("exe")
    opts = args.parse_args()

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

    if opts.no_link_time:
        # The COFF header's TimeDateStamp, after "PE\0\0", its machine and section count.
        image = pathlib.Path(opts.exe).read_bytes()
        pe = struct.unpack_from("<I", image, 0x3C)[0]
        stamp = struct.unpack_from("<I", image, pe + 8)[0] if image[pe:pe + 4] == b"PE\0\0" else None
        check(stamp == 0, f"no link time in the header ({stamp})")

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
    if opts.icon_art:
        from PIL import Image

        groups = resources(opts.exe, RT_ICON_GROUP)
        images = icon_images(opts.exe, groups[0]) if groups else {}
        sizes = sorted(images)
        art = pathlib.Path(opts.icon_art)
        window_icon = images.get((32, 32))
        check(window_icon is not None, f"the first icon has a 32 x 32 image ({sizes})")
        if isinstance(window_icon, Image.Image):
            colours = window_icon.getcolors(16)
            check(colours is not None, "its 32 x 32 image has at most 16 colours")
            check(same_picture(window_icon, Image.open(art / "icon.png").convert("RGBA")),
                  "its 32 x 32 image is the window icon, pixel for pixel")
        elif window_icon is not None:
            check(False, f"its 32 x 32 image can be read ({window_icon})")
        larger = [size for size in sizes if size[0] > 32]
        check(bool(larger), f"the first icon has larger images too ({sizes})")
        if opts.icon_sizes:
            wanted = sorted((int(n), int(n)) for n in opts.icon_sizes.split(","))
            check(sizes == wanted, f"the first icon has the sizes {wanted} ({sizes})")
            # Older readers of icons take the first image.
            check(list(images)[:1] == [(32, 32)], f"its 32 x 32 image comes first ({list(images)})")
        for width, height in (size for size in sizes if size != (32, 32)):
            image = images[(width, height)]
            source = art / f"icon-{width}.png"
            if isinstance(image, Exception):
                check(False, f"its {width} x {height} image can be read ({image})")
            elif source.exists() and width == height:
                check(same_picture(image, Image.open(source).convert("RGBA")),
                      f"its {width} x {height} image is {source.name}, pixel for pixel")

    return finish()


if __name__ == "__main__":
    sys.exit(main())
