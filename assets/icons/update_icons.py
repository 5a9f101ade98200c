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

# The module embeds each asset under the name the app asks for. Other assets were listed by
# hand, so only the copied icons missing from the list are added; nothing else is touched.
qrc = here.parent.parent / "app" / "ui_kit" / "resources" / "ui_kit_assets.qrc"
text = qrc.read_text()
missing = []
for folder, table in (("new_icons", "icon_map.tsv"), ("glyphs", "glyph_map.tsv")):
    for name, _ in rows(table):
        file = name if name.endswith(".svg") else name + ".svg"
        alias = f"assets/{folder}/{file}"
        if f'alias="{alias}"' not in text:
            missing.append(f'    <file alias="{alias}">../../../assets/icons/{folder}/{file}</file>')
if missing:
    end = text.rindex("  </qresource>")
    qrc.write_text(text[:end] + "\n".join(sorted(set(missing))) + "\n" + text[end:])
