#!/usr/bin/env python3
"""Writes the zip seeds of the zip_extraction fuzz target into seeds/zip_extraction/: archives
with the names, links and sizes that extraction has to refuse, and ordinary ones. The files are
kept in the repository; run this again after changing a case."""

import io
import struct
import sys
import zipfile
from pathlib import Path


def archive(entries, compression=zipfile.ZIP_DEFLATED):
    """entries: (name, bytes) or (ZipInfo, bytes)."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression) as zf:
        for name, data in entries:
            zf.writestr(name, data)
    return buffer.getvalue()


def symlink_entry(name, target):
    info = zipfile.ZipInfo(name)
    info.create_system = 3  # Unix, so the mode bits count
    info.external_attr = 0o120777 << 16
    return info, target


def patched_central_sizes(data, uncompressed_size):
    """The central directory's uncompressed size of every entry, set to a lie."""
    out = bytearray(data)
    position = out.find(b"PK\x01\x02")
    while position != -1:
        struct.pack_into("<I", out, position + 24, uncompressed_size)
        position = out.find(b"PK\x01\x02", position + 4)
    return bytes(out)


def patched_crc(data):
    out = bytearray(data)
    for signature, offset in ((b"PK\x03\x04", 14), (b"PK\x01\x02", 16)):
        position = out.find(signature)
        struct.pack_into("<I", out, position + offset, 0xDEADBEEF)
    return bytes(out)


def seeds():
    mod = "FILES\\512\\res_mods\\1.24.0.1\\gui\\"
    yield "traversal", archive([(mod + "ok.xml", b"ok"), ("FILES\\512\\..\\..\\outside\\x", b"x")])
    yield "absolute", archive([("/outside/x.txt", b"x")])
    yield "drive", archive([("C:\\outside\\x.txt", b"x"), ("a:b", b"stream")])
    yield "unc", archive([("\\\\server\\share\\x", b"x")])
    yield "control_characters", archive([("FILES\\512\\a\x01b.txt", b"x")])
    yield "symlink", archive([symlink_entry("FILES/512/res_mods/ext", b"../../../outside"),
                              ("FILES/512/res_mods/ext/x.txt", b"through the link")])
    yield "case_twins", archive([("Files/512/Gui/a.txt", b"a"), ("FILES/512/GUI/b.txt", b"b"),
                                 ("files/512/gui/A.TXT", b"A")])
    yield "file_and_folder", archive([("FILES/512/x", b"file"), ("FILES/512/x/y", b"below it")])
    yield "stored", archive([(mod + "s.txt", b"stored " * 20)], zipfile.ZIP_STORED)
    yield "too_many_entries", archive([(f"FILES/512/{i}.txt", b"") for i in range(70)])
    yield "lying_size", patched_central_sizes(archive([(mod + "bomb.bin", bytes(3 << 20))]), 1000)
    yield "bad_crc", patched_crc(archive([(mod + "c.txt", b"checked" * 10)]))
    yield "empty", archive([])


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent / "seeds/zip_extraction")
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds():
        (folder / f"{name}.zip").write_bytes(data)


if __name__ == "__main__":
    main()
