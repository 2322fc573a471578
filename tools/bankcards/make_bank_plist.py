#!/usr/bin/env python3
"""Builds resources/bank.plist, the card-number rules the add-card form looks banks up with.

Source: the npm package bankcardinfo@2.0.6 by navyxie (ISC licence,
https://github.com/navyxie/bankcardinfo), whose index.js holds, per bank, the card-number patterns
with their card-type codes (DC 储蓄卡, CC 信用卡, SCC 准贷记卡, PC 预付费卡). Only that data is read;
the package's code is never run.

    cd /tmp && npm pack bankcardinfo@2.0.6 && tar xzf bankcardinfo-2.0.6.tgz
    python3 tools/bankcards/make_bank_plist.py --package /tmp/package --out resources/bank.plist

The list is an array of {bankName, bankType, regex} in the package's order, which is the order of
matching: the first rule whose pattern matches the whole number wins.

Only the standard library is used.
"""

import argparse
import pathlib
import plistlib
import re
import sys

TYPES = {"DC", "CC", "SCC", "PC"}
BANK = re.compile(r'bankName:\s*"([^"]+)"')
PATTERN = re.compile(r'reg:\s*/(.+?)/g,\s*\n\s*cardType:\s*"([A-Z]+)"')


def rules(source):
    start = source.index("var bankcardList = [")
    end = source.index("function getBankNameByBankCode", start)
    block = source[start:end]
    banks = [(m.start(), m.group(1)) for m in BANK.finditer(block)]
    out = []
    for m in PATTERN.finditer(block):
        name = [n for at, n in banks if at < m.start()][-1]
        regex, card_type = m.group(1), m.group(2)
        if card_type not in TYPES:
            sys.exit(f"unknown card type {card_type} for {name}")
        re.compile(regex)  # the app reads it as a PCRE pattern; these use only the common subset
        out.append({"bankName": name, "bankType": card_type, "regex": regex})
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--package", required=True, type=pathlib.Path, help="the unpacked package folder")
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()
    table = rules((args.package / "index.js").read_text(encoding="utf-8"))
    if not table:
        sys.exit("no rules found")
    with open(args.out, "wb") as f:
        plistlib.dump(table, f, fmt=plistlib.FMT_XML, sort_keys=True)
    print(f"{len(table)} rules written to {args.out}")


if __name__ == "__main__":
    main()
