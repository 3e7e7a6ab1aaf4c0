#!/usr/bin/python3
"""Compares two builds' packages byte for byte and, where they differ, says where, as diffoscope
would: the member of the .deb (ar, then tar), of the zip or of the folder, the attribute (time,
owner, mode, order) or the bytes, and in an ELF program the sections.

compare-packages.py A B

A and B are files (.deb, .zip, anything else) or folders, compared file by file.
Prints one line per package and per difference; exit status 1 when any differs.
"""
import io
import lzma
import os
import pathlib
import struct
import sys
import tarfile
import zipfile

from checks import check, finish


def byte_difference(a, b):
    """Where two byte strings differ: the sizes, or how many bytes and the first offset."""
    if len(a) != len(b):
        return f"sizes {len(a)} and {len(b)}"
    offsets = [i for i in range(len(a)) if a[i] != b[i]]
    return f"{len(offsets)} bytes, first at offset {offsets[0]:#x}"


def elf_sections(data):
    """The ELF64 little-endian program's sections as {name: bytes}, or None for another file."""
    if data[:6] != b"\x7fELF\x02\x01":
        return None
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    headers = [struct.unpack_from("<IIQQQQIIQQ", data, shoff + i * shentsize) for i in range(shnum)]
    names_at = headers[shstrndx][4]
    sections = {}
    for name, kind, _, _, offset, size, *_ in headers:
        end = data.index(b"\0", names_at + name)
        label = data[names_at + name:end].decode() or "(null)"
        sections[label] = b"" if kind == 8 else data[offset:offset + size]  # 8: NOBITS
    return sections


def differences(name, a, b):
    """What differs between two members' bytes, as lines; nothing when they are the same."""
    if a == b:
        return []
    found = []
    base = name.rsplit("/", 1)[-1]
    if base.endswith(".deb") or a[:8] == b"!<arch>\n":
        found = compare_members(name, ar_members(a), ar_members(b))
    elif base.endswith(".zip"):
        found = compare_members(name, zip_members(a), zip_members(b))
    elif ".tar" in base:
        found = compare_members(name, tar_members(a, name), tar_members(b, name))
    if found:
        return found
    # The same members packed otherwise (compression, padding, headers), or not an archive.
    found = [f"{name}: {byte_difference(a, b)}"]
    sa, sb = elf_sections(a), elf_sections(b)
    if sa is not None and sb is not None:
        for section in sorted(set(sa) | set(sb)):
            if sa.get(section) != sb.get(section):
                found.append(f"{name}: section {section}: "
                             f"{byte_difference(sa.get(section, b''), sb.get(section, b''))}")
    return found


def compare_members(name, a, b):
    """a and b: lists of (member name, attributes dict, bytes) in archive order."""
    found = []
    names_a, names_b = [m[0] for m in a], [m[0] for m in b]
    if names_a != names_b:
        if sorted(names_a) == sorted(names_b):
            found.append(f"{name}: the members come in another order")
        else:
            only_a = sorted(set(names_a) - set(names_b))
            only_b = sorted(set(names_b) - set(names_a))
            found.append(f"{name}: members only in the first {only_a}, only in the second {only_b}")
    by_name = {m[0]: m for m in b}
    for member, attrs, data in a:
        if member not in by_name:
            continue
        _, attrs_b, data_b = by_name[member]
        for key in attrs:
            if attrs[key] != attrs_b.get(key):
                found.append(f"{name}/{member}: {key} {attrs[key]} and {attrs_b.get(key)}")
        found += differences(f"{name}/{member}", data, data_b)
    return found


def ar_members(data):
    members, at = [], 8
    while at + 60 <= len(data):
        header = data[at:at + 60]
        size = int(header[48:58])
        attrs = {"time": int(header[16:28]), "owner": (int(header[28:34]), int(header[34:40])),
                 "mode": header[40:48].strip().decode()}
        members.append((header[:16].decode().strip().rstrip("/"), attrs,
                        data[at + 60:at + 60 + size]))
        at += 60 + size + (size & 1)
    return members


def tar_members(data, name):
    if name.endswith(".xz"):
        data = lzma.decompress(data)
    members = []
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        for info in tar:
            attrs = {"time": info.mtime, "owner": (info.uid, info.gid, info.uname, info.gname),
                     "mode": oct(info.mode), "type": info.type, "link": info.linkname}
            content = tar.extractfile(info).read() if info.isfile() else b""
            members.append((info.name, attrs, content))
    return members


def zip_members(data):
    members = []
    with zipfile.ZipFile(io.BytesIO(data)) as z:
        for info in z.infolist():
            attrs = {"time": info.date_time, "system": info.create_system,
                     "attributes": hex(info.external_attr), "extra": info.extra.hex(),
                     "method": info.compress_type, "flags": hex(info.flag_bits)}
            members.append((info.filename, attrs, z.read(info)))
    return members


def folder_members(root):
    members = []
    for path in sorted(p for p in pathlib.Path(root).rglob("*") if not p.is_dir()):
        members.append((str(path.relative_to(root)), {}, path.read_bytes()))
    return members


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    a, b = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if a.is_dir() or b.is_dir():
        found = compare_members(a.name + "/", folder_members(a), folder_members(b))
    else:
        found = differences(a.name, a.read_bytes(), b.read_bytes())
    check(not found, f"{a.name} is the same bytes in both builds")
    for line in found:
        print("     " + line)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
