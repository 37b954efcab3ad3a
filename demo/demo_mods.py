"""The demo's mods: catalog records, archive contents, options, XVM pages and media.

Paths are written as the server's Windows tools write them, with backslashes.
"""

GAME_VERSION = "1.24.0.1"
V = GAME_VERSION

# Category slots 4 to 37 of the server settings, None for an "empty" slot.
CATEGORIES = ["Crosshairs", "Damage Panels", "Minimaps", None, "Sounds", "Hangars",
              "Statistics", "Battle Interface"]
SINGLE_CATEGORIES = ["Hangars"]

UPLOADED = "01.12.2026 10:00:00"
OPTIONS_CHANGED = "05.12.2026 18:30:00"
MEDIA_UPLOADED = "06.12.2026 20:15:00"

SHARED_LIBRARY = f"mods\\{V}\\demo_common_timers.wotmod"


def crosshair_xml(colour, size):
    return ["<crosshair>", f"\t<color>{colour}</color>", f"\t<size>{size}</size>",
            "</crosshair>"]


def sr_item(caption, *triples):
    """An SR item: (file, line to find, replacement) triples."""
    lines = [caption]
    for triple in triples:
        lines += list(triple)
    return lines


def fr_item(caption, *pairs):
    """An FR item: (source below the mod cache, destination below the game) pairs."""
    lines = [caption]
    for pair in pairs:
        lines += list(pair)
    return lines


def option(default, caption, mode, items):
    return {"default": default, "caption": caption, "mode": mode, "items": items}


CROSSHAIR_FILE = f"res_mods\\{V}\\gui\\demo_crosshair.xml"
DAMAGE_LOG_FILE = f"res_mods\\{V}\\gui\\damage_log.xml"
CAROUSEL_FILE = f"res_mods\\{V}\\gui\\carousel.xml"
XVM_BATTLE = "res_mods\\configs\\xvm\\demo\\battle.xc"
XVM_HANGAR = "res_mods\\configs\\xvm\\demo\\hangar.xc"

