#!/usr/bin/python3
"""Generates the character-name tables of main/charnames from the Unicode Character Database.

The tables hold the names of Unicode 4.1.0. Debian ships a later database, so the 4.1.0 content is
rebuilt from it: the lines of UnicodeData.txt whose character is 4.1 or older by DerivedAge.txt,
without the later file's range lines, plus the first and last code point of each range block as
4.1.0 had them. Each text is the character name, ";" and the Unicode 1.0 name, each in proper case.

    /usr/bin/python3 tools/gen_charnames.py [--ucd DIR] [--out DIR]

--ucd is the folder holding UnicodeData.txt and DerivedAge.txt (default /usr/share/unicode);
--out is the folder to write into (default main/charnames of this repository). The output is
committed, so building the program never needs the database.
"""

import argparse
import os
import sys

NEWEST_AGE = (4, 1)

# The 36 tables and their inclusive code ranges, ascending. The codes 918000 to 983039 and
# everything above 1114109 belong to no table.
RANGES = [
    (0, 499), (500, 999), (1000, 1499), (1500, 2499), (2500, 2999), (3000, 3499),
    (3500, 3999), (4000, 4499), (4500, 4999), (5000, 5499), (5500, 5999), (6000, 6499),
    (6500, 7499), (7500, 7999), (8000, 8499), (8500, 8999), (9000, 9499), (9500, 9999),
    (10000, 10499), (10500, 10999), (11000, 11999), (12000, 12499), (12500, 12999),
    (13000, 40999), (41000, 41499), (41500, 41999), (42000, 63999), (64000, 64499),
    (64500, 65499), (65500, 66499), (66500, 118999), (119000, 119999), (120000, 120499),
    (120500, 194999), (195000, 917999), (983040, 1114109),
]

# The blocks that UnicodeData.txt 4.1.0 gives by a first and a last line. Later files move
# some ends (the CJK ideographs grew past U+9FBB) and add blocks, so the 4.1.0 ends are fixed here.
BLOCKS_4_1 = [
    (0x3400, 0x4DB5, "CJK Ideograph Extension A"),
    (0x4E00, 0x9FBB, "CJK Ideograph"),
    (0xAC00, 0xD7A3, "Hangul Syllable"),
    (0xD800, 0xDB7F, "Non Private Use High Surrogate"),
    (0xDB80, 0xDBFF, "Private Use High Surrogate"),
    (0xDC00, 0xDFFF, "Low Surrogate"),
    (0xE000, 0xF8FF, "Private Use"),
    (0x20000, 0x2A6D6, "CJK Ideograph Extension B"),
    (0xF0000, 0xFFFFD, "Plane 15 Private Use"),
    (0x100000, 0x10FFFD, "Plane 16 Private Use"),
]

# Every character a text may hold; anything else would need escaping in the generated source.
TEXT_CHARS = set("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -(),<>;")


class DataError(Exception):
    pass


def proper_case(field):
    """Capitalises the first character and every character after a blank; lower-cases the rest."""
    out = []
    for i, ch in enumerate(field):
        out.append(ch.upper() if i == 0 or field[i - 1] == " " else ch.lower())
    return "".join(out)


def parse_version(text):
    return tuple(int(part) for part in text.strip().split("."))


def read_ages(path):
    """Maps each assigned code point to the version (a tuple) that added it."""
    ages = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            data = line.split("#", 1)[0].strip()
            if not data:
                continue
            try:
                codes, age = (part.strip() for part in data.split(";"))
                first, _, last = codes.partition("..")
                lo = int(first, 16)
                hi = int(last, 16) if last else lo
                version = parse_version(age)
            except ValueError as e:
                raise DataError(f"{path}:{number}: cannot read {data!r}: {e}")
            for code in range(lo, hi + 1):
                ages[code] = version
    return ages


def read_entries(ucd):
    """Returns {code point: text} with the content of UnicodeData.txt 4.1.0."""
    ages = read_ages(os.path.join(ucd, "DerivedAge.txt"))
    path = os.path.join(ucd, "UnicodeData.txt")
    entries = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.rstrip("\r\n").split(";")
            if len(fields) < 15:
                raise DataError(f"{path}:{number}: expected 15 fields, found {len(fields)}")
            code = int(fields[0], 16)
            name, old_name = fields[1], fields[10]
            if name.endswith(", First>") or name.endswith(", Last>"):
                continue
            age = ages.get(code)
            if age is None:
                raise DataError(f"{path}:{number}: U+{code:04X} has no age in DerivedAge.txt")
            if age > NEWEST_AGE:
                continue
            entries[code] = proper_case(name) + ";" + proper_case(old_name)
    for lo, hi, block in BLOCKS_4_1:
        for code, end in ((lo, "First"), (hi, "Last")):
            if code in entries:
                raise DataError(f"U+{code:04X}, an end of the block {block}, has a line of its own")
            entries[code] = proper_case(f"<{block}, {end}>") + ";"
    for code, text in entries.items():
        bad = set(text) - TEXT_CHARS
        if bad:
            raise DataError(f"U+{code:04X}: unexpected characters {sorted(bad)} in {text!r}")
    return entries


