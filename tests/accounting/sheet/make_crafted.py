"""Writes crafted Excel 97-2003 workbooks that press on the workbook reader's
bounds and on the statement form's painter: a whole-sheet MULBLANK, 320,000
merged areas, and the same kinds cut to just inside the bounds.

Usage: python3 make_crafted.py OUTPUT_FOLDER [--raw] [NAME ...]
With --raw each workbook is also written as its bare Workbook stream
(<name>.biff), as the reader's fuzz target takes it. Names choose some of
the workbooks; without them all are written.
"""
import os
import struct
import sys

import xlwt.CompoundDoc

# Keep in step with biffbounds in accounting/sheet/biffreader.h.
MAX_CELLS = 65536
MAX_MERGED_AREAS = 4096


def record(rid, body=b''):
    return struct.pack('<HH', rid, len(body)) + body


def bof(kind):
    return record(0x0809, struct.pack('<HHHHII', 0x0600, kind, 0, 0, 0, 0))


def workbook_stream(sheet_records):
    """One worksheet after a globals part that names it (BOUNDSHEET)."""
    name = b'Sheet1'
    def globals_part(offset):
        boundsheet = struct.pack('<IBBBB', offset, 0, 0, len(name), 0) + name
        return bof(0x0005) + record(0x0085, boundsheet) + record(0x000A)
    offset = len(globals_part(0))
    return globals_part(offset) + bof(0x0010) + b''.join(sheet_records) + record(0x000A)


def workbook_with_other_sheets(others, rows_each):
    """A shown sheet whose one formula reads A1 of each of the other sheets,
    and the other sheets, each with blank cells over rows_each rows of 256
    columns: the cells of the sheets a statement reads."""
    names = [b'Shown'] + [b'Other%d' % i for i in range(1, others + 1)]
    tokens = b''
    for i in range(others):
        tokens += struct.pack('<BHHH', 0x3A, i, 0, 0)  # OtherN!A1
        if i:
            tokens += b'\x03'  # +
    formula = struct.pack('<HHH', 0, 0, 15) + b'\x00' * 8 + struct.pack('<HIH', 0, 0, len(tokens)) + tokens
    sheets = [bof(0x0010) + record(0x0006, formula) + record(0x000A)]
    for _ in range(others):
        sheets.append(bof(0x0010) + b''.join(mulblank_rows(rows_each, 256)) + record(0x000A))
    supbook = record(0x01AE, struct.pack('<HH', len(names), 0x0401))
    extern = record(0x0017, struct.pack('<H', others)
                    + b''.join(struct.pack('<HHH', 0, i, i) for i in range(1, others + 1)))

    def globals_part(offsets):
        bounds = b''.join(record(0x0085, struct.pack('<IBBBB', offset, 0, 0, len(name), 0) + name)
                          for offset, name in zip(offsets, names))
        return bof(0x0005) + supbook + extern + bounds + record(0x000A)
    size = len(globals_part([0] * len(names)))
    offsets = []
    for sheet in sheets:
        offsets.append(size)
        size += len(sheet)
    return globals_part(offsets) + b''.join(sheets)


def mulblank_rows(rows, columns):
    """Blank cells over the given rows, one MULBLANK record a row."""
    for row in range(rows):
        body = struct.pack('<HH', row, 0) + struct.pack('<H', 15) * columns + struct.pack('<H', columns - 1)
        yield record(0x00BE, body)


def merges(count, columns=256):
    """count two-cell areas side by side, 1,024 to a MERGEDCELLS record."""
    areas = []
    for i in range(count):
        row, col = divmod(i, columns // 2)
        areas.append(struct.pack('<HHHH', row, row, 2 * col, 2 * col + 1))
    for start in range(0, count, 1024):
        chunk = areas[start:start + 1024]
        yield record(0x00E5, struct.pack('<H', len(chunk)) + b''.join(chunk))


def numbers(rows, columns):
    """A number in every cell of the rows and columns: a filled answer area."""
    for row in range(rows):
        for col in range(columns):
            yield record(0x0203, struct.pack('<HHHd', row, col, 15, row * columns + col))


WORKBOOKS = {
    # 65,536 rows x 256 columns of blank cells: about 34 MB.
    'whole_sheet_mulblank': lambda: mulblank_rows(65536, 256),
    'cells_at_bound': lambda: mulblank_rows(MAX_CELLS // 256, 256),
    'merges_320000': lambda: merges(320000),
    'merges_at_bound': lambda: merges(MAX_MERGED_AREAS),
    # 12,000 filled cells: 12 columns of 1,000 rows.
    'numbers_12000': lambda: numbers(1000, 12),
}

# Whole streams of several sheets: the other sheets a formula reads share
# one bound of cells, at it and past it.
STREAMS = {
    'other_sheets_at_bound': lambda: workbook_with_other_sheets(2, MAX_CELLS // 512),
    'other_sheets_past_bound': lambda: workbook_with_other_sheets(2, MAX_CELLS // 256),
}


def main():
    folder = sys.argv[1]
    raw = '--raw' in sys.argv[2:]
    names = [arg for arg in sys.argv[2:] if arg != '--raw'] or sorted(WORKBOOKS) + sorted(STREAMS)
    if not os.path.isdir(folder):
        os.makedirs(folder)
    for name in names:
        stream = STREAMS[name]() if name in STREAMS else workbook_stream(list(WORKBOOKS[name]()))
        xlwt.CompoundDoc.XlsDoc().save(os.path.join(folder, name + '.xls'), stream)
        if raw:
            with open(os.path.join(folder, name + '.biff'), 'wb') as out:
                out.write(stream)


if __name__ == '__main__':
    main()
