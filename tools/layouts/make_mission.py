#!/usr/bin/env python3
"""Writes Resources/mission.json, the world map's layout: a vertical scroll view
whose inner container holds, per level n (index i = n - 1), the button
"Button_<n>" (tag 8 i + 1: eight tags per level), the pictures "Image_<6i+1>" to
"Image_<6i+6>" (lock, open, passed, one to three stars; hidden) and the level
number "AtlasLabel_<n>" (hidden). Level 1 sits at the bottom of the map.

    tools/layouts/make_mission.py [output]
"""
import json
import os
import sys

LEVELS = 55
INNER_WIDTH = 480
INNER_HEIGHT = 2400
FIRST_Y = 150
LAST_Y = 2300
COLUMNS = [80, 180, 280, 380, 280, 180]
STATE_PICTURES = ["stage_01.png", "stage_02.png", "stage_03.png"]
STAR_PICTURES = ["stage_star01.png", "stage_star02.png", "stage_star03.png"]


def level_widgets(i):
    n = i + 1
    x = COLUMNS[i % len(COLUMNS)]
    y = round(FIRST_Y + i * (LAST_Y - FIRST_Y) / (LEVELS - 1), 1)
    widgets = [{"type": "Button", "name": "Button_%d" % n, "tag": 8 * i + 1,
                "x": x, "y": y, "normal": "stage_11.png"}]
    for k, picture in enumerate(STATE_PICTURES, start=1):
        widgets.append({"type": "ImageView", "name": "Image_%d" % (6 * i + k),
                        "image": picture, "x": x, "y": y, "visible": False})
    for k, picture in enumerate(STAR_PICTURES, start=4):
        widgets.append({"type": "ImageView", "name": "Image_%d" % (6 * i + k),
                        "image": picture, "x": x, "y": y - 40, "visible": False})
    widgets.append({"type": "TextAtlas", "name": "AtlasLabel_%d" % n, "text": str(n),
                    "charMap": "ui_num.png", "itemWidth": 20, "itemHeight": 28,
                    "startChar": "0", "x": x, "y": y, "anchorX": 0.5, "anchorY": 0.5,
                    "visible": False})
    return widgets


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Resources",
                                                             "mission.json")
    children = [{"type": "ImageView", "name": "Image_bg%d" % k,
                 "image": "stage_ui0%d.png" % k, "x": 240, "y": 400 + 800 * k}
                for k in range(3)]
    for i in range(LEVELS):
        children.extend(level_widgets(i))
    scroll = {"type": "ScrollView", "name": "ScrollView_0", "x": 0, "y": 0,
              "width": 480, "height": 800, "innerWidth": INNER_WIDTH,
              "innerHeight": INNER_HEIGHT, "direction": "vertical", "touchEnabled": True,
              "children": children}
    root = {"type": "Layout", "name": "Panel_map", "width": 480, "height": 800,
            "touchEnabled": False, "children": [scroll]}
    # One widget per line keeps the file readable and its diffs small.
    lines = [json.dumps(child, ensure_ascii=False) for child in children]
    scroll_head = json.dumps({k: v for k, v in scroll.items() if k != "children"})[:-1]
    root_head = json.dumps({k: v for k, v in root.items() if k != "children"})[:-1]
    with open(out, "w", encoding="utf-8") as f:
        f.write('{"version": 1, "root":\n %s, "children": [\n  %s, "children": [\n' %
                (root_head, scroll_head))
        f.write(",\n".join("   " + line for line in lines))
        f.write("\n  ]}\n ]}\n}\n")


if __name__ == "__main__":
    main()