# Every mod: name, id, category, files of the archive (path below FILES\<id>\ to its lines, or
# to bytes for binary content), options, XVM pages and media. "wotmod" lists packages that get
# a small real .wotmod.
MODS = [
    {
        "id": "512", "name": "Demo Crosshair", "category": "Crosshairs",
        "wotmods": [f"mods\\{V}\\demo_crosshair.wotmod"],
        "files": {
            CROSSHAIR_FILE: crosshair_xml("green", "normal"),
            "mods\\configs\\demo_crosshair\\user.json": ['{ "remember": true }'],
        },
        "options": [
            option(0, "Crosshair colour", "SR", [
                sr_item("Green", (CROSSHAIR_FILE, "\t<color>green</color>",
                                  "\t<color>green</color>")),
                sr_item("Red", (CROSSHAIR_FILE, "\t<color>green</color>", "\t<color>red</color>")),
                sr_item("Blue", (CROSSHAIR_FILE, "\t<color>green</color>",
                                 "\t<color>blue</color>")),
            ]),
            option(0, "Crosshair size", "SR", [
                sr_item("Normal", (CROSSHAIR_FILE, "\t<size>normal</size>",
                                   "\t<size>normal</size>")),
                sr_item("Large", (CROSSHAIR_FILE, "\t<size>normal</size>",
                                  "\t<size>large</size>")),
            ]),
        ],
        "media": {"pictures": 3, "sound": False, "info": True, "info_german": True,
                  "vxinfo": ("Demo Admin", "Vorlix Demo Team", "https://example.org/mods/512"),
                  "option_pictures": {1: 3, 2: 1}},
    },
    {
        "id": "513", "name": "Sniper Crosshair", "category": "Crosshairs",
        "wotmods": [f"mods\\{V}\\sniper_crosshair.wotmod"],
        "files": {
            f"res_mods\\{V}\\gui\\sniper_reticle.xml": ["<reticle>", "\t<style>dot</style>",
                                                      "</reticle>"],
            "VX_Files\\reticle_dot.xml": ["<reticle>", "\t<style>dot</style>", "</reticle>"],
            "VX_Files\\reticle_cross.xml": ["<reticle>", "\t<style>cross</style>", "</reticle>"],
            "VX_Files\\reticle_circle.xml": ["<reticle>", "\t<style>circle</style>",
                                             "</reticle>"],
        },
        "options": [
            option(0, "Reticle style", "FR", [
                fr_item("Dot", ("VX_Files\\reticle_dot.xml",
                                f"res_mods\\{V}\\gui\\sniper_reticle.xml")),
                fr_item("Cross", ("VX_Files\\reticle_cross.xml",
                                  f"res_mods\\{V}\\gui\\sniper_reticle.xml")),
                fr_item("Circle", ("VX_Files\\reticle_circle.xml",
                                   f"res_mods\\{V}\\gui\\sniper_reticle.xml")),
            ]),
        ],
        "media": {"pictures": 2, "sound": False, "info": True, "info_german": True,
                  "vxinfo": ("Demo Admin", "Sharpshooter", None),
                  "option_pictures": {1: 2}},
    },
    {
        "id": "514", "name": "Artillery Crosshair", "category": "Crosshairs",
        "wotmods": [f"mods\\{V}\\artillery_crosshair.wotmod"],
        "media": {"pictures": 1, "info": True},
    },
    {
        "id": "515", "name": "Damage Log", "category": "Damage Panels",
        "wotmods": [f"mods\\{V}\\damage_log.wotmod"],
        "files": {DAMAGE_LOG_FILE: ["<damageLog>", "\t<position>top</position>",
                                    "\t<hitReason>false</hitReason>", "</damageLog>"]},
        "options": [
            option(0, "Log position", "SR", [
                sr_item("Top", (DAMAGE_LOG_FILE, "\t<position>top</position>",
                                "\t<position>top</position>")),
                sr_item("Bottom", (DAMAGE_LOG_FILE, "\t<position>top</position>",
                                   "\t<position>bottom</position>")),
            ]),
            option(1, "Show hit reason", "SR", [
                sr_item("No", (DAMAGE_LOG_FILE, "\t<hitReason>false</hitReason>",
                               "\t<hitReason>false</hitReason>")),
                sr_item("Yes", (DAMAGE_LOG_FILE, "\t<hitReason>false</hitReason>",
                                "\t<hitReason>true</hitReason>")),
            ]),
        ],
        "media": {"pictures": 2, "info": True, "info_german": True,
                  "vxinfo": ("Demo Admin", "Panel Works", "https://example.org/mods/515")},
    },
    {
        "id": "516", "name": "Compact Damage Panel", "category": "Damage Panels",
        "wotmods": [f"mods\\{V}\\compact_damage_panel.wotmod"],
        "media": {"pictures": 1, "info": True, "info_german": True, "incompatible": ["515"]},
    },
    {
        "id": "517", "name": "Old Damage Panel", "category": "Damage Panels",
        "wotmods": [f"mods\\{V}\\old_damage_panel.wotmod"],
        "disabled": True,
    },
    {
        "id": "518", "name": "Minimap Zoom", "category": "Minimaps",
        "wotmods": [f"mods\\{V}\\minimap_zoom.wotmod"],
        "files": {
            f"res_mods\\{V}\\gui\\minimap_zoom.xml": ["<zoom>2</zoom>"],
            "VX_Files\\zoom2.xml": ["<zoom>2</zoom>"],
            "VX_Files\\zoom3.xml": ["<zoom>3</zoom>"],
        },
        "options": [
            option(0, "Zoom level", "FR", [
                fr_item("Two times", ("VX_Files\\zoom2.xml",
                                      f"res_mods\\{V}\\gui\\minimap_zoom.xml")),
                fr_item("Three times", ("VX_Files\\zoom3.xml",
                                        f"res_mods\\{V}\\gui\\minimap_zoom.xml")),
            ]),
        ],
        "media": {"pictures": 1, "info": True, "option_pictures": {1: 1}},
    },
    {
        "id": "519", "name": "Minimap Lines", "category": "Minimaps",
        "wotmods": [f"mods\\{V}\\minimap_lines.wotmod"],
        "media": {"pictures": 3, "info": True, "info_german": True},
    },
    {
        "id": "520", "name": "Sixth Sense Sound", "category": "Sounds",
        "wotmods": [f"mods\\{V}\\sixth_sense_sound.wotmod"],
        "sounds": {
            f"res_mods\\{V}\\audioww\\sixth_sense.wav": [(880, 0.25), (660, 0.25)],
            "VX_Files\\bell.wav": [(880, 0.25), (660, 0.25)],
            "VX_Files\\horn.wav": [(220, 0.5)],
        },
        "options": [
            option(0, "Warning sound", "FR", [
                fr_item("Bell", ("VX_Files\\bell.wav", f"res_mods\\{V}\\audioww\\sixth_sense.wav")),
                fr_item("Horn", ("VX_Files\\horn.wav", f"res_mods\\{V}\\audioww\\sixth_sense.wav")),
            ]),
        ],
        "media": {"pictures": 1, "sound": True, "info": True, "info_german": True,
                  "vxinfo": ("Demo Admin", "Sound Lab", "https://example.org/mods/520")},
    },
    {
        "id": "521", "name": "Hit Sounds", "category": "Sounds",
        "wotmods": [f"mods\\{V}\\hit_sounds.wotmod"],
    },
    {
        "id": "522", "name": "Winter Hangar", "category": "Hangars",
        "wotmods": [f"mods\\{V}\\winter_hangar.wotmod"],
        "media": {"pictures": 2, "info": True, "info_german": True},
    },
    {
        "id": "523", "name": "Desert Hangar", "category": "Hangars",
        "wotmods": [f"mods\\{V}\\desert_hangar.wotmod"],
        "media": {"pictures": 2, "info": True},
    },
    {
        "id": "524", "name": "Night Hangar", "category": "Hangars",
        "wotmods": [f"mods\\{V}\\night_hangar.wotmod"],
        "media": {"pictures": 1},
    },
    {
        "id": "525", "name": "XVM Demo Config", "category": "Statistics",
        "wotmods": [f"mods\\{V}\\xvm_demo.wotmod"],
        "files": {
            XVM_BATTLE: ["{", '  "battle": {', '    "showRatings": false,', '    "clock": "off"',
                         "  }", "}"],
            XVM_HANGAR: ["{", '  "hangar": {', '    "carouselRows": 1,',
                         '    "showWinRate": false', "  }", "}"],
        },
        "xvm_pages": [
            ("Battle", [
                option(0, "Player ratings", "SR", [
                    sr_item("Hidden", (XVM_BATTLE, '    "showRatings": false,',
                                       '    "showRatings": false,')),
                    sr_item("Shown", (XVM_BATTLE, '    "showRatings": false,',
                                      '    "showRatings": true,')),
                ]),
                option(0, "Battle clock", "SR", [
                    sr_item("Off", (XVM_BATTLE, '    "clock": "off"', '    "clock": "off"')),
                    sr_item("On", (XVM_BATTLE, '    "clock": "off"', '    "clock": "on"')),
                ]),
            ]),
            ("Hangar", [
                option(0, "Win rate in the garage", "SR", [
                    sr_item("Hidden", (XVM_HANGAR, '    "showWinRate": false',
                                       '    "showWinRate": false')),
                    sr_item("Shown", (XVM_HANGAR, '    "showWinRate": false',
                                      '    "showWinRate": true')),
                ]),
            ]),
        ],
        "media": {"pictures": 2, "info": True, "info_german": True,
                  "vxinfo": ("Demo Admin", "XVM Team", "https://example.org/mods/525"),
                  "xvm_option_pictures": {(1, 1): 1, (2, 1): 1}},
    },
    {
        "id": "526", "name": "Battle Statistics", "category": "Statistics",
        "wotmods": [f"mods\\{V}\\battle_statistics.wotmod"],
        "media": {"info": True},
    },
    {
        "id": "527", "name": "Battle Timer", "category": "Battle Interface",
        "wotmods": [f"mods\\{V}\\battle_timer.wotmod", SHARED_LIBRARY],
        "multi_use": [SHARED_LIBRARY],
        "media": {"pictures": 1, "info": True},
    },
    {
        "id": "528", "name": "Reload Timer", "category": "Battle Interface",
        "wotmods": [f"mods\\{V}\\reload_timer.wotmod", SHARED_LIBRARY],
        "multi_use": [SHARED_LIBRARY],
        "media": {"pictures": 1, "info": True, "info_german": True},
    },
    {
        "id": "529", "name": "Clean Battle (no camouflage)", "category": "Battle Interface",
        "wotmods": [f"mods\\{V}\\clean_battle.wotmod"],
        "media": {"info": True, "info_german": True},
    },
    {
        "id": "530", "name": "Tank Carousel", "category": "Battle Interface",
        "wotmods": [f"mods\\{V}\\tank_carousel.wotmod"],
        "files": {
            CAROUSEL_FILE: ["<carousel>", "\t<rows>1</rows>", "</carousel>"],
            f"res_mods\\{V}\\gui\\carousel_background.xml": ["<background>dark</background>"],
            "VX_Files\\background_dark.xml": ["<background>dark</background>"],
            "VX_Files\\background_camo.xml": ["<background>camo</background>"],
        },
        "options": [
            option(0, "Rows", "SR", [
                sr_item("One", (CAROUSEL_FILE, "\t<rows>1</rows>", "\t<rows>1</rows>")),
                sr_item("Two", (CAROUSEL_FILE, "\t<rows>1</rows>", "\t<rows>2</rows>")),
                sr_item("Three", (CAROUSEL_FILE, "\t<rows>1</rows>", "\t<rows>3</rows>")),
            ]),
            option(0, "Background", "FR", [
                fr_item("Dark", ("VX_Files\\background_dark.xml",
                                 f"res_mods\\{V}\\gui\\carousel_background.xml")),
                fr_item("Camouflage", ("VX_Files\\background_camo.xml",
                                       f"res_mods\\{V}\\gui\\carousel_background.xml")),
            ]),
        ],
        "media": {"pictures": 3, "info": True, "info_german": True,
                  "option_pictures": {1: 2, 2: 2}},
    },
    {
        "id": "531", "name": "Session Statistics", "category": "Statistics",
        "wotmods": [f"mods\\{V}\\session_statistics.wotmod"],
        "media": {"pictures": 1, "info": True,
                  "vxinfo": ("Demo Admin", "Numbers Inc.", "https://example.org/mods/531")},
    },
]

