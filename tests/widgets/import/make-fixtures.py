#!/usr/bin/python3
"""Writes the workbooks the import tests read. Run once by hand; the files are committed.

wares.xlsx (openpyxl), then wares.xls and wares.ods converted from it by LibreOffice
(soffice --headless --convert-to), wares.csv in GBK, cells.xlsx with every kind of cell (and its .xls and .ods), and
inline.xlsx written part by part with inline strings, formula texts and a date of the 1904
date system.
"""
import datetime
import os
import subprocess
import zipfile

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
TITLES = ["助查码", "货号", "品名", "规格", "品牌", "封装", "条码", "单位", "入库价", "出库价",
          "库存下限", "库存上限", "货位", "备注", "成本法代码"]
ROWS = [
    ["ZC", 10001, "轴承", "6204-2RS", "SKF", "盒", "6901234567890", "个", 12.5, 18, 10, 100,
     "A-01", "常用件", 0],
    None,  # a blank row in the middle
    ["  ", None, " ", None, None, None, None, None, None, None, None, None, None, None, None],
    ["LS", "A002", "螺丝, 内六角", "M6x20", "国产", "袋", None, "包", 3, 4.25, None, None,
     "B-02", "含\"引号\"", 1],
]


def wares():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "商品"
    sheet.append(TITLES)
    for row in ROWS:
        sheet.append(row if row else [])
    other = book.create_sheet("说明")
    other.append(["这张表不导入"])
    path = os.path.join(HERE, "wares.xlsx")
    book.save(path)
    for kind in ("xls", "ods"):
        subprocess.run(["soffice", "--headless", "--convert-to", kind, "--outdir", HERE, path],
                       check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(HERE, "wares.csv"), "w", encoding="gbk", newline="") as f:
        import csv
        w = csv.writer(f, lineterminator="\r\n")
        w.writerow(TITLES)
        for row in ROWS:
            w.writerow(["" if v is None else v for v in row] if row else [])


def cells():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "cells"
    sheet["A1"] = "text"
    sheet["C1"] = 2.5  # B1 left empty
    sheet["D1"] = True
    sheet["E1"] = datetime.date(2024, 3, 5)
    sheet["E1"].number_format = "yyyy-mm-dd"
    sheet["F1"] = datetime.datetime(2024, 3, 5, 14, 30)
    sheet["F1"].number_format = "yyyy/m/d h:mm"
    sheet["G1"] = 45356
    sheet["G1"].number_format = "0.00"
    sheet["B3"] = "第三行"
    path = os.path.join(HERE, "cells.xlsx")
    book.save(path)
    for kind in ("xls", "ods"):
        subprocess.run(["soffice", "--headless", "--convert-to", kind, "--outdir", HERE, path],
                       check=True, stdout=subprocess.DEVNULL)


def inline():
    parts = {
        "[Content_Types].xml":
            '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/'
            'package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/>'
            '</Types>',
        "xl/workbook.xml":
            '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats'
            '.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/'
            'officeDocument/2006/relationships"><workbookPr date1904="1"/><sheets><sheet name="表一" sheetId="1" r:id="rId7"/>'
            '</sheets></workbook>',
        "xl/_rels/workbook.xml.rels":
            '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.'
            'openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="x" '
            'Target="worksheets/data.xml"/></Relationships>',
        "xl/worksheets/data.xml":
            '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats'
            '.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>'
            '名称</t></is></c><c r="C1" t="inlineStr"><is><r><t>负</t></r><r><t>责人</t></r></is>'
            '</c></row><row r="4"><c r="A4" t="str"><f>1&amp;2</f><v>12</v></c><c r="B4" t="b">'
            '<v>0</v></c><c r="C4" t="e"><v>#N/A</v></c><c r="D4" s="1"><v>1</v></c></row>'
            '</sheetData></worksheet>',
        "xl/styles.xml":
            '<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.'
            'openxmlformats.org/spreadsheetml/2006/main"><cellXfs count="2"><xf numFmtId="0"/>'
            '<xf numFmtId="14"/></cellXfs></styleSheet>',
    }
    with zipfile.ZipFile(os.path.join(HERE, "inline.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            z.writestr(name, text)


if __name__ == "__main__":
    wares()
    cells()
    inline()
