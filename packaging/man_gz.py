#!/usr/bin/env python3
"""Usage: man_gz.py PAGE OUT.gz

Finishes a manual page written by help2man: marks it as UTF-8 (so man shows its Russian texts
in any locale), drops the short list of commands that help2man takes from the usage text (the
page has a section for each command instead), and compresses it as Debian asks (gzip -9, no
name or time stamp inside).
"""

import gzip
import re
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r'^\.SS "?Subcommands:"?\n(?:(?!\.S[HS] ).*\n)*', "", text, flags=re.M)
    text = '.\\" -*- coding: UTF-8 -*-\n' + text
    with open(sys.argv[2], "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as f:
            f.write(text.encode("utf-8"))


if __name__ == "__main__":
    main()
