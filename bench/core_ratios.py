#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
"""Reads Google Benchmark JSON (with repetitions) and prints each median against the memcpy."""
import json
import sys

data = json.load(open(sys.argv[1]))
medians = {}
for b in data["benchmarks"]:
    if b.get("aggregate_name") == "median":
        medians[b["run_name"]] = b["real_time"] if b["time_unit"] == "ns" else None
base = medians.get("BM_memcpy512")
print(f"{'operation':<28} {'median ns':>10} {'x memcpy':>9}")
labels = {"BM_memcpy512": "memcpy 512 bytes (reference)", "BM_pack": "pack (FillSDdata)",
          "BM_unpack": "unpack (Filldata)", "BM_validate": "validate (validateHeader)"}
for name in ["BM_memcpy512", "BM_pack", "BM_unpack", "BM_validate"]:
    if name in medians:
        print(f"{labels[name]:<28} {medians[name]:>10.2f} {medians[name] / base:>9.2f}")
