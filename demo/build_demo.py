#!/usr/bin/env python3
"""Builds the Vorlix demo: a server tree and a game folder in a Wine-style prefix.

    build_demo.py OUTPUT [--server-only]

OUTPUT/server/QenMod4/VorlixNEW/   the server base folder (serve OUTPUT/server over FTP)
OUTPUT/prefix/drive_c/Games/World_of_Tanks_EU/   the stand-in game
OUTPUT/prefix/drive_c/users/steamuser/AppData/Roaming/   its roaming folder (preferences.xml)

Both trees are replaced as a whole; --server-only leaves the prefix (the player's game folder and
whatever Vorlix put there) alone. The output is the same, byte for byte, on every run.
Standard library only.
"""

import argparse
import hashlib
import io
import pathlib
import shutil
import struct
import sys
import zipfile

# The generator runs from the source tree: no byte-code caches beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from demo_languages import LANGUAGES, language_lines  # noqa: E402
from demo_media import silent_mp3_bytes, wav_bytes  # noqa: E402
from demo_mods import DESCRIPTIONS, GAME_VERSION, MODS, OPTIONS_CHANGED  # noqa: E402
from demo_mods import MEDIA_UPLOADED, PRESETS, UPLOADED  # noqa: E402
from demo_pictures import banner_gif, scene, vehicle_icon_png  # noqa: E402
import demo_world as world  # noqa: E402

BASE = pathlib.PurePosixPath("QenMod4/VorlixNEW")
GAME = pathlib.PurePosixPath("drive_c/Games/World_of_Tanks_EU")
ROAMING = pathlib.PurePosixPath("drive_c/users/steamuser/AppData/Roaming")
ZIP_TIME = (2026, 12, 1, 10, 0, 0)


def text(lines, encoding="cp1252"):
    """Lines as the Windows tools write them: CR LF after every line."""
    return "".join(line + "\r\n" for line in lines).encode(encoding)


def write(path, content, mode=0o644):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(content)
    path.chmod(mode)


