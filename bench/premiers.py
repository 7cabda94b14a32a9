#!/usr/bin/env python3
"""Each list and report of the lists and reports benchmark as a program just started meets
it: every benchmark in a process of its own, three times, and the median of its first run
(first_ms); the later runs of each process are left out (VELMORA_PREMIER_SEUL). Usage: bench/premiers.py BUILD/velmora_bench [REGEX] (with VELMORA_ECHELLE and
VELMORA_MAGASIN as for the benchmark itself; the shop is made by the first process)."""
import json
import os
import re
import statistics
import subprocess
import sys

binaire = sys.argv[1]
filtre = re.compile(sys.argv[2] if len(sys.argv) > 2 else r"^(BM_Liste|BM_Statistique|BM_Resultat|BM_Graphique|BM_Rappel|BM_Mailing|BM_Export|ecranListe)")
env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"), VELMORA_PREMIER_SEUL="1")
noms = subprocess.run([binaire, "--benchmark_list_tests"], capture_output=True, text=True, env=env).stdout.split()
print("load average at the start: %.1f %.1f %.1f" % os.getloadavg())
print(f"{'benchmark':58} {'first_ms (3 fresh processes)':>30} {'median':>8} {'load':>5}")
for nom in noms:
    if not filtre.search(nom):
        continue
    premiers = []
    for _ in range(3):
        p = subprocess.run([binaire, "--benchmark_filter=^" + re.escape(nom) + "$", "--benchmark_format=json"],
                           capture_output=True, text=True, env=env)
        try:
            premiers.append(json.loads(p.stdout)["benchmarks"][0]["first_ms"])
        except (ValueError, KeyError, IndexError):
            premiers.append(float("nan"))
    print(f"{nom:58} {' '.join(f'{x:8.1f}' for x in premiers):>30} {statistics.median(premiers):8.1f} {os.getloadavg()[0]:5.1f}", flush=True)
