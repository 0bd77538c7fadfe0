#!/usr/bin/env python3
"""Writes the seed corpus of the all-models fuzz run: one file per answer of corpus/NAME/,
a byte naming the model (its index in decodedModels of decoded_models.h) followed by the
answer's text."""
import pathlib
import re
import sys

source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
table = pathlib.Path(__file__).with_name("decoded_models.h").read_text()
models = re.findall(r'^\s+\{ "(\w+)", &\w+', table, re.M)
target.mkdir(parents=True, exist_ok=True)
for folder in sorted(p for p in source.iterdir() if p.is_dir()):
    if folder.name not in models:
        sys.exit(f"{folder}: no model of that name in decoded_models.h")
    for answer in sorted(folder.iterdir()):
        data = bytes([models.index(folder.name)]) + answer.read_bytes()
        (target / f"{folder.name}-{answer.name}").write_bytes(data)
