#!/usr/bin/python3
"""Writes the eight country flags of the phone step (country_flags/flag_*.svg): each file
wraps the colour bitmap that Debian's fonts-noto-color-emoji draws for the country's
regional-indicator pair (licences in country_flags/LICENSE.NotoColorEmoji), so the flag
keeps the vector asset name the screens ask for. Needs python3-fonttools and
fonts-noto-color-emoji."""
import base64, pathlib
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
COUNTRIES = [
    ("russia", "RU"), ("kazakhstan", "KZ"), ("armenia", "AM"), ("belarus", "BY"),
    ("kyrgyzstan", "KG"), ("uzbekistan", "UZ"), ("china", "CN"), ("georgia", "GE"),
]

def ligatures(font):
    """Glyph of every ligature, keyed by its component glyphs."""
    found = {}
    for lookup in font["GSUB"].table.LookupList.Lookup:
        for table in lookup.SubTable:
            if lookup.LookupType == 4:
                for first, entries in table.ligatures.items():
                    for entry in entries:
                        found[(first, *entry.Component)] = entry.LigGlyph
    return found

def svg(png, width, height):
    data = base64.b64encode(png).decode()
    return (f'<svg xmlns="http://www.w3.org/2000/svg" '
            f'xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 {width} {height}" '
            f'width="{width}" height="{height}">\n'
            f'<image width="{width}" height="{height}" '
            f'xlink:href="data:image/png;base64,{data}"/>\n</svg>\n')

here = pathlib.Path(__file__).resolve().parent
font = TTFont(FONT)
cmap, strike, pairs = font.getBestCmap(), font["CBDT"].strikeData[0], ligatures(font)
indicator = lambda letter: cmap[0x1F1E6 + ord(letter) - ord("A")]
for name, code in COUNTRIES:
    glyph = strike[pairs[(indicator(code[0]), indicator(code[1]))]]
    glyph.decompile()
    out = here / "country_flags" / f"flag_{name}.svg"
    out.write_text(svg(glyph.imageData, glyph.metrics.width, glyph.metrics.height))
