#!/usr/bin/env python3
"""Checks that the translation files hold every text marked in the sources.

Runs lupdate over the sources into a fresh catalogue and reports each marked
text (context and English) that a translations/corvanta_*.ts lacks: such a
text would stay English in every language until `cmake --build <build>
--target corvanta_lupdate` brings the files up to date.

Usage: check_catalogue.py <lupdate> <source folder> <translations folder>
"""
import pathlib
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET


def texts(ts_path):
    root = ET.parse(ts_path).getroot()
    return {(context.findtext("name"), message.findtext("source"))
            for context in root.iter("context") for message in context.iter("message")}


def main():
    lupdate, sources, translations = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        fresh = pathlib.Path(folder) / "corvanta_xx.ts"
        started = time.monotonic()
        subprocess.run([lupdate, "-silent", "-locations", "none", "-recursive", sources, "-ts", str(fresh)],
                       check=True)
        print(f"lupdate took {time.monotonic() - started:.2f} s")
        extracted = texts(fresh)
    if not extracted:
        print("lupdate found no marked text at all")
        return 1
    faults = 0
    catalogues = sorted(pathlib.Path(translations).glob("corvanta_*.ts"))
    if not catalogues:
        print(f"no corvanta_*.ts in {translations}")
        return 1
    for catalogue in catalogues:
        for context, source in sorted(extracted - texts(catalogue)):
            print(f"{catalogue}: missing {context}: \"{source}\"")
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
