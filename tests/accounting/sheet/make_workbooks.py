"""Writes the sheet tests' Excel 97-2003 workbooks with xlwt, and beside each
one a JSON file with what the sheet must read from it.

Usage: python3 make_workbooks.py OUTPUT_FOLDER
"""
import json
import os
import struct
import sys

import xlwt


class RawCell(object):
    """A cell record xlwt does not write itself (LABEL, or a FORMULA whose
    cached result is a string and so is followed by a STRING record)."""

    def __init__(self, biff):
        self.biff = biff

    def get_biff_data(self):
        return self.biff


def record(rid, body):
    return struct.pack('<HH', rid, len(body)) + body


def label_record(row, col, xf, text):
    data = text.encode('utf-16-le')
    return record(0x0204, struct.pack('<HHHHB', row, col, xf, len(text), 1) + data)


def formula_with_string(row, col, xf, tokens, cached):
    result = struct.pack('<BBBBBBH', 0, 0, 0, 0, 0, 0, 0xFFFF)
    body = struct.pack('<HHH', row, col, xf) + result + struct.pack('<HIH', 0, 0, len(tokens)) + tokens
    text = cached.encode('utf-16-le')
    return record(0x0006, body) + record(0x0207, struct.pack('<HB', len(cached), 1) + text)


def style(font='Tahoma', size=10, bold=False, italic=False, underline=False, strike=False, colour=None,
          align=None, borders=None):
    parts = ['font: name %s, height %d, bold %s, italic %s, underline %s, struck_out %s'
             % (font, size * 20, 'on' if bold else 'off', 'on' if italic else 'off',
                'single' if underline else 'none', 'on' if strike else 'off')]
    if colour is not None:
        parts[0] += ', colour_index %d' % colour
    if align:
        parts.append('align: horiz %s' % align)
    if borders:
        parts.append('borders: ' + ', '.join('%s %s' % item for item in borders.items()))
    return xlwt.easyxf('; '.join(parts))


