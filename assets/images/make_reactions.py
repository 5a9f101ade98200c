#!/usr/bin/python3
"""Writes the nine reaction pictures (reactions/*.png) and their small animations
(../animations/reactions/*.json): each picture is the colour bitmap of one emoji taken from
Debian's fonts-noto-color-emoji (licences in reactions/LICENSE.NotoColorEmoji); each animation
is our own: the picture pops in, floats up with a slight sway and fades out.
Needs python3-fonttools and fonts-noto-color-emoji."""
import base64, json, pathlib
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
# picture name, animation name, code point; "LIke" is the picture's shipped spelling.
REACTIONS = [
    ("Celebration", "Celebration", 0x1F389), ("Clap", "Clap", 0x1F44F),
    ("Dislike", "Dislike", 0x1F44E), ("Fire", "Fire", 0x1F525), ("Heart", "Heart", 0x2764),
    ("Laugh", "Laugh", 0x1F602), ("LIke", "Like", 0x1F44D), ("Sad", "Sad", 0x1F622),
    ("Surprised", "Surprised", 0x1F62E),
]
SIZE, FRAMES = 128, 60

def ease(t, value):
    return {"t": t, "s": value, "i": {"x": [0.4] * len(value), "y": [1] * len(value)},
            "o": {"x": [0.6] * len(value), "y": [0] * len(value)}}

def animation(name, png, width, height):
    image = {"id": "picture", "w": width, "h": height, "u": "", "e": 1,
             "p": "data:image/png;base64," + base64.b64encode(png).decode()}
    c = SIZE / 2
    layer = {
        "ddd": 0, "ind": 1, "ty": 2, "nm": "picture", "refId": "picture", "sr": 1,
        "ip": 0, "op": FRAMES, "st": 0, "bm": 0,
        "ks": {
            "o": {"a": 1, "k": [ease(0, [0]), ease(6, [100]), ease(44, [100]), {"t": FRAMES, "s": [0]}]},
            "r": {"a": 1, "k": [ease(0, [0]), ease(20, [-8]), ease(40, [8]), {"t": FRAMES, "s": [0]}]},
            "p": {"a": 1, "k": [ease(0, [c, c + 24, 0]), {"t": FRAMES, "s": [c, c - 24, 0]}]},
            "a": {"a": 0, "k": [width / 2, height / 2, 0]},
            "s": {"a": 1, "k": [ease(0, [20, 20, 100]), ease(10, [80, 80, 100]),
                                ease(16, [70, 70, 100]), {"t": FRAMES, "s": [70, 70, 100]}]},
        },
    }
    return {"v": "5.7.4", "fr": 30, "ip": 0, "op": FRAMES, "w": SIZE, "h": SIZE, "nm": name,
            "ddd": 0, "assets": [image], "layers": [layer]}

here = pathlib.Path(__file__).resolve().parent
font = TTFont(FONT)
cmap, strike = font.getBestCmap(), font["CBDT"].strikeData[0]
for picture, animated, code in REACTIONS:
    glyph = strike[cmap[code]]
    glyph.decompile()
    (here / "reactions" / f"{picture}.png").write_bytes(glyph.imageData)
    document = animation(animated, glyph.imageData, glyph.metrics.width, glyph.metrics.height)
    out = here.parent / "animations" / "reactions" / f"{animated}.json"
    out.write_text(json.dumps(document, separators=(",", ":")) + "\n")
