#!/usr/bin/python3
"""Writes the start screen's tile pictures: a normal and a highlighted SVG per tile.

Run from anywhere; the files are written next to this script. The pictures are plain vector
drawings (a gradient panel and a simple emblem) so they scale to any tile size.
"""

from pathlib import Path

HERE = Path(__file__).resolve().parent

# name: (width, height, dark colour, light colour, emblem)
TILES = {
    "vanilla": (240, 170, "#243447", "#3f6a92", "tank"),
    "light": (240, 170, "#23402f", "#3f7f58", "one"),
    "normal": (240, 170, "#3d3322", "#86693a", "three"),
    "custom": (241, 168, "#3a2645", "#74508c", "star"),
    "edit": (241, 168, "#2c3340", "#566a86", "pencil"),
    "skins": (240, 522, "#2b2f3a", "#8c5a2e", "brush"),
}

EMBLEMS = {
    # A tank seen from the side: hull, turret, gun and tracks.
    "tank": """
  <rect x="-52" y="-4" width="104" height="24" rx="6"/>
  <rect x="-26" y="-24" width="46" height="22" rx="5"/>
  <rect x="18" y="-18" width="48" height="7" rx="3"/>
  <g fill="none" stroke-width="5"><rect x="-56" y="18" width="112" height="18" rx="9"/></g>""",
    # One mod package.
    "one": """
  <rect x="-22" y="-22" width="44" height="44" rx="6"/>
  <rect x="-22" y="-6" width="44" height="6" opacity="0.45"/>""",
    # Three stacked packages.
    "three": """
  <rect x="-50" y="0" width="40" height="36" rx="5"/>
  <rect x="-18" y="-34" width="40" height="36" rx="5"/>
  <rect x="14" y="0" width="40" height="36" rx="5"/>""",
    "star": """
  <polygon points="0,-36 10,-11 37,-11 15,5 23,31 0,16 -23,31 -15,5 -37,-11 -10,-11"/>""",
    "pencil": """
  <g transform="rotate(-40)">
    <rect x="-40" y="-9" width="66" height="18" rx="2"/>
    <polygon points="26,-9 44,0 26,9"/>
    <rect x="-48" y="-9" width="10" height="18" rx="3" opacity="0.55"/>
  </g>""",
    "brush": """
  <g transform="rotate(-35)">
    <rect x="-8" y="-70" width="16" height="70" rx="6"/>
    <rect x="-12" y="0" width="24" height="12" opacity="0.6"/>
    <path d="M -14 12 Q -16 40 0 54 Q 16 40 14 12 Z"/>
  </g>""",
}


def tile_svg(width, height, dark, light, emblem, highlighted):
    top, bottom = (light, dark) if highlighted else (dark, "#15181d")
    border = "#3d8ed8" if highlighted else "#3b414c"
    emblem_colour = "#ffffff" if highlighted else "#c9d1dc"
    opacity = "0.95" if highlighted else "0.55"
    centre_y = height * 0.42
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{bottom}"/>
    </linearGradient>
  </defs>
  <rect x="1" y="1" width="{width - 2}" height="{height - 2}" rx="6" fill="url(#g)" stroke="{border}" stroke-width="2"/>
  <g transform="translate({width / 2} {centre_y})" fill="{emblem_colour}" stroke="{emblem_colour}" opacity="{opacity}">{EMBLEMS[emblem]}
  </g>
</svg>
"""


def banner_svg():
    return """<svg xmlns="http://www.w3.org/2000/svg" width="741" height="30" viewBox="0 0 741 30">
  <defs>
    <linearGradient id="b" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#16191e"/>
      <stop offset="0.5" stop-color="#2d5f8f"/>
      <stop offset="1" stop-color="#16191e"/>
    </linearGradient>
  </defs>
  <rect width="741" height="30" fill="url(#b)"/>
  <g fill="#e4e7ec" opacity="0.8">
    <rect x="300" y="12" width="141" height="6" rx="3"/>
    <circle cx="285" cy="15" r="5"/>
    <circle cx="456" cy="15" r="5"/>
  </g>
</svg>
"""


def warning_svg():
    return """<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">
  <polygon points="30,4 57,54 3,54" fill="#e0a100" stroke="#1f232a" stroke-width="3" stroke-linejoin="round"/>
  <rect x="27" y="20" width="6" height="20" rx="2" fill="#1f232a"/>
  <circle cx="30" cy="46" r="3.5" fill="#1f232a"/>
</svg>
"""


def main():
    for name, (width, height, dark, light, emblem) in TILES.items():
        for highlighted, suffix in ((False, ""), (True, "_hover")):
            svg = tile_svg(width, height, dark, light, emblem, highlighted)
            (HERE / f"{name}{suffix}.svg").write_text(svg)
    (HERE / "banner.svg").write_text(banner_svg())
    (HERE / "warning.svg").write_text(warning_svg())


if __name__ == "__main__":
    main()
