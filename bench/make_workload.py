#!/usr/bin/env python3
"""Writes the server trees that bench/run.sh serves to vorlix-cli: the same bytes for the same
parameters and seed.

    make_workload.py OUTPUT mods --count N [--seed S]
        OUTPUT/server/QenMod4/VorlixNEW/ with 2 N mods of about 100 files each (set A for the
        batch install, set B for the second profile of the switch), each with a media archive
    make_workload.py OUTPUT catalog [--mods 5000] [--installed 200] [--skins 10000] [--seed S]
        OUTPUT/media/... a large catalog whose first INSTALLED mods have archives, every mod and
        skin with a media archive; OUTPUT/no-media/... the same tree without any media archive

Both write OUTPUT/workload.json (ids, file and byte counts). The master files come from the
demo's generator, so that the server settings and the language table have every line a start
needs. Standard library only; the archives are written by all cores.
"""

import argparse
import io
import json
import math
import multiprocessing
import os
import pathlib
import random
import shutil
import sys
import zipfile

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "demo"))

from build_demo import BASE, ZIP_TIME, exe_digests, text  # noqa: E402
from demo_languages import language_lines  # noqa: E402
from demo_mods import GAME_VERSION, MEDIA_UPLOADED, UPLOADED  # noqa: E402
from demo_pictures import scene  # noqa: E402
import demo_world as world  # noqa: E402

V = GAME_VERSION
FIRST_ID = 1000
FILES_PER_MOD = 100
# File sizes follow a log-normal law (median about 14 kB, a long tail of textures and sound
# banks up to a few MB), which gives about 10 MB a mod as in the reference workload.
SIZE_MU = 9.55
SIZE_SIGMA = 2.0
MAX_FILE = 6 * 1024 * 1024
# The demo's categories without the single-choice "Hangars": a batch may tick many mods of each.
CATEGORIES = ["Crosshairs", "Damage Panels", "Minimaps", "Sounds", "Statistics",
              "Battle Interface"]
# Per category, the folders its mods fill: (folder below FILES\<id>\, file extension, whether
# the content compresses). Packed textures, sounds and .wotmod packages do not compress.
LAYOUTS = {
    "Crosshairs": [(f"res_mods\\{V}\\gui\\flash", "swf", False),
                   (f"res_mods\\{V}\\gui\\maps\\icons\\crosshair", "dds", False),
                   (f"res_mods\\{V}\\gui", "xml", True)],
    "Damage Panels": [(f"res_mods\\{V}\\gui\\flash", "swf", False),
                      (f"res_mods\\{V}\\scripts\\client\\gui\\mods", "pyc", True),
                      ("res_mods\\configs\\{name}", "json", True)],
    "Minimaps": [(f"res_mods\\{V}\\gui\\maps\\icons\\map", "dds", False),
                 (f"res_mods\\{V}\\gui\\minimap", "xml", True)],
    "Sounds": [(f"res_mods\\{V}\\audioww", "bnk", False),
               (f"res_mods\\{V}\\audioww", "xml", True)],
    "Statistics": [("res_mods\\configs\\xvm\\{name}", "xc", True),
                   ("res_mods\\configs\\xvm\\{name}\\lang", "json", True),
                   (f"res_mods\\{V}\\gui\\flash", "swf", False)],
    "Battle Interface": [(f"res_mods\\{V}\\scripts\\client\\gui\\mods", "pyc", True),
                         (f"res_mods\\{V}\\gui\\flash\\atlases", "dds", False),
                         (f"res_mods\\{V}\\gui", "xml", True)],
}
WORDS = ("tank hull turret gun shell armour crew radio engine track camo vehicle battle "
         "damage reload marker minimap sight zoom panel config value true false <item> "
         "</item> <color> </color> {\"key\": \"value\"} 0.25 100 1.0 def return self import "
         "class if else for in None").split()


def category_of(index):
    return CATEGORIES[index % len(CATEGORIES)]


def file_size(rng, scale):
    return max(1, min(MAX_FILE, int(math.exp(rng.gauss(SIZE_MU, SIZE_SIGMA)) * scale)))