def zip_bytes(entries, compression=zipfile.ZIP_DEFLATED):
    """A zip of entries {name: bytes}, in name order, with fixed times: the same bytes each run."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=ZIP_TIME)
            info.compress_type = compression
            info.create_system = 0  # as the Windows tools write it: no Unix permissions
            info.external_attr = 0x20  # archive attribute
            archive.writestr(info, entries[name])
    return buffer.getvalue()


def wotmod(package, files):
    """A game package: an uncompressed zip with meta.xml and files below res/."""
    meta = ["<root>", f"\t<id>demo.{package}</id>", "\t<version>1.0.0</version>",
            f"\t<name>{package}</name>", "\t<description>Vorlix demo package</description>",
            "</root>"]
    entries = {"meta.xml": text(meta)}
    entries.update({f"res/{name}": content for name, content in files.items()})
    return zip_bytes(entries, zipfile.ZIP_STORED)


def package_name(path):
    return path.rsplit("\\", 1)[-1].removesuffix(".wotmod")


def mod_archive(mod):
    prefix = f"FILES\\{mod['id']}\\"
    entries = {}
    for path in mod.get("wotmods", []):
        name = package_name(path)
        entries[prefix + path] = wotmod(name, {f"scripts/client/gui/mods/mod_{name}.txt":
                                               text([f"{mod['name']} ({name})"])})
    for path, lines in mod.get("files", {}).items():
        entries[prefix + path] = text(lines)
    for path, notes in mod.get("sounds", {}).items():
        entries[prefix + path] = wav_bytes(notes)
    if "multi_use" in mod:
        entries[prefix + "MultiUse.txt"] = text(mod["multi_use"])
    return zip_bytes(entries)


def option_lines(options):
    lines = []
    for number, entry in enumerate(options, start=1):
        lines += [f"//Option_ID:{number}_BEGIN", str(entry["default"]), entry["caption"],
                  entry["mode"]]
        for index, item in enumerate(entry["items"], start=1):
            lines += [f"Option{index}"] + item
        lines.append(f"//Option_ID:{number}_END")
    return lines


def option_catalog_lines():
    lines = []
    for mod in MODS:
        if "options" in mod:
            lines += [f"//MOD_ID:{mod['id']}_BEGIN"] + option_lines(mod["options"])
            lines.append(f"//MOD_ID:{mod['id']}_END")
    return lines


def media_archive(mod):
    media = mod["media"]
    mod_id = mod["id"]
    entries = {}
    for number in range(1, media.get("pictures", 0) + 1):
        entries[f"MEDIA\\{mod_id}-{number}.jpg"] = scene(mod["name"], number)
    if media.get("sound"):
        entries[f"MEDIA\\{mod_id}.mp3"] = silent_mp3_bytes()
    english, german = DESCRIPTIONS.get(mod_id, (mod["name"], mod["name"]))
    if media.get("info"):
        entries[f"MEDIA\\{mod_id}_info.txt"] = text([mod["name"], "", english])
    if media.get("info_german"):
        entries[f"MEDIA\\{mod_id}_info_German.txt"] = text([mod["name"], "", german])
    if "vxinfo" in media:
        uploader, developer, link = media["vxinfo"]
        lines = [f"Uploaded: 01.12.2026 by {uploader}", f"Mod Developer: {developer}"]
        entries[f"MEDIA\\{mod_id}_vxinfo.txt"] = text(lines + ([link] if link else []))
    if "incompatible" in media:
        entries[f"MEDIA\\{mod_id}_IncompatibleWith.txt"] = text(media["incompatible"])
    for option_number, count in media.get("option_pictures", {}).items():
        caption = mod["options"][option_number - 1]["caption"]
        for picture in range(1, count + 1):
            entries[f"MEDIA\\{mod_id}_OPT{option_number}_PIC{picture}.jpg"] = \
                scene(caption, picture)
    for (page, option_number), count in media.get("xvm_option_pictures", {}).items():
        caption = mod["xvm_pages"][page - 1][1][option_number - 1]["caption"]
        for picture in range(1, count + 1):
            entries[f"MEDIA\\{mod_id}_{page}_OPT{option_number}_PIC{picture}.jpg"] = \
                scene(caption, picture)
    return zip_bytes(entries)


def catalog_record(mod):
    media_stamp = MEDIA_UPLOADED if "media" in mod else "none"
    has_options = "options" in mod or "xvm_pages" in mod
    options_stamp = OPTIONS_CHANGED if has_options else "none"
    return ",".join([mod["name"], mod["id"], mod["category"], UPLOADED, options_stamp,
                     media_stamp])


def listing_order(path):
    """mods\\ before res_mods\\; in a folder its files before its subfolders."""
    parts = path.lower().split("\\")
    return (parts[0] != "mods",
            [(index < len(parts) - 1, part) for index, part in enumerate(parts)])


def installed_list(mod):
    """The installed-files list a profile holds for a mod (shared files left out)."""
    shared = set(mod.get("multi_use", []))
    paths = [path for path in list(mod.get("wotmods", [])) + list(mod.get("files", {}))
             + list(mod.get("sounds", {}))
             if path.split("\\")[0] in ("mods", "res_mods") and path not in shared]
    return ["\\" + path for path in sorted(paths, key=listing_order)]


def choices_lines(choices):
    lines = []
    for mod_id, chosen in choices.items():
        lines.append(f"//MOD_ID:{mod_id}_BEGIN")
        for number, index in sorted(chosen.items()):
            lines += [f"//Option_ID:{number}", str(index)]
        lines.append(f"//MOD_ID:{mod_id}_END")
    return lines


def preset_archive(preset):
    by_id = {mod["id"]: mod for mod in MODS}
    entries = {"TEMPimpOPT\\options.txt": text(choices_lines(preset["choices"]))}
    if preset["skins"]:
        entries["TEMPimpOPT\\Fav.skin"] = text(preset["skins"])
    for mod_id in preset["mods"]:
        entries[f"TEMPimpINF\\{mod_id}.txt"] = text(installed_list(by_id[mod_id]))
    return zip_bytes(entries)


def replay_bytes(map_name, vehicle):
    """A small file shaped like a replay: the magic number, one block, a JSON header."""
    header = (f'{{"clientVersionFromExe": "{GAME_VERSION}", "mapName": "{map_name}", '
              f'"playerVehicle": "{vehicle}", "playerName": "DemoPlayer"}}').encode("ascii")
    return struct.pack("<III", 0x11343212, 1, len(header)) + header


def build_support_files(base):
    """What a bug report and an uninstall need on the server: the ticket counter (the last
    number handed out), the folder of the ticket claims, and the uninstall statistic."""
    write(base / "BugReport" / "TicketCount.txt", text(["1000"]))
    (base / "BugReport" / "Tickets").mkdir(parents=True, exist_ok=True)
    write(base / "UNINSTALL_STAT.txt", b"\xff\xfe" + "START - 01.12.2026\r\n".encode("utf-16-le"))


def build_server(root, exe_digests):
    base = root / BASE
    write(base / "settings_server.txt", text(world.server_settings_lines(exe_digests)))
    write(base / "languages.txt", text(language_lines(), "utf-8"))
    write(base / "server_list.txt", text([catalog_record(mod) for mod in MODS]))
    write(base / "optionenkatalog.txt", text(option_catalog_lines(), "utf-8"))
    write(base / "skincatalog.txt", text(world.skin_catalog_lines(), "utf-8"))
    write(base / "NOOP.txt", text(["NOOP"]))
    build_support_files(base)
    write(base / "server.wotreplay", replay_bytes("05_prohorovka", "usa-A04_M4_Sherman"))
    (base / "UserSkin").mkdir(parents=True, exist_ok=True)
    for name, notes in world.SOUND_EFFECTS.items():
        write(base / name, wav_bytes(notes))

    for mod in MODS:
        write(base / f"{mod['id']}.zip", mod_archive(mod))
        if "media" in mod:
            write(base / f"{mod['id']}_media.zip", media_archive(mod))
        for page, (caption, options) in enumerate(mod.get("xvm_pages", []), start=1):
            lines = [caption, f"//MOD_ID:{mod['id']}_BEGIN"] + option_lines(options)
            write(base / f"{mod['id']}_XVM_{page}.txt",
                  text(lines + [f"//MOD_ID:{mod['id']}_END"], "utf-8"))

    for index, skin in enumerate(world.SKINS):
        country, klass, tank, _ = skin
        name = world.skin_name(skin)
        package = wotmod(name.replace(" ", "_"), {
            f"vehicles/demo/{tank.replace(' ', '_')}/camouflage.txt": text([name])})
        folder = base / "Skins" / str(country) / str(klass)
        write(folder / f"{name}.zip", zip_bytes({f"Skins\\{name}.wotmod": package}))
        media = {f"MEDIA\\{name}-{number}.jpg": scene(name, number)
                 for number in range(1, 2 + index % 3)}
        media[f"MEDIA\\{name}.skininfo"] = text(world.skin_info_lines(index, skin), "utf-8")
        write(base / "Skins" / f"{name}_media.zip", zip_bytes(media))
        (folder / "IMG").mkdir(exist_ok=True)

    for archive, preset in PRESETS.items():
        write(base / "presets2" / archive, preset_archive(preset))

    build_news(base)


def build_news(base):
    """news/: a catalog per language whose numbers skip one (the window closes the gap), texts
    in UTF-8, pictures still and animated; a picture is shared by the languages."""
    pictures = set()
    for language in LANGUAGES:
        source = world.NEWS_LANGUAGES[language]
        catalog = []
        for number, (title, body, first, second) in zip(world.NEWS_NUMBERS, world.NEWS[source]):
            body_file = f"news_{source.lower()}_{number}.txt"
            write(base / "news" / body_file, text(body, "utf-8"))
            catalog += [f"INFO__{number}", title, body_file, first or "NOIMAGE1",
                        second or "NOIMAGE2"]
            pictures.update(picture for picture in (first, second) if picture)
        write(base / "news" / f"infokatalog{language}.txt", text(catalog))
    for picture in sorted(pictures):
        subject = picture.rsplit(".", 1)[0]
        content = banner_gif(subject) if picture.endswith(".gif") else scene(subject, 2)
        write(base / "news" / picture, content)


def build_prefix(prefix):
    game = prefix / GAME
    for platform in ("win32", "win64"):
        write(game / platform / "WorldOfTanks.exe", world.stand_in_exe(platform).encode(), 0o755)
    for folder in (f"mods/{GAME_VERSION}", f"res_mods/{GAME_VERSION}", "screenshots", "updates"):
        (game / folder).mkdir(parents=True, exist_ok=True)
    old = world.OLD_VERSION
    write(game / "mods" / old / "old_demo_mod.wotmod", wotmod("old_demo_mod", {}))
    write(game / "res_mods" / old / "readme.txt", text(["Left over from the last game version."]))
    for path in (world.OUTDATED_FILE, world.QUESTIONABLE_FILE):
        write(game / pathlib.PurePosixPath(*path.split("\\")), wotmod(package_name(path), {}))
    write(game / "replays" / "20261201_1830_usa-A04_M4_Sherman_05_prohorovka.wotreplay",
          replay_bytes("05_prohorovka", "usa-A04_M4_Sherman"))
    older = "20261130_2015_germany-G04_PzVI_Tiger_I_01_karelia.wotreplay"
    write(game / "replays" / "2026-11" / older,
          replay_bytes("01_karelia", "germany-G04_PzVI_Tiger_I"))
    write(game / "screenshots" / "shot_0001.jpg", scene("Screenshot", 1))
    for icon in world.ICON_MOD_FILES:
        write(game / world.ICON_MOD_FOLDER / icon, vehicle_icon_png(icon))
    write(game / "python.log", text(["Demo python.log"]))
    write(game / "xvm.log", text(["Demo xvm.log"]))
    write(prefix / ROAMING / "Wargaming.net" / "WorldOfTanks" / "preferences.xml",
          text(world.PREFERENCES, "utf-8"))


def exe_digests():
    return {platform: hashlib.md5(world.stand_in_exe(platform).encode()).hexdigest().upper()
            for platform in ("win32", "win64")}


def replace_tree(folder, builder):
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    builder(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output", type=pathlib.Path)
    parser.add_argument("--server-only", action="store_true",
                        help="rebuild the server tree only, keep the game folder")
    arguments = parser.parse_args()
    output = arguments.output.resolve()
    # Both trees are deleted before they are written: refuse a folder that is not the demo's.
    marker = output / ".vorlix-demo"
    if output.exists() and any(output.iterdir()) and not marker.exists():
        parser.error(f"{output} is not empty and holds no demo; give a new or empty folder")
    output.mkdir(parents=True, exist_ok=True)
    marker.write_bytes(b"")
    replace_tree(output / "server", lambda root: build_server(root, exe_digests()))
    if not arguments.server_only or not (output / "prefix").exists():
        replace_tree(output / "prefix", build_prefix)


if __name__ == "__main__":
    main()
