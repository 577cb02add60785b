// Writes the example workbooks of the import window into the folder given: one per kind of
// reference data, the column titles equal to the field labels the window maps by, and two
// rows a user can copy the layout from; and one of a stock count (opening stock) of the two
// example wares, the first named by its code, the second by its look-up code. Run by the
// build beside the program.
#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace {

using Cell = std::variant<std::monostate, std::string, double>;

struct Example {
    const char* file;
    std::vector<const char*> titles;
    std::vector<std::vector<Cell>> rows;
};

const std::vector<Example>& Examples() {
    using S = std::string;
    static const std::vector<Example> examples = {
        {"ware.xlsx",
         {"助查码", "货号", "品名", "规格", "品牌", "封装", "条码", "单位", "入库价", "出库价",
          "库存下限", "库存上限", "货位", "备注", "成本法代码"},
         {{S("ZC6204"), S("ZC-6204"), S("深沟球轴承"), S("6204-2RS 20x47x14"), S("SKF"), S("盒装"),
           S("6901234567892"), S("个"), 12.5, 18.0, 10.0, 200.0, S("A-01-03"), S("常用件"), 1.0},
          {S("LS0620"), S("LS-M6-20"), S("内六角螺丝"), S("M6x20 不锈钢"), S("国产"), S("袋装"),
           Cell(), S("包"), 3.2, 4.5, 50.0, 1000.0, S("B-02-01"), Cell(), 1.0}}},
        {"house.xlsx",
         {"名称", "负责人", "电话", "备注"},
         {{S("成品仓"), S("王建国"), S("0755-26881234"), S("一楼东侧")},
          {S("原料仓"), S("李秀英"), S("13800138000"), Cell()}}},
        {"supplier.xlsx",
         {"单位名称", "助查码", "税号", "法人代表", "开户银行", "银行帐号", "联系人", "联系电话",
          "传真号码", "联系地址", "邮编", "网址", "电子信箱", "备注"},
         {{S("深圳市华强电子有限公司"), S("SZHQ"), S("91440300MA5D8XXX1K"), S("张华强"),
           S("招商银行深圳分行"), S("755912345610801"), S("刘经理"), S("0755-83201234"),
           S("0755-83201235"), S("深圳市福田区华强北路1号"), S("518031"), S("www.example.com"),
           S("sales@example.com"), S("月结30天")},
          {S("东莞市恒通五金厂"), S("DGHT"), Cell(), S("陈恒通"), S("中国银行东莞分行"),
           S("6216610200001234567"), S("陈小姐"), S("0769-22345678"), Cell(),
           S("东莞市长安镇振安路18号"), S("523850"), Cell(), Cell(), Cell()}}},
        {"client.xlsx",
         {"客户名称", "助查码", "税号", "法人代表", "开户银行", "银行帐号", "联系人", "联系电话",
          "传真号码", "联系地址", "邮编", "网址", "电子信箱", "备注"},
         {{S("广州市立达机电设备有限公司"), S("GZLD"), S("91440101MA59XXXX2B"), S("黄立达"),
           S("工商银行广州天河支行"), S("3602000109001234567"), S("黄先生"), S("020-38881234"),
           S("020-38881235"), S("广州市天河区天河路100号"), S("510620"), Cell(),
           S("buy@example.com"), Cell()},
          {S("佛山市顺德美达电器厂"), S("FSMD"), Cell(), S("何美达"), S("农业银行顺德支行"),
           S("44123456789012345"), S("何小姐"), S("0757-22881234"), Cell(),
           S("佛山市顺德区大良街道新城路8号"), S("528300"), Cell(), Cell(), S("现款")}}},
        {"dept.xlsx",
         {"部门名称", "负责人", "电话", "传真", "地址", "描述"},
         {{S("生产部"), S("赵志刚"), S("8001"), S("8009"), S("二号厂房"), S("负责装配与包装")},
          {S("外协加工-精诚模具"), S("孙精诚"), S("0769-81234567"), Cell(), S("东莞市虎门镇"),
           S("外发加工单位")}}},
        {"employee.xlsx",
         {"姓名", "联系电话", "性别", "联系地址", "备注"},
         {{S("周晓明"), S("13912345678"), S("男"), S("深圳市宝安区西乡街道"), S("仓管员")},
          {S("吴丽娟"), S("13687654321"), S("女"), S("深圳市南山区桃园路"), Cell()}}},
        {"count.xlsx",
         {"货号", "助查码", "品名", "单位", "盘点数量", "单价"},
         {{S("ZC-6204"), S("ZC6204"), S("深沟球轴承"), S("个"), 120.0, 12.5},
          {Cell(), S("LS0620"), S("内六角螺丝"), S("包"), 800.0, 3.2}}},
    };
    return examples;
}

bool Write(const std::string& folder, const Example& example) {
    const std::string path = folder + "/" + example.file;
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    for (lxw_col_t c = 0; c < example.titles.size(); ++c) {
        worksheet_write_string(sheet, 0, c, example.titles[c], bold);
        worksheet_set_column(sheet, c, c, 14, nullptr);
    }
    for (lxw_row_t r = 0; r < example.rows.size(); ++r) {
        const std::vector<Cell>& row = example.rows[r];
        for (lxw_col_t c = 0; c < row.size(); ++c) {
            if (const auto* s = std::get_if<std::string>(&row[c]))
                worksheet_write_string(sheet, r + 1, c, s->c_str(), nullptr);
            else if (const auto* d = std::get_if<double>(&row[c]))
                worksheet_write_number(sheet, r + 1, c, *d, nullptr);
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);
    return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const Example& e : Examples()) {
        if (!Write(argv[1], e)) {
            std::fprintf(stderr, "cannot write %s/%s\n", argv[1], e.file);
            return 1;
        }
    }
    return 0;
}
