# Flattens a JSON report as the CSV output is said to: key paths joined by "_", a list of values
# one column joined by ";", a list of objects one row each. Prints the rows, header first.
import json
import sys


def flatten(value, path, columns, cells, rows):
    if isinstance(value, dict):
        for key, member in value.items():
            flatten(member, path + "_" + key if path else key, columns, cells, rows)
    elif isinstance(value, list) and value and isinstance(value[0], dict):
        rows.append((path, value))
    else:
        text = ";".join(map(str, value)) if isinstance(value, list) else str(value)
        columns.append(path)
        cells.append(text)


columns, cells, rows = [], [], []
flatten(json.loads(sys.stdin.read(), parse_float=str, parse_int=str), "", columns, cells, rows)
if not rows:
    print(",".join(columns))
    print(",".join(cells))
for path, items in rows:
    for k, item in enumerate(items):
        more_columns, more_cells = [], []
        flatten(item, path, more_columns, more_cells, [])
        if k == 0:
            print(",".join(columns + more_columns))
        print(",".join(cells + more_cells))