def records_workbook(folder):
    wb = xlwt.Workbook(encoding='utf-8')
    wb.set_colour_RGB(20, 0x12, 0x34, 0x56)
    ws = wb.add_sheet(u'资产负债表')
    expected = {'cells': [], 'merges': [], 'columnWidths': {}, 'rowHeights': {}, 'palette': {'12': 0x123456}}

    def put(row, col, value, text, st=None, attrs=None):
        st = st or style()
        ws.write(row, col, value, st)
        cell = {'col': col, 'row': row, 'text': text}
        cell.update(attrs or {})
        expected['cells'].append(cell)

    title = style(font=u'宋体', size=16, bold=True, align='center')
    ws.write_merge(0, 0, 0, 3, u'资产负债表', title)
    expected['cells'].append({'col': 0, 'row': 0, 'text': u'资产负债表', 'font': u'宋体', 'size': 16, 'bold': True,
                              'align': 2})
    expected['merges'].append([0, 0, 3, 0])
    put(1, 0, u'斜体', u'斜体', style(italic=True, align='left'), {'italic': True, 'align': 1})
    put(1, 1, 'under', 'under', style(underline=True, align='right'), {'underline': True, 'align': 3})
    put(1, 2, 'strike', 'strike', style(strike=True, colour=10, size=12), {'strikeOut': True, 'colour': 2, 'size': 12})
    put(1, 3, 'custom', 'custom', style(colour=20), {'colour': 12})
    # Numbers: RK integers side by side (MULRK), a NUMBER, an RK hundredth.
    put(2, 1, 1000, '1000')
    put(2, 2, -25, '-25')
    put(2, 3, 7, '7')
    put(3, 1, 1234.5678, '1234.5678')
    put(3, 2, 12.34, '12.34')
    put(4, 1, True, 'TRUE')
    put(4, 2, False, 'FALSE')
    ws.row(4).set_cell_error(3, '#DIV/0!')
    expected['cells'].append({'col': 3, 'row': 4, 'text': '#DIV/0!', 'font': 'Arial'})
    # Borders: a box of blank cells (MULBLANK) B7:C8 with thin sides, a thick
    # right edge and a double bottom edge that become the neighbours' edges.
    box = style(borders={'left': 'thin', 'top': 'thin'})
    ws.write(6, 1, None, box)
    ws.write(6, 2, None, box)
    ws.write(7, 1, None, style(borders={'left': 'thin', 'top': 'thin', 'bottom': 'double'}))
    ws.write(7, 2, None, style(borders={'left': 'thin', 'top': 'thin', 'right': 'thick', 'bottom': 'double'}))
    for col, row, left, top in [(1, 6, 1, 1), (2, 6, 1, 1), (1, 7, 1, 1), (2, 7, 1, 1), (3, 7, 5, 0), (1, 8, 0, 6),
                                (2, 8, 0, 6)]:
        expected['cells'].append({'col': col, 'row': row, 'text': '', 'left': left, 'top': top})
    # Formulas: xlwt compiles them to tokens; the sheet turns them back into
    # text and computes them again.
    formulas = [
        ('SUM(B3:D3)', 982.0),
        ('AVERAGE(B3,C3,D3)', 982.0 / 3),
        ('MAX(B3:D3)+MIN($B$3:D$3)', 975.0),
        ('ROUND(B4,2)', 1234.57),
        ('MOD(-7,3)', 2.0),
        ('TRUNC(C4)', 12.0),
        ('(1+2)*3^2-4/2', 25.0),
        ('B3&"元"', None),
        ('B3>=C3', None),
        ('-B3%', -10.0),
    ]
    for i, (text, value) in enumerate(formulas):
        ws.write(10 + i, 1, xlwt.Formula(text), style())
        cell = {'col': 1, 'row': 10 + i, 'text': '=' + text}
        if value is not None:
            cell['number'] = value
        expected['cells'].append(cell)
    expected['cells'][-3]['display'] = u'1000元'
    expected['cells'][-2]['display'] = 'TRUE'
    # A LABEL record and a formula with a cached text the sheet cannot compute
    # (ptgName), which keeps its cached value.
    ws.row(21).insert_cell(0, RawCell(label_record(21, 0, 15, u'标签')))
    expected['cells'].append({'col': 0, 'row': 21, 'text': u'标签', 'font': 'Arial'})
    ws.row(22).insert_cell(0, RawCell(formula_with_string(22, 0, 15, b'\x23\x01\x00\x00\x00', u'缓存')))
    expected['cells'].append({'col': 0, 'row': 22, 'text': u'缓存', 'font': 'Arial'})
    ws.row(23).insert_cell(0, RawCell(formula_with_string(23, 0, 15, b'\x17\x02\x00ab', u'ab')))
    expected['cells'].append({'col': 0, 'row': 23, 'text': '="ab"', 'display': 'ab', 'font': 'Arial'})
    # Enough long shared strings to run the table over several CONTINUE records.
    for i in range(400):
        text = u'第%d行项目名称很长很长很长很长很长很长' % i + 'x' * (i % 7)
        ws.write(30 + i, 4, text, style())
        expected['cells'].append({'col': 4, 'row': 30 + i, 'text': text})
    ws.col(0).width = 256 * 20
    expected['columnWidths']['0'] = round(256 * 20 * 7 / 256.0)
    ws.row(1).height_mismatch = True
    ws.row(1).height = 600
    expected['rowHeights']['1'] = 40
    wb.save(os.path.join(folder, 'records.xls'))
    with open(os.path.join(folder, 'records.json'), 'w') as out:
        json.dump(expected, out, ensure_ascii=False)


def chain_workbook(folder, count):
    """A1 = 1 and each cell below adds one to the one above: a chain of formulas."""
    wb = xlwt.Workbook()
    ws = wb.add_sheet('Chain')
    ws.write(0, 0, 1)
    for row in range(1, count):
        ws.write(row, 0, xlwt.Formula('A%d+1' % row))
    wb.save(os.path.join(folder, 'chain%d.xls' % count))


def unread_cell_workbook(folder):
    """A cell in a record of an older file version (INTEGER, 0x0002) beside
    one the sheet reads: the reader must say which cell it could not read."""
    wb = xlwt.Workbook()
    ws = wb.add_sheet('Sheet1')
    ws.write(0, 0, 'kept')
    ws.row(1).insert_cell(1, RawCell(record(0x0002, struct.pack('<HHBBBH', 1, 1, 0, 0, 0, 7))))
    wb.save(os.path.join(folder, 'unreadcell.xls'))


def main():
    folder = sys.argv[1]
    if not os.path.isdir(folder):
        os.makedirs(folder)
    records_workbook(folder)
    unread_cell_workbook(folder)
    chain_workbook(folder, 20000)


if __name__ == '__main__':
    main()
