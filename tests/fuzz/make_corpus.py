#!/usr/bin/env python3
"""Writes one seed file per sample answer of the model fixtures: a byte naming the model
(its index in MODELS of model_decoding_fuzz.cpp) followed by the answer's JSON text."""
import json
import pathlib
import re
import sys

source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
fuzz_source = pathlib.Path(__file__).with_name("model_decoding_fuzz.cpp").read_text()
models = re.findall(r'^\s+MODEL\(([\w<>]+)\),', fuzz_source, re.M)
target.mkdir(parents=True, exist_ok=True)
for fixture in sorted(source.glob("*.json")):
    for name, answer in json.loads(fixture.read_text()).items():
        model = "PatientDrugSearchResult" if fixture.stem == "drug_search_result" else name
        if model in models:
            data = bytes([models.index(model)]) + json.dumps(answer).encode()
            (target / f"{fixture.stem}-{name}").write_bytes(data)