def compressible_bytes(rng, size):
    """Text-like bytes with embedded binary runs (compiled scripts, packed values), which deflate
    to about half."""
    out = bytearray()
    while len(out) < size:
        block = " ".join(rng.choices(WORDS, k=1024)).encode() + b"\r\n"
        out += block + rng.randbytes(len(block) // 4)
    return bytes(out[:size])


def zip_bytes(entries):
    """A deflated zip of [(name, bytes)], with fixed times, as the server's tools write it."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, content in entries:
            info = zipfile.ZipInfo(name, date_time=ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0
            info.external_attr = 0x20
            archive.writestr(info, content)
    return buffer.getvalue()


def mod_entries(mod_id, index, seed, scale):
    """FILES\\<id>\\mods\\<version>\\*.wotmod and FILES\\<id>\\res_mods\\... files."""
    rng = random.Random(f"{seed}-mod-{mod_id}")
    category = category_of(index)
    name = f"{category.lower().replace(' ', '_')}_{mod_id}"
    prefix = f"FILES\\{mod_id}\\"
    entries = []
    for number in range(FILES_PER_MOD):
        size = file_size(rng, scale)
        if number < 3:
            path = f"mods\\{V}\\bench.{name}_{number}.wotmod"
            content = rng.randbytes(size)
        else:
            folder, extension, compresses = rng.choice(LAYOUTS[category])
            folder = folder.replace("{name}", name)
            path = f"{folder}\\{name}_{number}.{extension}"
            content = compressible_bytes(rng, size) if compresses else rng.randbytes(size)
        entries.append((prefix + path, content))
    return entries, sum(len(content) for _, content in entries)


def picture(rng, subject, size):
    """A real JPEG; bytes after its end marker are ignored by readers and give the size."""
    head = scene(subject, 1 + rng.randrange(3))
    return head + rng.randbytes(max(0, size - len(head)))


def media_entries(key, rng, skin):
    entries = [(f"MEDIA\\{key}-1.jpg", picture(rng, key, rng.randrange(8000, 60000)))]
    if skin:
        entries.append((f"MEDIA\\{key}.skininfo", text(["Bench Artist", "Vorlix Bench"], "utf-8")))
    else:
        entries.append((f"MEDIA\\{key}_info.txt", text([key, "", "A mod of the benchmark."])))
    return entries


def write(path, content):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(content)


def write_mod(job):
    base, mod_id, index, seed, scale = job
    entries, unpacked = mod_entries(mod_id, index, seed, scale)
    archive = zip_bytes(entries)
    write(base / f"{mod_id}.zip", archive)
    rng = random.Random(f"{seed}-media-{mod_id}")
    write(base / f"{mod_id}_media.zip", zip_bytes(media_entries(str(mod_id), rng, False)))
    return len(entries), unpacked, len(archive)


def write_mod_media(job):
    base, mod_id, seed = job
    rng = random.Random(f"{seed}-media-{mod_id}")
    write(base / f"{mod_id}_media.zip", zip_bytes(media_entries(str(mod_id), rng, False)))


def skin_record(index):
    country, klass = index % 12, (index // 12) % 5
    return country, klass, f"Bench Tank {index // 3}", f"Bench Tank {index // 3} Camo {index}"


def write_skin(job):
    base, index, seed = job
    country, klass, _, name = skin_record(index)
    rng = random.Random(f"{seed}-skin-{index}")
    package = rng.randbytes(rng.randrange(2000, 40000))
    write(base / "Skins" / str(country) / str(klass) / f"{name}.zip",
          zip_bytes([(f"Skins\\{name}.wotmod", package)]))
    write(base / "Skins" / f"{name}_media.zip", zip_bytes(media_entries(name, rng, True)))


def write_master_files(base, mod_ids, skins):
    write(base / "settings_server.txt", text(world.server_settings_lines(exe_digests())))
    write(base / "languages.txt", text(language_lines(), "utf-8"))
    records = [",".join([f"Bench Mod {mod_id}", str(mod_id), category_of(index), UPLOADED,
                         "none", MEDIA_UPLOADED]) for index, mod_id in enumerate(mod_ids)]
    write(base / "server_list.txt", text(records))
    write(base / "optionenkatalog.txt", b"")
    write(base / "skincatalog.txt",
          text([",".join(map(str, skin_record(index))) for index in range(skins)], "utf-8"))
    write(base / "NOOP.txt", text(["NOOP"]))


def run_jobs(function, jobs):
    with multiprocessing.Pool(os.cpu_count()) as pool:
        return pool.map(function, jobs, chunksize=1)


def build_mods(output, count, seed):
    base = output / "server" / BASE
    mod_ids = [FIRST_ID + index for index in range(2 * count)]
    write_master_files(base, mod_ids, 0)
    results = run_jobs(write_mod, [(base, mod_id, index, seed, 1.0)
                                   for index, mod_id in enumerate(mod_ids)])
    set_a = results[:count]
    return {"set_a": [str(mod_id) for mod_id in mod_ids[:count]],
            "set_b": [str(mod_id) for mod_id in mod_ids[count:]],
            "files": sum(r[0] for r in set_a), "bytes": sum(r[1] for r in set_a),
            "zip_bytes": sum(r[2] for r in set_a)}


def build_catalog(output, mods, installed, skins, seed):
    base = output / "media" / BASE
    mod_ids = [FIRST_ID + index for index in range(mods)]
    write_master_files(base, mod_ids, skins)
    # The installed mods are small: this case is about the catalog's size, not the archives'.
    results = run_jobs(write_mod, [(base, mod_id, index, seed, 0.02)
                                   for index, mod_id in enumerate(mod_ids[:installed])])
    run_jobs(write_mod_media, [(base, mod_id, seed) for mod_id in mod_ids[installed:]])
    run_jobs(write_skin, [(base, index, seed) for index in range(skins)])
    # The same server without a single media archive: hard links, no second copy of the bytes.
    shutil.copytree(output / "media", output / "no-media", copy_function=os.link,
                    ignore=shutil.ignore_patterns("*_media.zip"))
    return {"installed": [str(mod_id) for mod_id in mod_ids[:installed]],
            "files": sum(r[0] for r in results), "mods": mods, "skins": skins}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output", type=pathlib.Path)
    parser.add_argument("kind", choices=["mods", "catalog"])
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--mods", type=int, default=5000)
    parser.add_argument("--installed", type=int, default=200)
    parser.add_argument("--skins", type=int, default=10000)
    parser.add_argument("--seed", default="vorlix-bench")
    arguments = parser.parse_args()
    output = arguments.output.resolve()
    if output.exists():
        shutil.rmtree(output)
    output.mkdir(parents=True)
    if arguments.kind == "mods":
        summary = build_mods(output, arguments.count, arguments.seed)
    else:
        summary = build_catalog(output, arguments.mods, arguments.installed, arguments.skins,
                                arguments.seed)
    (output / "workload.json").write_text(json.dumps(summary))


if __name__ == "__main__":
    main()
