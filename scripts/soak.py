"""Kills an autoplaying game at random moments and checks what each restart would read."""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HINT_PRICE = 25  # the game page's hintPrice: a tutorial may charge a hint before a level ends
START_COINS = 200


def read_store(path):
    """SQLite's integrity check and the progress keys, as the next start reads them."""
    db = sqlite3.connect(path)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(db.execute("SELECT key, value FROM prefs WHERE key IN "
                               "('SeasonIndex', 'LevelIndex', 'Currency_Coin')").fetchall())
    finally:
        db.close()
    return check, rows.get("SeasonIndex", 0), rows.get("LevelIndex", 0), rows.get("Currency_Coin", START_COINS)


def reward_between(seasons, start, end):
    """What finishing every level from position start up to position end pays, and how many."""
    paid, steps, (season, level) = 0, 0, start
    while (season, level) < end:
        steps += 1
        paid += seasons[season]["Levels"][level]["rewardCoin"]
        if level + 1 < len(seasons[season]["Levels"]):
            level += 1
        else:
            paid += seasons[season]["rewardCoin"]
            season, level = season + 1, 0
    return paid, steps


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--max-seconds", type=float, default=1.5)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--empty-every", type=int, default=10,
                        help="after every Nth kill the store file is emptied, as some file systems leave it")
    args = parser.parse_args()
    seasons = json.load(open(args.content, encoding="utf-8"))["Seasons"]
    last = (len(seasons) - 1, len(seasons[-1]["Levels"]) - 1)
    rng = random.Random(args.seed)
    data = tempfile.mkdtemp(prefix="tavro-soak-")
    store = os.path.join(data, "prefs.db")
    print(f"soak: seed {args.seed}, {args.kills} kills, data in {data}")

    before = (0, 0, START_COINS)
    failures, hints, recoveries, finished_runs, whole_games, second_starts = [], 0, 0, 0, 0, 0
    emptied = False  # the store was emptied after the last kill: the next start must recover it
    started = time.monotonic()
    for kill in range(1, args.kills + 1):
        game = subprocess.Popen([args.game, "--headless", "--autoplay", "100000", "--data-dir", data,
                                 "--seed", str(kill)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(rng.uniform(0.02, args.max_seconds))
        if game.poll() is None:
            # A second game on the same folder meanwhile must leave it alone and say why.
            second = subprocess.run([args.game, "--headless", "--frames", "1", "--data-dir", data],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            running = game.poll() is None
            if running and (second.returncode == 0 or "باز است" not in second.stderr.decode("utf-8", "replace")):
                failures.append(f"kill {kill}: a second game on the same folder started ({second.returncode})")
            second_starts += running
            game.send_signal(signal.SIGKILL)
        else:
            finished_runs += 1
        _, errors = game.communicate()
        errors = errors.decode("utf-8", "replace")
        if game.returncode not in (0, -signal.SIGKILL):
            # The game stopped by itself and cannot go on from there: reported, and a new player starts.
            stop = [line for line in errors.splitlines() if "autoplay stopped" in line] or errors.splitlines()[-1:]
            failures.append(f"kill {kill}: the game ended by itself ({game.returncode}): {' '.join(stop)[:300]}")
            print(f"soak: {failures[-1]}", file=sys.stderr)
            shutil.rmtree(data)
            os.mkdir(data)
            before = (0, 0, START_COINS)
            continue
        recovered = "recovered from their last good copy" in errors
        if emptied and not recovered and "is damaged" not in errors and os.path.getsize(store) == 0:
            continue  # killed before it opened the store: the next start recovers it
        elif emptied:
            if not recovered:
                failures.append(f"kill {kill}: the emptied store was not recovered: {errors.strip()[:300]}")
            emptied = False
        elif recovered or "is damaged" in errors:
            recoveries += 1
            failures.append(f"kill {kill}: the start found a damaged store: {errors.strip()[:300]}")
        if not os.path.exists(store):
            continue  # killed before its first write
        check, season, level, coins = read_store(store)
        problem = None
        if check != "ok":
            problem = f"integrity check: {check}"
        elif (season, level) < before[:2]:
            problem = f"progress went back from {before[:2]} to {(season, level)}"
        else:
            delta = coins - before[2]
            paid, levels = reward_between(seasons, before[:2], (season, level))
            charged = paid - delta
            if charged < 0 or charged % HINT_PRICE or charged // HINT_PRICE > levels + 1:
                problem = (f"coins went from {before[2]} to {coins} between {before[:2]} and {(season, level)},"
                           f" which pays {paid}")
            else:
                hints += charged // HINT_PRICE
        if problem:
            failures.append(f"kill {kill}: {problem}")
            print(f"soak: kill {kill}: {problem}", file=sys.stderr)
        before = (season, level, coins)
        if args.empty_every and kill % args.empty_every == 0 and os.path.exists(store + ".bak") and not emptied:
            # What the next start must recover: the last good copy, taken at the last level's end.
            _, *before = read_store(store + ".bak")
            before = tuple(before)
            open(store, "w").close()
            emptied = True
        if kill % 50 == 0:
            print(f"soak: {kill} kills, at season {season} level {level}, {coins} coins")
        if (season, level) == last:
            # A whole game played through the kills: a new player starts over in a new folder.
            whole_games += 1
            print(f"soak: kill {kill}: the last level is reached; a new player starts")
            shutil.rmtree(data)
            os.mkdir(data)
            before = (0, 0, START_COINS)
    elapsed = time.monotonic() - started
    print(f"soak: {args.kills} kills in {elapsed:.0f} s ({finished_runs} runs ended before their kill), "
          f"{whole_games} whole games played, the last one up to season {before[0]} level {before[1]}, "
          f"{hints} hint charges seen, {recoveries} damaged starts, {second_starts} second games kept out, "
          f"{len(failures)} failures")
    for failure in failures:
        print("  " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
