#!/usr/bin/env python3
"""Each list and report of the lists and reports benchmark as a program just started meets
it: every benchmark in a process of its own, three times, and the median of its first run
(first_ms); the later runs of each process are left out (VELMORA_PREMIER_SEUL). Beside it,
the SQL the program ran in its first process, replayed three times in processes of their
own on connections with the engine's defaults (BM_SqlRejoue), and the ratio of the medians.
Usage: bench/premiers.py BUILD/velmora_bench [REGEX] (with VELMORA_ECHELLE and
VELMORA_MAGASIN as for the benchmark itself; the shop is made by the first process). The
windows of the menus (ecranMenu/..., ecranContratDeLaListe, ecranCaisseDuCredit) give the
time from the click to the first paint, and the class of the window painted.
bench/premiers.py BUILD/velmora_bench --journee [REGEX]: each report of REGEX (the reports by
default) in a fresh process (median of three) beside the same report in a program open all
day: one process runs every report once, then each again (journee/...), three times over;
the medians of its first round and of its second are shown."""
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

arguments = [a for a in sys.argv[1:] if a != "--journee"]
journee = "--journee" in sys.argv[1:]
binaire = arguments[0]
RAPPORTS = r"^(BM_Statistique|BM_Resultat|BM_Graphique|BM_Rappel|BM_Mailing|BM_Export|BM_Articles|BM_Recherche)"
filtre = re.compile(arguments[1] if len(arguments) > 1 else RAPPORTS if journee else
                    r"^(BM_Liste|BM_Statistique|BM_Resultat|BM_Graphique|BM_Rappel|BM_Mailing|BM_Export|BM_Articles|BM_Recherche|ecranListe|ecranMenu|ecranContrat|ecranCaisse)")
env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"), VELMORA_PREMIER_SEUL="1")
noms = subprocess.run([binaire, "--benchmark_list_tests"], capture_output=True, text=True, env=env).stdout.split()


def lance(nom, plus):
    p = subprocess.run([binaire, "--benchmark_filter=^" + re.escape(nom) + "$", "--benchmark_format=json"],
                       capture_output=True, text=True, env=dict(env, **plus))
    try:
        return json.loads(p.stdout)["benchmarks"][0]
    except (ValueError, KeyError, IndexError):
        return {}




def sans_iterations(nom):
    return re.sub(r"/iterations:.*$", "", nom)


if journee:
    # The reports of the filter in one process each, then all of them in one process twice.
    rapports = [n for n in noms if filtre.search(n) and not n.startswith("journee/")]
    tours = []
    for _ in range(3):
        p = subprocess.run([binaire, "--benchmark_filter=" + RAPPORTS + "|^journee/", "--benchmark_format=json"],
                           capture_output=True, text=True, env=env)
        try:
            tours.append({sans_iterations(b["name"]): b.get("first_ms", float("nan")) for b in json.loads(p.stdout)["benchmarks"]})
        except (ValueError, KeyError):
            tours.append({})
    print("load average at the start: %.1f %.1f %.1f" % os.getloadavg())
    print(f"{'report':50} {'fresh (3 processes)':>27} {'median':>8} {'all day: 1st round':>19} {'2nd round (3 processes)':>27} {'median':>8}")
    for nom in rapports:
        court = sans_iterations(nom)
        frais = [lance(nom, {}).get("first_ms", float("nan")) for _ in range(3)]
        premier = statistics.median(t.get(court, float("nan")) for t in tours)
        second = [t.get("journee/" + court, float("nan")) for t in tours]
        print(f"{court:50} {' '.join(f'{x:8.1f}' for x in frais):>27} {statistics.median(frais):8.1f} {premier:19.1f} "
              f"{' '.join(f'{x:8.1f}' for x in second):>27} {statistics.median(second):8.1f}", flush=True)
    sys.exit(0)

rejoue = next(n for n in noms if n.startswith("BM_SqlRejoue"))
note = tempfile.NamedTemporaryFile(prefix="velmora-sql-", suffix=".json", delete=False).name
print("load average at the start: %.1f %.1f %.1f" % os.getloadavg())
print(f"{'benchmark':58} {'program first_ms (3 fresh)':>27} {'median':>8} {'its SQL':>8} {'ratio':>6} {'peak MB':>8} {'load':>5}")
for nom in noms:
    if not filtre.search(nom):
        continue
    premiers, pointe, fenetre = [], float("nan"), ""
    for i in range(3):
        r = lance(nom, {"VELMORA_SQL_NOTE": note} if i == 0 else {})
        premiers.append(r.get("first_ms", float("nan")))
        pointe = r.get("peak_rss_mb", pointe)
        if "window" in r:
            fenetre = (r.get("label", "") if r["window"] else "(no window)") + " cpu %.0f ms" % r.get("first_cpu_ms", float("nan"))
    sql = [lance(rejoue, {"VELMORA_SQL_REJOUE": note}).get("first_ms", float("nan")) for _ in range(3)]
    programme, brut = statistics.median(premiers), statistics.median(sql)
    print(f"{nom:58} {' '.join(f'{x:8.1f}' for x in premiers):>27} {programme:8.1f} {brut:8.1f} "
          f"{programme / brut if brut > 0 else float('nan'):6.2f} {pointe:8.0f} {os.getloadavg()[0]:5.1f}  {fenetre}", flush=True)
os.unlink(note)
