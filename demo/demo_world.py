"""The demo's skins, news, server settings and game folder contents."""

from demo_mods import CATEGORIES, DISABLED_MODS, GAME_VERSION, MODS_BLOCKED_BY_SKINS, NEXT_MOD_ID
from demo_mods import SINGLE_CATEGORIES

V = GAME_VERSION

# Skins: (country index, class index, tank, skin file base name). The skin's name is the tank
# name, a blank and the file's base name, as the skin administration builds it.
SKINS = [
    (11, 1, "M4 Sherman", "Desert"),
    (11, 1, "M4 Sherman", "Winter"),
    (11, 3, "M10 Wolverine", "Forest"),
    (5, 2, "Tiger I", "Tropical"),
    (5, 1, "Panzer IV", "Wüstenfuchs"),
    (5, 3, "Jagdpanther", "Ambush"),
    (9, 1, "T-34-85", "Victory"),
    (9, 0, "T-70", "Scout"),
    (4, 2, "Conqueror", "Royal"),
    (3, 4, "AMX 13 F3 AM", "Sand"),
    (0, 1, "Type 59", "Jade"),
]

# A few of the small vehicle icons the icon preview lays out, as an icon mod would put them into
# the game folder; the preview leaves the places of the others empty.
ICON_MOD_FOLDER = f"res_mods/{V}/gui/maps/icons/vehicle/small"
ICON_MOD_FILES = ["germany-G25_PzII_Luchs.png", "germany-G44_JagdTiger.png", "usa-A07_T20.png",
                  "usa-A101_M56.png", "france-F10_AMX_50B.png", "ussr-R20_T-44.png",
                  "ussr-R95_Object_907.png", "uk-GB48_FV215b_183.png"]

SKIN_CREATORS = ["Camo Crew", "Paint Shop", "Demo Artist"]


def skin_name(skin):
    return f"{skin[2]} {skin[3]}"


def skin_catalog_lines():
    return [f"{country},{klass},{tank},{skin_name((country, klass, tank, base))}"
            for country, klass, tank, base in SKINS]


def skin_info_lines(index, skin):
    creator = SKIN_CREATORS[index % len(SKIN_CREATORS)]
    lines = [creator, "Vorlix Demo Team"]
    if index % 2 == 0:
        lines.append(f"https://example.org/skins/{index + 1}")
    return lines


# News per language: (title, text lines, first picture, second picture). Pictures are names in
# news/; None stands for the "no picture" words.
NEWS = {
    "English": [
        ("Welcome to the Vorlix demo",
         ["This server runs on your own machine and serves demo content only.",
          "Pick mods in the mod editor, try the presets on the start screen or switch skins.",
          "The game folder is a stand-in: starting the game only writes a line to a log file."],
         "news_welcome.gif", "news_welcome.jpg"),
        ("New: XVM options on two pages",
         ["The XVM Demo Config has a battle page and a hangar page of options."],
         "news_xvm.jpg", None),
        ("Skins for eleven tanks",
         ["Skins for six nations are waiting in the skin section.",
          "Only one skin per tank can be installed at a time."],
         None, "news_skins.jpg"),
        ("The changelog",
         ["The start screen's Changelog tile lists the server's changes, newest first.",
          "Next to them are the changes of the program itself."],
         "news_changelog.gif", None),
    ],
    "German": [
        ("Willkommen in der Vorlix-Demo",
         ["Dieser Server läuft auf deinem eigenen Rechner und liefert nur Demo-Inhalte.",
          "Wähle Mods im Mod-Editor, probiere die Voreinstellungen oder wechsle Skins.",
          "Das Spiel ist ein Platzhalter: ein Spielstart schreibt nur eine Zeile in ein Log."],
         "news_welcome.gif", "news_welcome.jpg"),
        ("Neu: XVM-Optionen auf zwei Seiten",
         ["Die XVM Demo Config hat Optionen für das Gefecht und für die Garage."],
         "news_xvm.jpg", None),
        ("Skins für elf Panzer",
         ["Skins aus sechs Nationen warten im Skin-Bereich.",
          "Pro Panzer kann nur ein Skin installiert sein."],
         None, "news_skins.jpg"),
        ("Das Änderungsprotokoll",
         ["Die Kachel Changelog zeigt die Änderungen am Server, die neueste zuerst.",
          "Daneben stehen die Änderungen am Programm selbst."],
         "news_changelog.gif", None),
    ],
}
# The catalogs' entry numbers: one number is skipped, as happens when an administrator deletes
# an entry.
NEWS_NUMBERS = [1, 2, 4, 5]
# The other languages of the table show the English news.
NEWS_LANGUAGES = {"English": "English", "German": "German", "Russian": "English",
                  "Dutch": "English"}

