#!/usr/bin/python3
"""Builds the test fonts into the folder given as the only argument.

Every glyph of a face draws the byte code it stands for as a pattern of eight
cells, so a test that renders a character can tell from the pixels which code
and which face it got. The patterns are described in README.md beside this file
and decoded by tests/support/test_fonts.h; keep the three in step.
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

UPM = 1000


def cp1252_codes():
    """(byte, code point) for every byte 0x20..0xFF that Windows-1252 defines, DEL left out."""
    for b in range(0x20, 0x100):
        if b == 0x7F:
            continue
        try:
            ch = bytes([b]).decode("cp1252")
        except UnicodeDecodeError:
            continue  # the five bytes the code page leaves undefined
        yield b, ord(ch)


def rect(pen, x0, y0, x1, y1):
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()


def frame(pen, x0, y0, x1, y1, t):
    # Outer contour clockwise, inner one counter-clockwise: a hollow box.
    rect(pen, x0, y0, x1, y1)
    pen.moveTo((x0 + t, y0 + t))
    pen.lineTo((x1 - t, y0 + t))
    pen.lineTo((x1 - t, y1 - t))
    pen.lineTo((x0 + t, y1 - t))
    pen.closePath()


def bits(code):
    """Bits of a code, most significant first."""
    return [(code >> (7 - k)) & 1 for k in range(8)]


def sans_pattern(pen, code):
    # 2 columns x 4 rows of cells over x 100..500, y 0..700; bit 7 top left, row by row.
    for k, bit in enumerate(bits(code)):
        if bit:
            row, col = divmod(k, 2)
            x0 = 100 + col * 200
            top = 700 - row * 175
            rect(pen, x0 + 20, top - 155, x0 + 180, top - 20)


def serif_pattern(pen, code):
    # A rule under the baseline marks the face; 8 vertical bars, bit 7 leftmost.
    rect(pen, 40, -100, 760, -50)
    for k, bit in enumerate(bits(code)):
        if bit:
            x0 = 40 + k * 90
            rect(pen, x0, 0, x0 + 60, 650)


def symbol_pattern(pen, code):
    # A stem at the left marks the face; 8 horizontal bars, bit 7 on top.
    rect(pen, 20, 60, 60, 780)
    for k, bit in enumerate(bits(code)):
        if bit:
            top = 780 - k * 90
            rect(pen, 80, top - 60, 620, top)


def glyph(draw=None, code=None, notdef=False, box=(50, 0, 450, 700)):
    pen = TTGlyphPen(None)
    if notdef:
        frame(pen, *box, 40)
    elif draw is not None:
        draw(pen, code)
    return pen.glyph()


def build(path, family, style, weight, advance, ascent, descent, draw, cmap, symbol):
    order = [".notdef"]
    glyphs = {".notdef": glyph(notdef=True, box=(50, 0, advance - 50, ascent - 100))}
    metrics = {".notdef": (advance, 50)}
    mapping = {}
    for code, cp in cmap:
        name = "uni%04X" % cp
        order.append(name)
        empty = code in (0x20, 0xA0)  # blanks draw nothing
        glyphs[name] = glyph(None if empty else draw, code)
        metrics[name] = (advance, 0)
        mapping[cp] = name

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    if symbol:
        fb.setupCharacterMap({})
        sub = cmap_format_4(4)
        sub.platformID, sub.platEncID, sub.language = 3, 0, 0
        sub.cmap = dict(mapping)
        fb.font["cmap"].tables = [sub]
    else:
        fb.setupCharacterMap(mapping)
    fb.setupGlyf(glyphs)
    # Left side bearings follow from the outlines.
    fixed = {}
    for name, (adv, _) in metrics.items():
        g = glyphs[name]
        g.recalcBounds(fb.font["glyf"])
        fixed[name] = (adv, getattr(g, "xMin", 0) if g.numberOfContours else 0)
    fb.setupHorizontalMetrics(fixed)
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent)
    fb.setupNameTable({
        "familyName": family,
        "styleName": style,
        "uniqueFontIdentifier": "Ormlet:%s %s" % (family, style),
        "fullName": "%s %s" % (family, style) if style != "Regular" else family,
        "psName": (family + "-" + style).replace(" ", ""),
        "version": "Version 1.000",
    }, mac=False)
    firsts = sorted(mapping)
    fb.setupOS2(
        usWeightClass=weight,
        sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
        usWinAscent=ascent, usWinDescent=descent,
        fsSelection=0x40 if weight == 400 else 0x20,
        achVendID="ORML",
        ulCodePageRange1=(1 << 31) if symbol else 1,   # bit 31 symbol, bit 0 Latin 1
        ulCodePageRange2=0,
        usFirstCharIndex=firsts[0], usLastCharIndex=min(firsts[-1], 0xFFFF),
        ulUnicodeRange1=0 if symbol else 0x3, ulUnicodeRange2=0, ulUnicodeRange3=0,
        ulUnicodeRange4=0,
    )
    fb.setupPost()
    fb.save(path)


def write_bdf(path):
    """A small bitmap face: each glyph is a 8x12 box with the code's bits as rows."""
    chars = []
    for code in range(0x20, 0x7F):
        rows = ["FF"]
        for bit in bits(code):
            rows.append("FF" if bit else "81")
        rows += ["81", "81", "FF"]
        if code == 0x20:
            rows = ["00"] * 12
        chars.append(
            "STARTCHAR uni%04X\nENCODING %d\nSWIDTH 666 0\nDWIDTH 10 0\nBBX 8 12 1 0\nBITMAP\n%s\nENDCHAR\n"
            % (code, code, "\n".join(rows)))
    head = (
        "STARTFONT 2.1\n"
        "FONT -Ormlet-Ormlet Test Raster-Medium-R-Normal--15-110-100-100-C-100-ISO10646-1\n"
        "SIZE 11 100 100\n"
        "FONTBOUNDINGBOX 10 15 0 -3\n"
        "STARTPROPERTIES 9\n"
        "FOUNDRY \"Ormlet\"\n"
        "FAMILY_NAME \"Ormlet Test Raster\"\n"
        "WEIGHT_NAME \"Medium\"\n"
        "SLANT \"R\"\n"
        "PIXEL_SIZE 15\n"
        "FONT_ASCENT 12\n"
        "FONT_DESCENT 3\n"
        "CHARSET_REGISTRY \"ISO10646\"\n"
        "CHARSET_ENCODING \"1\"\n"
        "ENDPROPERTIES\n"
        "CHARS %d\n" % len(chars))
    with open(path, "w", encoding="ascii") as f:
        f.write(head + "".join(chars) + "ENDFONT\n")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    latin = list(cp1252_codes())
    build(os.path.join(out, "OrmletTestSans.ttf"), "Ormlet Test Sans", "Regular", 400,
          600, 800, 200, sans_pattern, latin, symbol=False)
    build(os.path.join(out, "OrmletTestSerif.ttf"), "Ormlet Test Serif", "Regular", 400,
          800, 900, 300, serif_pattern, latin, symbol=False)
    build(os.path.join(out, "OrmletTestSymbol.ttf"), "Ormlet Test Symbol", "Regular", 400,
          700, 850, 150, symbol_pattern, [(c, 0xF000 + c) for c in range(0x20, 0x100)], symbol=True)
    write_bdf(os.path.join(out, "OrmletTestRaster.bdf"))


if __name__ == "__main__":
    main()