DISABLED_MODS = [mod["id"] for mod in MODS if mod.get("disabled")]
# A mod that removes every camouflage cannot run while skins are installed.
MODS_BLOCKED_BY_SKINS = ["529"]
NEXT_MOD_ID = str(max(int(mod["id"]) for mod in MODS) + 1)

DESCRIPTIONS = {
    "512": ("A clear crosshair for every gun. Choose its colour and size in the options.",
            "Ein klares Fadenkreuz für jede Kanone. Farbe und Größe gibt es in den Optionen."),
    "513": ("A sniper reticle in three styles: dot, cross or circle.",
            "Ein Scharfschützen-Visier in drei Formen: Punkt, Kreuz oder Kreis."),
    "514": ("Shows the shell's flight time in artillery view.",
            "Zeigt die Flugzeit der Granate in der Artillerie-Ansicht."),
    "515": ("Lists every hit you dealt and took. Not compatible with the Compact Damage Panel.",
            "Listet jeden Treffer, ausgeteilt und eingesteckt."),
    "516": ("A small damage panel that leaves more room for the battlefield.",
            "Eine kleine Schadensanzeige, die mehr Platz für das Schlachtfeld lässt."),
    "518": ("Zoom the minimap two or three times.",
            "Vergrößert die Minikarte zwei- oder dreifach."),
    "519": ("Draws the firing lines of artillery and tank destroyers on the minimap.",
            "Zeichnet die Schusslinien von Artillerie und Jagdpanzern auf die Minikarte."),
    "520": ("A louder sixth sense warning: a bell or a horn.",
            "Eine lautere Sechster-Sinn-Warnung: Glocke oder Horn."),
    "522": ("Snow on the roofs and a warm fire in the garage.",
            "Schnee auf den Dächern und ein warmes Feuer in der Garage."),
    "523": ("A garage in the desert sun.", "Eine Garage in der Wüstensonne."),
    "525": ("A small XVM configuration with a battle page and a hangar page of options.",
            "Eine kleine XVM-Konfiguration mit Optionen für Gefecht und Garage."),
    "526": ("Win rates of both teams in the loading screen.",
            "Siegquoten beider Teams im Ladebildschirm."),
    "527": ("A large battle timer at the top of the screen.",
            "Eine große Gefechtsuhr oben am Bildschirm."),
    "528": ("The reload time of every enemy you have seen.",
            "Die Nachladezeit jedes gesehenen Gegners."),
    "529": ("Hides every camouflage and skin for a clean battlefield. Cannot be used with skins.",
            "Blendet alle Tarnungen und Skins aus. Nicht zusammen mit Skins nutzbar."),
    "530": ("A tank carousel with one to three rows and a background of your choice.",
            "Ein Fahrzeugkarussell mit ein bis drei Reihen und wählbarem Hintergrund."),
    "531": ("Battles, damage and win rate of the current session.",
            "Gefechte, Schaden und Siegquote der laufenden Sitzung."),
}

# Profiles of the two start-screen presets: mod ids, their choices and favourite skins.
PRESETS = {
    "VorlixMinimalConfig.vx2c": {"mods": ["512", "519", "527"],
                                 "choices": {"512": {1: 1, 2: 0}}, "skins": []},
    "VorlixStandartConfig.vx2c": {"mods": ["512", "513", "515", "518", "520", "522", "527",
                                           "528", "530"],
                                  "choices": {"512": {1: 2, 2: 1}, "515": {1: 1, 2: 1},
                                              "530": {1: 1, 2: 1}},
                                  "skins": ["M4 Sherman Desert"]},
}
