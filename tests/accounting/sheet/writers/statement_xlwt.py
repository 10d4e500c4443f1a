"""Writes xlwt-statement.xls: the statement of statement.fods as xlwt writes
it (formulas with no result kept in the file).

Usage: python3 statement_xlwt.py OUTPUT.xls
"""
import sys

import xlwt

wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet(u'报表')
data = wb.add_sheet(u'数据')
for col, text in enumerate([u'项目', u'上期', u'本期', u'差额', u'说明', u'参考答案（隐藏）']):
    ws.write(0, col, text)
ws.write(1, 0, u'营业收入')
ws.write(1, 1, 220000)
ws.write(1, 2, 303300)
ws.write(1, 3, xlwt.Formula('ABS(C2-B2)'))
ws.write(1, 4, xlwt.Formula(u'"较上期增加"&TEXT(C2-B2,"0")'))
ws.write(1, 5, 83300)
ws.write(2, 0, u'货币资金')
ws.write(2, 1, xlwt.Formula(u"'数据'!B1"))
ws.write(2, 2, xlwt.Formula(u"'数据'!B2"))
ws.write(2, 3, xlwt.Formula(u"SUM('数据'!B1:B2)+B2"))
ws.write(3, 0, u'校验')
ws.write(3, 1, xlwt.Formula(u'IF(ABS(C2-B2-83300)<0.005,"平衡","不平衡")'))
ws.write(3, 2, xlwt.Formula('C2>B2'))
ws.write(3, 3, xlwt.Formula('B2/(C2-303300)'))
ws.write(4, 0, u'查找')
ws.write(4, 1, xlwt.Formula('VLOOKUP(A2,A2:C2,3,0)'))
ws.write(4, 3, xlwt.Formula(u"'数据'!C1"))
for row in (8, 9):
    ws.write(row, 0, u'参考答案')
    ws.write(row, 1, 12345)
    ws.row(row).hidden = True
ws.write(10, 0, u'合计')
ws.col(5).hidden = True
data.write(0, 0, u'期初')
data.write(0, 1, 31462.6)
data.write(0, 2, xlwt.Formula('VLOOKUP(A1,A1:B2,2,0)'))
data.write(1, 0, u'期末')
data.write(1, 1, xlwt.Formula('B1+87186.15'))
wb.save(sys.argv[1])
