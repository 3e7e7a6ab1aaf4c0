#!/usr/bin/python3
"""Reads a Windows version record back: from a .rc file compiled with windres, or from an exe.

check-version-record.py --windres TOOL --rc FILE --res OUT --version 1.00 [--expect KEY=VALUE]...
check-version-record.py --exe FILE --version 1.00 [--expect KEY=VALUE]...

Fails unless there is one record, filed as Japanese, the fixed and the string versions both say
VERSION, the string table is the one that VarFileInfo\\Translation names (the one Windows shows),
and every KEY holds VALUE there.
"""
import argparse
import struct
import subprocess
import sys

from checks import check, finish

RT_VERSION = 16
FIXED_SIGNATURE = 0xFEEF04BD


def exe_resources(path):
    """Yields (type, name, language, payload) for each resource of a PE file."""
    import pefile  # only this mode needs it

    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return
    for rtype in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name in rtype.directory.entries:
            for lang in name.directory.entries:
                entry = lang.data.struct
                yield rtype.id, name.id, lang.id, pe.get_data(entry.OffsetToData, entry.Size)


def align4(n):
    return (n + 3) & ~3


def read_id(data, pos):
    """A resource type or name: 0xFFFF and a number, or a NUL-terminated UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, pos)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, pos + 2)[0], pos + 4
    end = pos
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def resources(data):
    """Yields (type, name, language, payload) for each entry of a .res file."""
    pos = 0
    while pos + 8 <= len(data):
        size, header = struct.unpack_from("<II", data, pos)
        rtype, p = read_id(data, pos + 8)
        name, p = read_id(data, p)
        p = align4(p)
        _data_version, _flags, language = struct.unpack_from("<IHH", data, p)
        start = pos + header
        yield rtype, name, language, data[start:start + size]
        pos = align4(start + size)


class Node:
    """One VS_VERSIONINFO block: key, value (bytes, or str for text) and children."""

    def __init__(self, data, pos):
        length, value_length, kind = struct.unpack_from("<HHH", data, pos)
        if length < 6 or pos + length > len(data):
            raise ValueError(f"bad block length {length} at {pos}")
        end = pos + length
        p = pos + 6
        key_end = p
        while struct.unpack_from("<H", data, key_end)[0] != 0:
            key_end += 2
        self.key = data[p:key_end].decode("utf-16-le")
        p = align4(key_end + 2)
        if kind == 1:  # text: the length counts UTF-16 units, maybe with the NUL
            raw = data[p:p + 2 * value_length]
            self.value = raw.decode("utf-16-le").split("\0", 1)[0]
            p += 2 * value_length
        else:
            self.value = data[p:p + value_length]
            p += value_length
        self.children = []
        p = align4(p)
        while p + 6 <= end:
            child = Node(data, p)
            self.children.append(child)
            p = align4(p + struct.unpack_from("<H", data, p)[0])

    def child(self, key):
        found = [c for c in self.children if c.key == key]
        return found[0] if found else None


def version_numbers(text):
    parts = [int(x) for x in text.split(".")]
    if not 1 <= len(parts) <= 4:
        raise ValueError(f"cannot write {text} as four numbers")
    return tuple(parts + [0] * (4 - len(parts)))


def main():
    args = argparse.ArgumentParser()
    args.add_argument("--windres")
    args.add_argument("--rc")
    args.add_argument("--res")
    args.add_argument("--exe")
    args.add_argument("--version", required=True)
    args.add_argument("--expect", action="append", default=[])
    opts = args.parse_args()

    if opts.exe:
        found = list(exe_resources(opts.exe))
    elif opts.windres and opts.rc and opts.res:
        subprocess.run([opts.windres, "-i", opts.rc, "-O", "res", "-o", opts.res], check=True)
        with open(opts.res, "rb") as f:
            found = list(resources(f.read()))
    else:
        args.error("give --exe, or --windres, --rc and --res")

    records = [r for r in found if r[0] == RT_VERSION]
    check(len(records) == 1, f"one version record (found {len(records)})")
    if not records:
        return 1
    check(records[0][2] == 0x0411, f"the record is filed as Japanese (0x{records[0][2]:04x})")
    root = Node(records[0][3], 0)
    check(root.key == "VS_VERSION_INFO", f"the record's key is VS_VERSION_INFO ({root.key!r})")

    want = version_numbers(opts.version)
    fixed = root.value
    check(len(fixed) == 52 and struct.unpack_from("<I", fixed)[0] == FIXED_SIGNATURE,
          "it holds a VS_FIXEDFILEINFO")
    if len(fixed) == 52:
        fv_ms, fv_ls, pv_ms, pv_ls = struct.unpack_from("<IIII", fixed, 8)
        as_tuple = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        check(as_tuple(fv_ms, fv_ls) == want, f"FILEVERSION {as_tuple(fv_ms, fv_ls)} is {want}")
        check(as_tuple(pv_ms, pv_ls) == want,
              f"PRODUCTVERSION {as_tuple(pv_ms, pv_ls)} is {want}")

    var = root.child("VarFileInfo")
    translation = var.child("Translation") if var else None
    pairs = []
    if translation is not None and isinstance(translation.value, bytes):
        raw = translation.value
        pairs = [struct.unpack_from("<HH", raw, i) for i in range(0, len(raw) - 3, 4)]
    check(len(pairs) == 1 and pairs[0][0] == 0x0411 and pairs[0][1] in (1200, 932),
          "Translation names Japanese (0x0411) in Unicode (1200) or Shift_JIS (932): "
          + ", ".join(f"0x{lang:04x}/{cp}" for lang, cp in pairs))
    if not pairs:
        return 1
    table_key = f"{pairs[0][0]:04X}{pairs[0][1]:04X}"

    info = root.child("StringFileInfo")
    tables = [t.key for t in info.children] if info else []
    table = next((t for t in info.children if t.key.upper() == table_key), None) if info else None
    check(table is not None, f"the string table {table_key} that Translation names exists ({tables})")
    if table is None:
        return 1
    strings = {s.key: s.value for s in table.children}
    for key in ("FileVersion", "ProductVersion"):
        check(strings.get(key) == opts.version, f"{key} is {opts.version!r} ({strings.get(key)!r})")
    for pair in opts.expect:
        key, value = pair.split("=", 1)
        check(strings.get(key) == value, f"{key} is {value!r} ({strings.get(key)!r})")

    return finish()


if __name__ == "__main__":
    sys.exit(main())
