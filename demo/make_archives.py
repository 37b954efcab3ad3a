#!/usr/bin/env python3
"""Writes the demo server's mod and skin archives from the contents listed here.

Entry names are written as the server's archives spell them, with backslashes. Run it again
after changing a content below; the archives are committed so that serving the demo needs no
build step.
"""

import pathlib
import zipfile

BASE = pathlib.Path(__file__).resolve().parent / "server" / "QenMod4" / "VorlixNEW"
VERSION = "1.24.0.1"

MODS = {
    "512": {
        f"mods\\{VERSION}\\demo_crosshair.wotmod": "Demo Crosshair\r\n",
        f"res_mods\\{VERSION}\\gui\\demo_crosshair.xml": "<crosshair>\r\ncolor=green\r\n</crosshair>\r\n",
    },
    "513": {f"mods\\{VERSION}\\sniper_crosshair.wotmod": "Sniper Crosshair\r\n"},
    "514": {f"mods\\{VERSION}\\demo_damage_panel.wotmod": "Demo Damage Panel\r\n"},
    "516": {f"mods\\{VERSION}\\demo_minimap.wotmod": "Demo Minimap\r\n"},
}

# Country 11 (USA), class 1 (Medium), as skincatalog.txt lists them.
SKINS = ["Desert Sherman", "Wüsten Sherman"]


def write_zip(path: pathlib.Path, entries: dict) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in entries.items():
            info = zipfile.ZipInfo(name, date_time=(2026, 12, 1, 10, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, content.encode("utf-8"))


def main() -> None:
    for mod_id, files in MODS.items():
        write_zip(BASE / f"{mod_id}.zip",
                  {f"FILES\\{mod_id}\\{name}": content for name, content in files.items()})
    for skin in SKINS:
        write_zip(BASE / "Skins" / "11" / "1" / f"{skin}.zip",
                  {f"Skins\\{skin}.wotmod": f"{skin}\r\n"})


if __name__ == "__main__":
    main()
