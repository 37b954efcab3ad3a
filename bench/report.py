#!/usr/bin/env python3
"""Prints the table of a bench/run.sh results file, and how each operation grows with the number
of mods when the file holds several sizes.

    report.py RESULTS.tsv

A row of the file: size, operation, side (vorlix, sequential, parallel), wall seconds (or
"failed" or "n/a"), CPU seconds, max RSS in kB, transfers ("downloads failed sizes" or "-").
"""

import statistics
import sys

SIDES = ["vorlix", "sequential", "parallel"]


def median(values):
    numbers = [float(value) for value in values
               if value not in ("failed", "n/a", "-") and not value.startswith(">")]
    if not numbers:
        return values[0] if values else None
    return statistics.median(numbers)


def read_rows(path):
    table = {}
    with open(path, encoding="utf-8") as results:
        for line in results:
            size, operation, side, wall, cpu, rss, transfers = line.rstrip("\n").split("\t")
            entry = table.setdefault(size, {}).setdefault(operation, {})
            for key, value in (("wall", wall), ("cpu", cpu), ("rss", rss),
                               ("transfers", transfers)):
                entry.setdefault(side, {}).setdefault(key, []).append(value)
    return table


def shown(value, unit="s"):
    if value is None:
        return "-"
    if isinstance(value, str):
        return value + unit if value.startswith(">") else value
    return f"{value:.2f}{unit}" if value < 100 else f"{value:.0f}{unit}"


def ratio(vorlix, tool):
    if isinstance(vorlix, float) and isinstance(tool, float) and tool > 0:
        return f"{vorlix / tool:.2f}x"
    return "-"


def transfers_of(values):
    if not values or values[0] == "-":
        return ""
    columns = list(zip(*(value.split() for value in values)))
    downloads, failed, sizes = (int(statistics.median(int(v) for v in column))
                                for column in columns)
    return f"{downloads} downloads, {failed} failed, {sizes} size queries"


def row_cells(operation, sides):
    vorlix = sides.get("vorlix", {})
    if operation.startswith("peak memory"):
        rss = median(vorlix.get("rss", []))
        return [operation, f"{float(rss) / 1024:.0f} MB" if rss else "-", "-", "-", "-", "-",
                "-", ""]
    unit = "ms" if "(ms)" in operation else "s"
    walls = {side: median(sides.get(side, {}).get("wall", [])) for side in SIDES}
    cpu = median(vorlix.get("cpu", [])) if "wall" in vorlix else None
    return [operation, shown(walls["vorlix"], unit), shown(walls["sequential"], unit),
            shown(walls["parallel"], unit), ratio(walls["vorlix"], walls["sequential"]),
            ratio(walls["vorlix"], walls["parallel"]),
            shown(cpu) if unit == "s" and isinstance(cpu, float) else "-",
            transfers_of(vorlix.get("transfers", []))]


def print_table(rows):
    header = ["operation", "Vorlix", "sequential", "parallel", "V/seq", "V/par", "Vorlix CPU",
              "Vorlix transfers (server log)"]
    widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
    for row in [header, ["-" * width for width in widths]] + rows:
        print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())


def print_scaling(table):
    sizes = sorted((size for size in table if size.isdigit()), key=int)
    if len(sizes) < 2:
        return
    print("\nScaling (median wall time; growth against the growth in mods):")
    growth = {}
    for size in sizes:
        for operation, sides in table[size].items():
            for side in SIDES:
                value = median(sides.get(side, {}).get("wall", []))
                if isinstance(value, float):
                    key = (operation.replace(size, "N"), side)
                    growth.setdefault(key, []).append((int(size), value))
    for (operation, side), points in growth.items():
        steps = [f"{points[0][0]}: {points[0][1]:.2f}s"]
        for (size_a, value_a), (size_b, value_b) in zip(points, points[1:]):
            factor = value_b / value_a if value_a > 0 else float("inf")
            steps.append(f"{size_b}: {value_b:.2f}s (x{factor:.1f} for x{size_b / size_a:.0f})")
        print(f"  {operation} [{side}]: " + ", ".join(steps))


def main():
    table = read_rows(sys.argv[1])
    for size, operations in table.items():
        title = "Independent of the mod count" if size == "shared" else f"{size} mods"
        print(f"\n{title}:")
        print_table([row_cells(operation, sides) for operation, sides in operations.items()])
    print_scaling(table)


if __name__ == "__main__":
    main()
