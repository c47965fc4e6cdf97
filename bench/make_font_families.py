#!/usr/bin/python3
"""Makes N font families in the folder given: copies of one face under new names.

    make_font_families.py FOLDER N

Every tenth family is a symbol-charset face, half of them known as such only by the OS/2
code-page bit (fontconfig does not tell those), so that the symbol font set is not empty.
The folder is made anew only when it does not hold exactly these N families already.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fonts"))
import make_test_fonts as base  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402


def family_name(i):
    return "Bench Family %04d" % i


def kind(i):
    """0 a plain face, 1 a symbol cmap, 2 a Unicode cmap with the OS/2 symbol bit."""
    return 0 if i % 10 else (1 if i % 20 == 0 else 2)


def templates(folder):
    latin = list(base.cp1252_codes())
    symbol_map = [(c, 0xF000 + c) for c in range(0x20, 0x100)]
    paths = []
    for k, (cmap, symbol) in enumerate([(latin, False), (symbol_map, True), (latin, False)]):
        path = os.path.join(folder, ".template%d.ttf" % k)
        base.build(path, "Bench Template", "Regular", 400, 600, 800, 200, base.sans_pattern, cmap, symbol)
        paths.append(path)
    os2 = TTFont(paths[2])
    os2["OS/2"].ulCodePageRange1 |= 1 << 31
    os2.save(paths[2])
    return [TTFont(p) for p in paths]


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    stamp = os.path.join(folder, ".families")
    if os.path.exists(stamp) and open(stamp).read() == str(count):
        return
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    faces = templates(folder) if count else []
    for i in range(count):
        font = faces[kind(i)]
        family = family_name(i)
        for record in font["name"].names:
            if record.nameID in (1, 4, 16):
                record.string = family
            elif record.nameID == 6:
                record.string = family.replace(" ", "") + "-Regular"
            elif record.nameID == 3:
                record.string = "Bench:" + family
        font.save(os.path.join(folder, "BenchFamily%04d.ttf" % i))
    for name in os.listdir(folder):
        if name.startswith(".template"):
            os.remove(os.path.join(folder, name))
    with open(stamp, "w") as f:
        f.write(str(count))


if __name__ == "__main__":
    main()
