"""The statement template of the report question report01 (资产负债表.srp),
written as an Excel 97-2003 workbook with xlwt; the build wraps it into the
statement file with its answer area.

Usage: python3 balance_sheet.py OUTPUT.xls
"""
import sys

import xlwt


def style(font=u'宋体', size=10, bold=False, align=None, borders=None):
    text = u'font: name %s, height %d, bold %s' % (font, size * 20, 'on' if bold else 'off')
    if align:
        text += u'; align: horiz %s, vert center' % align
    if borders:
        text += u'; borders: left thin, top thin, right thin, bottom thin'
    return xlwt.easyxf(text)


def main():
    wb = xlwt.Workbook(encoding='utf-8')
    ws = wb.add_sheet(u'资产负债表')
    ws.write_merge(0, 0, 0, 2, u'资产负债表（简表）', style(size=16, bold=True, align='center'))
    ws.write(1, 0, u'项目', style(bold=True, align='center', borders=True))
    ws.write(1, 1, u'期末余额', style(bold=True, align='center', borders=True))
    ws.write(1, 2, u'备注', style(bold=True, align='center', borders=True))
    labels = [u'货币资金', u'应收账款', u'资产合计']
    answer = style(font='Tahoma', size=10, borders=True)
    for i, label in enumerate(labels):
        ws.write(2 + i, 0, label, style(borders=True))
        ws.write(2 + i, 1, None, answer)
        ws.write(2 + i, 2, None, answer)
    ws.write_merge(6, 6, 0, 4, u"编制单位：北京恒远商贸有限公司  2025年1月31日  单位：元", style(size=9))
    ws.col(0).width = 256 * 14
    ws.col(1).width = 256 * 16
    ws.col(2).width = 256 * 12
    ws.row(0).height_mismatch = True
    ws.row(0).height = 480
    wb.save(sys.argv[1])


if __name__ == '__main__':
    main()
