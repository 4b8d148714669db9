#!/usr/bin/env python3
"""Writes content/levels/level4.json … level20.json as variations of levels 1 to 3.

Until those levels are designed, each one replays a base track (1, 2, 3 in turn) with its own
colours and a time limit that tightens by 6 % with every round, so the career can be played
through its twenty levels. A designer replaces a file by editing it; this script only writes
the levels that do not exist yet (use --force to rewrite them all).
"""
import colorsys
import json
import pathlib
import sys

LEVELS = pathlib.Path(__file__).resolve().parent.parent / "content" / "levels"
NAMES = ["Dawn Run", "Steel Canyon", "Cloud Loop", "Jungle Drop", "Neon Serpent", "Twin Towers",
         "Sand Storm", "High Bank", "Thunder Loop", "Harbour Leap", "Glass Bend", "Skyline Loop",
         "Last Light", "Rooftop Rush", "Eagle Loop", "Iron Spiral", "Final Ascent"]


def recolour(colour, shift):
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb((h + shift) % 1.0, l, s)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def main():
    force = "--force" in sys.argv
    for number in range(4, 21):
        target = LEVELS / f"level{number}.json"
        if target.exists() and not force:
            continue
        base_number = (number - 1) % 3 + 1
        round_index = (number - 1) // 3
        level = json.loads((LEVELS / f"level{base_number}.json").read_text())
        level["label"] = f"Level {number}: {NAMES[number - 4]}"
        level["timeLimit"] = round(level["timeLimit"] * (1.0 - 0.06 * round_index))
        shift = 0.13 * round_index
        for piece in level.get("pieces", []):
            if "color" in piece:
                piece["color"] = recolour(piece["color"], shift)
        target.write_text(json.dumps(level, indent=2) + "\n")
        print(f"wrote {target.relative_to(LEVELS.parent.parent)}")


if __name__ == "__main__":
    main()
