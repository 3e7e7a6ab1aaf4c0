#!/usr/bin/env python3
"""Writes a zip that is the same, byte for byte, whenever and wherever it is made.

make-zip.py (--epoch-file FILE | --changelog FILE) OUT.zip NAME=PATH...

Members come in the order given, dated by the seconds in the epoch file (tools/source-date-epoch
writes it from SOURCE_DATE_EPOCH or the commit), else by SOURCE_DATE_EPOCH, else by the newest entry of the Debian changelog (the
release), with no owner, permission or extra fields from this machine. The Windows and the web
zips are made by it.
"""
import argparse
import email.utils
import os
import sys
import time
import zipfile


def release_time(epoch_file, changelog):
    if epoch_file:
        with open(epoch_file, encoding="ascii") as f:
            return int(f.read())
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    with open(changelog, encoding="utf-8") as f:
        for line in f:
            if line.startswith(" -- ") and "  " in line[4:]:
                return int(email.utils.parsedate_to_datetime(line.rsplit("  ", 1)[1]).timestamp())
    raise SystemExit(f"make-zip: no dated entry in {changelog}")


def main():
    args = argparse.ArgumentParser()
    source = args.add_mutually_exclusive_group(required=True)
    source.add_argument("--epoch-file")
    source.add_argument("--changelog")
    args.add_argument("out")
    args.add_argument("members", nargs="+", metavar="NAME=PATH")
    opts = args.parse_args()

    # Zip times are wall-clock times without a zone: the release's in UTC.
    stamp = time.gmtime(release_time(opts.epoch_file, opts.changelog))[:6]
    tmp = opts.out + ".tmp"
    with zipfile.ZipFile(tmp, "w") as out:
        for member in opts.members:
            name, path = member.split("=", 1)
            if not name.isascii():
                raise SystemExit(f"make-zip: {name!r}: member names must be ASCII")
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: attributes as Windows reads them
            info.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE
            with open(path, "rb") as f:
                out.writestr(info, f.read(), compresslevel=9)
    os.replace(tmp, opts.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
