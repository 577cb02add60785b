/*
 * Builds the data-clearing dialog: a picture, two radio buttons with indented explanations, and
 * red warnings. OK reaches CloseQuery, which calls RunClear. Scope maps the checked button to the
 * TClearScope handed to ClearData, and cleared_ records success for Execute.
 */
#include "valuation/ui/ClearDataFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Prompt.h"
#include "shell/ui/Pictures.h"
#include "shell/ui/WaitCursor.h"

namespace {

// Wrapping and indenting make each explanation read under its radio button rather than level with
// it.
QLabel* Explanation(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setIndent(24);
    label->setMinimumWidth(320);
    return label;
}

}  // namespace

TClearDataFrm::TClearDataFrm(QWidget* parent, TDatabase* database)
    : TADlgFrm(parent), database_(database) {
    setObjectName(QStringLiteral("ClearDataFrm"));
    setWindowTitle(QStringLiteral("数据清理"));
    auto* row = new QHBoxLayout(ClientArea());
    row->setContentsMargins(12, 12, 12, 8);
    auto* picture = new QLabel(ClientArea());
    picture->setObjectName(QStringLiteral("imgClearData1"));
    picture->setFixedWidth(96);
    ShowPictureOrBand(picture, QStringLiteral("cleardata.png"), 200);
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    row->addLayout(column, 1);

    column->addWidget(new QLabel(QStringLiteral("请选择清除范围:"), ClientArea()));
    rbDocuments1 = new QRadioButton(QStringLiteral("清除所有业务单据"), ClientArea());
    rbDocuments1->setObjectName(QStringLiteral("rbDocuments1"));
    rbDocuments1->setChecked(true);
    column->addWidget(rbDocuments1);
    column->addWidget(
        Explanation(QStringLiteral("入库、出库、调拨、盘点及结转数据"), ClientArea()));
    rbAll1 = new QRadioButton(QStringLiteral("清除所有业务单据及基础资料"), ClientArea());
    rbAll1->setObjectName(QStringLiteral("rbAll1"));
    column->addWidget(rbAll1);
    column->addWidget(
        Explanation(QStringLiteral("除以上的各类单据外，还包括清除所有的基础资料数据，"
                                   "初次使用时可选用此项来初始化"),
                    ClientArea()));
    column->addSpacing(8);

    auto* warning = new QLabel(QStringLiteral("警告："), ClientArea());
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    column->addWidget(warning);
    for (const QString& text :
         {QStringLiteral("数据清除之后将不可恢复！"), QStringLiteral("清除后请重新启动本软件！")}) {
        auto* line = Explanation(text, ClientArea());
        line->setPalette(red);
        column->addWidget(line);
    }
    column->addStretch(1);
}

// rbDocuments1 starts checked, so the narrower Documents scope is the default.
TClearScope TClearDataFrm::Scope() const {
    return rbAll1->isChecked() ? TClearScope::DocumentsAndMaster : TClearScope::Documents;
}

bool TClearDataFrm::RunClear() {
    if (!ConfirmDelete(QStringLiteral("所选中项目的数据")))
        return false;
    // The hourglass lives inside the try block, so unwinding restores the cursor before the catch
    // shows the error. Only EDatabaseError is caught here; any other exception leaves RunClear
    // with cleared_ still false.
    try {
        TWaitCursor hourglass;
        // Execute builds the dialog without a database, so that path always clears AppDatabase().
        ClearData(database_ ? *database_ : AppDatabase(), Scope());
    } catch (const EDatabaseError& e) {
        // Nothing was cleared: the transaction was rolled back.
        ShowInfo(e.Message());
        return false;
    }
    cleared_ = true;
    ShowInfo(QStringLiteral("\r\n恭喜! 数据库清除成功,软件需要重新启动!"));
    return true;
}

// Cancel closes at once; OK closes only when RunClear succeeds.
bool TClearDataFrm::CloseQuery() {
    return result() != QDialog::Accepted || RunClear();
}

bool TClearDataFrm::Execute(QWidget* parent) {
    TClearDataFrm frm(parent);
    frm.exec();
    return frm.Cleared();
}
