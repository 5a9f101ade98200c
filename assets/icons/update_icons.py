#!/usr/bin/env python3
"""Copies the icons named in icon_map.tsv and glyph_map.tsv from Debian's bootstrap-icons
package into this folder. Run after changing a table; the copies are committed."""
import pathlib, shutil, sys

here = pathlib.Path(__file__).resolve().parent
source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/bootstrap-icons/svg")

def rows(table):
    for line in (here / table).read_text().splitlines():
        if line and not line.startswith("#"):
            name, origin = line.split("\t")
            yield name, origin

for folder, table in (("new_icons", "icon_map.tsv"), ("glyphs", "glyph_map.tsv")):
    for name, origin in rows(table):
        target = here / folder / (name if name.endswith(".svg") else name + ".svg")
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source / f"{origin}.svg", target)

# The module embeds every committed asset under the name the app asks for.
assets = here.parent
aliases = {"icons/new_icons": "assets/new_icons", "icons/glyphs": "assets/glyphs",
           "images/logos": "assets/logos", "images/background": "assets/background/desktop/dark",
           "animations": "assets/lottie/reactions", "fonts": "assets/fonts"}
entries = []
for folder, alias in aliases.items():
    for path in sorted((assets / folder).rglob("*")):
        if path.suffix in (".svg", ".png", ".json", ".otf", ".ttf"):
            name = f"{alias}/{path.relative_to(assets / folder)}"
            if path.name.startswith("bg_default_light"):
                name = "assets/background/desktop/light/" + path.name
            entries.append(f'    <file alias="{name}">../../../assets/{path.relative_to(assets)}</file>')
qrc = assets.parent / "app" / "ui_kit" / "resources" / "ui_kit_assets.qrc"
qrc.parent.mkdir(parents=True, exist_ok=True)
qrc.write_text("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n"
               + "\n".join(entries) + "\n  </qresource>\n</RCC>\n")
