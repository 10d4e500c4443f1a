"""The source of the display workbooks: number formats with conditions,
colours and capital figures, text that spills, wraps, is aligned top to
bottom or turned, and edges where two cells meet. xlwt writes xlwt-display.xls;
regenerate has LibreOffice and Gnumeric read it and write it again.

Usage: python3 display.py OUTPUT.xls
"""
import sys

import xlwt

wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet(u'报表')
for col in range(6):
    ws.col(col).width = 12 * 256  # about 89 pixels
ws.col(1).width = 20 * 256  # room for the capital figures in B7


def xf(spec='', fmt='General'):
    return xlwt.easyxf('font: name SimSun, height 200; ' + spec, num_format_str=fmt)


# A1:D1 a merged title with a thick outline.
ws.write_merge(0, 0, 0, 3, u'利润表', xf('font: bold on; align: horiz center; '
                                       'borders: left thick, right thick, top thick, bottom thick'))
# A3 a footer that spills over the empty cells to its right.
ws.write(2, 0, u'单位负责人：王建国  会计主管：李芳  报出日期：2025年2月10日', xf())
# A4 a text cut short by a number in B4; E4 a right-aligned text that spills left.
ws.write(3, 0, u'营业收入合计（含其他业务收入）', xf())
ws.write(3, 1, 1200, xf())
ws.write(3, 4, u'单位：元（人民币）', xf('align: horiz right'))
# Row 6: sections chosen by conditions, with colours.
conditional = '[Red][<0]-#,##0.00;[Blue]#,##0.00'
ws.write(5, 0, -10, xf(fmt=conditional))
ws.write(5, 1, 10, xf(fmt=conditional))
tenthousands = '[>=10000]#,##0.0,"万";0.00'
ws.write(5, 2, 5000, xf(fmt=tenthousands))
ws.write(5, 3, 25000, xf(fmt=tenthousands))
# Row 7: General shows the digits that fit; capital figures.
ws.write(6, 0, 1234.56789, xf())
ws.write(6, 1, 12345, xf(fmt='[DBNum2][$-804]General'))
ws.write(6, 2, 1234.5, xf(fmt='#,##0.00;[Red](#,##0.00)'))
ws.write(6, 3, -1234.5, xf(fmt='#,##0.00;[Red](#,##0.00)'))
# A9 a long note wrapped in its cell; A11:C12 a merged wrapped area.
ws.write(8, 0, u'注：本表中的金额均以人民币元为单位，期末余额根据总账及明细账的记录填列，'
               u'请核对无误后签字。', xf('align: wrap on, vert top'))
ws.row(8).height_mismatch = True
ws.row(8).height = 20 * 100
ws.write_merge(10, 11, 0, 2, u'编制说明：资产负债表反映企业在某一特定日期的财务状况，'
                             u'按照资产、负债和所有者权益分类列示。',
               xf('align: wrap on, vert center'))
ws.row(10).height_mismatch = True
ws.row(10).height = 20 * 20
ws.row(11).height_mismatch = True
ws.row(11).height = 20 * 20
# Row 14 (tall): top, centre and bottom; D14 turned a quarter left, E14 stacked.
ws.row(13).height_mismatch = True
ws.row(13).height = 20 * 60
ws.write(13, 0, u'顶端', xf('align: vert top'))
ws.write(13, 1, u'居中', xf('align: vert center'))
ws.write(13, 2, u'底端', xf('align: vert bottom'))
ws.write(13, 3, u'旋转', xf('align: rota 90'))
stacked = xf()
stacked.alignment.rota = 255  # letters one under another
ws.write(13, 4, u'竖排', stacked)
# B16 a thick bottom edge over B17 with a thin top edge.
ws.write(15, 1, u'合计', xf('borders: bottom thick'))
ws.write(16, 1, u'净额', xf('borders: top thin'))
# A19 a wrapped note in a row of no height of its own: it grows to show it.
ws.write(18, 0, u'备注：本期发生的非经常性损益已在附注中单独披露，其他项目按照企业会计准则的规定列报。',
         xf('align: wrap on'))
wb.save(sys.argv[1])