def split_by_range(entries):
    """Returns one sorted list of (code, text) per range; fails on a code that no range holds."""
    tables = [[] for _ in RANGES]
    for code in sorted(entries):
        for i, (lo, hi) in enumerate(RANGES):
            if lo <= code <= hi:
                tables[i].append((code, entries[code]))
                break
        else:
            raise DataError(f"U+{code:04X} lies outside every table range")
    return tables


HEADER_NOTE = """\
// Generated by tools/gen_charnames.py from the Unicode Character Database; do not edit.
// Regenerate with: /usr/bin/python3 tools/gen_charnames.py
"""


def class_name(lo, hi):
    return f"cFN{lo}_{hi}"


def op_name(lo, hi):
    return f"F{lo}_{hi}"


def write_tables_header(tables):
    out = [HEADER_NOTE, "#pragma once\n\n#include <charnames/livetables.h>\n\n"
           "#include <QString>\n\n#include <cstdint>\n#include <tuple>\n\n"
           "// One class per range of code points. Each operation gives the name text of a code of its\n"
           "// range, or the empty text when the code has no entry here. kOperation names the operation\n"
           "// uniformly for the lookup object.\n"]
    for (lo, hi), rows in zip(RANGES, tables):
        cls, op = class_name(lo, hi), op_name(lo, hi)
        out.append(f"""
// U+{lo:04X} to U+{hi:04X}: {len(rows)} entries.
class {cls} {{
public:
    static constexpr int32_t kLow = {lo};
    static constexpr int32_t kHigh = {hi};

    QString {op}(const int32_t& n);
    static constexpr QString ({cls}::*kOperation)(const int32_t&) = &{cls}::{op};

private:
    QString m_result; // the latest lookup's text
    charnames::LiveTable m_live;
}};
""")
    names = ",\n    ".join(class_name(lo, hi) for lo, hi in RANGES)
    out.append(f"\n// Every table class, in ascending range order.\nusing cFNTables = std::tuple<\n    {names}>;\n")
    return "".join(out)


def write_tables_source(tables):
    out = [HEADER_NOTE, "#include <charnames/nametables.h>\n\n#include \"namedata.h\"\n"]
    first = 0
    for (lo, hi), rows in zip(RANGES, tables):
        cls, op = class_name(lo, hi), op_name(lo, hi)
        end = first + len(rows)
        out.append(f"""
QString {cls}::{op}(const int32_t& n)
{{
    m_result = charnames::nameIn({first}, {end}, n);
    return m_result;
}}
""")
        first = end
    return "".join(out)


def write_data_source(tables):
    rows = [row for table in tables for row in table]
    codes, starts, pool = [], [], []
    offset = 0
    for code, text in rows:
        codes.append(f"0x{code:04X}")
        starts.append(str(offset))
        offset += len(text)
    starts.append(str(offset))

    def columns(items, per_line):
        return ",\n".join("    " + ", ".join(items[i:i + per_line]) for i in range(0, len(items), per_line))

    out = [HEADER_NOTE, "#include \"namedata.h\"\n\nnamespace charnames {\n\n"]
    out.append("// Sorted ascending; the entries of each table are one run.\n")
    out.append(f"const int32_t kNameCodes[{len(rows)}] = {{\n{columns(codes, 10)}}};\n\n")
    out.append("// Entry i's text is kNamePool[kNameStarts[i]] up to kNameStarts[i + 1].\n")
    out.append(f"const uint32_t kNameStarts[{len(rows) + 1}] = {{\n{columns(starts, 10)}}};\n\n")
    out.append("const char kNamePool[] =\n")
    for code, text in rows:
        pool.append(f'    "{text}" // U+{code:04X}\n')
    out.extend(pool)
    out.append("    ;\n\n} // namespace charnames\n")
    return "".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ucd", default="/usr/share/unicode",
                        help="folder with UnicodeData.txt and DerivedAge.txt")
    parser.add_argument("--out", default=os.path.join(here, "..", "main", "charnames"),
                        help="folder to write the tables into")
    args = parser.parse_args()
    try:
        tables = split_by_range(read_entries(args.ucd))
    except (OSError, DataError) as e:
        print(f"gen_charnames: {e}", file=sys.stderr)
        return 1
    files = {
        os.path.join("include", "charnames", "nametables.h"): write_tables_header(tables),
        "nametables.cpp": write_tables_source(tables),
        "namedata.cpp": write_data_source(tables),
    }
    for name, text in files.items():
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="ascii", newline="\n") as f:
            f.write(text)
    print(f"gen_charnames: {sum(len(t) for t in tables)} entries in {len(tables)} tables")
    return 0


if __name__ == "__main__":
    sys.exit(main())