CHANGES = [
    "01.12.2026 - Demo server opened",
    "02.12.2026 - Added Demo Crosshair and Sniper Crosshair",
    "03.12.2026 - Old Damage Panel switched off: it breaks with the current game version",
    "05.12.2026 - New options for Damage Log and Tank Carousel",
    "06.12.2026 - XVM Demo Config with two option pages",
    "08.12.2026 - Eleven skins in six nations",
    "10.12.2026 - Skin Wüsten Sherman for the M4 Sherman",
]

# Files in the game folder that the server settings name: old version folders to delete, an
# outdated mod file to delete and a file flagged as questionable.
OLD_VERSION = "1.23.0.0"
OUTDATED_FILE = f"mods\\{V}\\demo_outdated_panel.wotmod"
QUESTIONABLE_FILE = f"mods\\{V}\\demo_aimbot.wotmod"


def server_settings_lines(exe_digests):
    """All 95 fixed lines, then every section."""
    lines = [""] * 95
    lines[0] = "Vorlix 2.2.3a"
    lines[1] = V
    lines[2] = "Vorlix 2.2.3a"
    for slot in range(34):
        name = CATEGORIES[slot] if slot < len(CATEGORIES) else None
        lines[4 + slot] = name or "empty"
    lines[38] = "empty"
    for slot in range(35):
        lines[40 + slot] = SINGLE_CATEGORIES[slot] if slot < len(SINGLE_CATEGORIES) else \
            "emptySingle"
    lines[77] = "3"
    lines[79] = "https://example.org/discord"
    lines[81] = "https://example.org/"
    lines[83] = NEXT_MOD_ID
    lines[84] = "DemoPlayer - 5 EUR"
    lines[85] = "TankFan2026 - 50 EUR"
    lines[86] = "https://example.org/donate/card"
    lines[87] = "https://example.org/donate/paypal"
    lines[88] = "https://example.org/donate/bitcoin"
    lines[92] = exe_digests["win32"]
    lines[93] = exe_digests["win64"]

    def section(name, entries):
        return [f"//START-{name}"] + entries + [f"//END-{name}"]

    lines += section("DELETE-OLDWOT-Version", [f"mods\\{OLD_VERSION}", f"res_mods\\{OLD_VERSION}"])
    lines += section("DELETE-MODFILES", [OUTDATED_FILE])
    lines += section("DETECT-BADFILES", [QUESTIONABLE_FILE, f"res_mods\\{V}\\scripts\\aimbot.pyc"])
    lines += section("AVAILABLE-XVMFILES", ["525_XVM_1.txt", "525_XVM_2.txt"])
    lines += section("DISABLED-MODS", DISABLED_MODS)
    lines += section("BACKUP-CONFIG", ["mods\\configs\\demo_crosshair"])
    lines += section("modskin-delete", MODS_BLOCKED_BY_SKINS)
    lines += section("MOD-CHANGES", CHANGES)
    return lines


def stand_in_exe(platform):
    """The stand-in game: a shell script that notes each start beside the game folder."""
    return "\n".join([
        "#!/bin/sh",
        "# Stands in for World of Tanks in the Vorlix demo: notes the start and its arguments.",
        'log="$(dirname "$0")/../game_starts.log"',
        f'printf \'%s WorldOfTanks.exe ({platform}) started in %s with:\' "$(date \'+%F %T\')" '
        '"$(pwd)" >>"$log"',
        'for argument in "$@"; do printf \' [%s]\' "$argument" >>"$log"; done',
        'printf \'\\n\' >>"$log"',
        "",
    ])


BULB_LINE = "\t\t\t\t\t<bulbVoices> UydsaWdodGJ1bGJfMDInCnAxCi4= </bulbVoices>"

PREFERENCES = [
    "<root>",
    "\t<graphicsPreferences>",
    "\t\t<windowMode> 1 </windowMode>",
    "\t\t<graphicsSettingsVersion> 3 </graphicsSettingsVersion>",
    "\t</graphicsPreferences>",
    "\t<soundPrefs>",
    "\t\t<masterVolume> 0.5 </masterVolume>",
    "\t</soundPrefs>",
    "\t<scriptsPreferences>",
    "\t\t<soundPrefs>",
    "\t\t\t<voiceNotifications>",
    "\t\t\t\t<settings>",
    BULB_LINE,
    "\t\t\t\t</settings>",
    "\t\t\t</voiceNotifications>",
    "\t\t</soundPrefs>",
    "\t</scriptsPreferences>",
    "</root>",
]

SOUND_EFFECTS = {
    "clickonbutton.wav": [(1200, 0.04)],
    "type.wav": [(1800, 0.02)],
    "checklist.wav": [(900, 0.05), (1200, 0.05)],
    "error.wav": [(300, 0.15), (200, 0.25)],
    "gamestart.wav": [(523, 0.12), (659, 0.12), (784, 0.25)],
    "installmods.wav": [(784, 0.1), (988, 0.2)],
    "switchProfile.wav": [(659, 0.1), (523, 0.15)],
    "upgradecomplete.wav": [(523, 0.1), (784, 0.1), (1047, 0.3)],
}
