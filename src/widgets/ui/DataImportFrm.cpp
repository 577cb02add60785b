/*
 * Runs a four-page import wizard (file, sheet, column mapping, review) in one stacked widget whose
 * page order matches TPage. Next and Prior dispatch on the current page, and each step builds the
 * next page from the last result. The workbook gives the sheet names; the chosen sheet becomes
 * source_ and a text-only preview set; the mappings feed the importer's Convert, which fills the
 * importer's own set for review. OK stores that set in one call, and every button action is
 * wrapped in RunCommand.
 */
#include "widgets/ui/DataImportFrm.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "data/DataSet.h"
#include "data/Database.h"
#include "data/Prompt.h"
#include "shell/ProgramFolder.h"
#include "shell/ui/Application.h"
#include "shell/ui/WaitCursor.h"
#include "widgets/ui/DesktopOpen.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// How many failing rows the message box lists; the review grid marks every one.
constexpr int ListedProblems = 25;

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

TDataImportFrm::TDataImportFrm(TImporter& importer, QWidget* parent, TDatabase* database)
    : TaFrm(parent), importer_(importer), database_(database) {
    setObjectName(QStringLiteral("DataImportFrm"));
    setWindowTitle(QStringLiteral("导入"));
    // Opened from a list window that stays on top, the dialog has to stay on top as well.
    if (parent && parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(760, 520);
    sourceSet_ = new TDataSet(this);

    auto* column = new QVBoxLayout(this);
    pnlPages1 = new QStackedWidget(this);
    pnlPages1->setObjectName(QStringLiteral("pnlPages1"));
    pnlPages1->addWidget(BuildFilePage());
    pnlPages1->addWidget(BuildSheetPage());
    pnlPages1->addWidget(BuildMappingPage());
    // Page() casts the stack index straight to TPage, so these pages must be added in the enum's
    // order.
    pnlPages1->addWidget(BuildReviewPage());
    column->addWidget(pnlPages1, 1);

    auto* buttons = new QHBoxLayout;
    pbConvert1 = new QProgressBar(this);
    pbConvert1->setObjectName(QStringLiteral("pbConvert1"));
    pbStore1 = new QProgressBar(this);
    pbStore1->setObjectName(QStringLiteral("pbStore1"));
    pbStore1->setRange(0, 0);  // the store is one transaction: a busy bar
    buttons->addWidget(pbConvert1, 1);
    buttons->addWidget(pbStore1, 1);
    buttons->addStretch(0);
    // Buttons are added to the row in call order, so they read Prior, Next, OK, Cancel from left
    // to right.
    auto button = [&](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnPrior1 = button(QStringLiteral("上一步(&P)"), "btnPrior1");
    btnNext1 = button(QStringLiteral("下一步(&N)"), "btnNext1");
    btnOk1 = button(QStringLiteral("确定"), "btnOk1");
    btnCancel1 = button(QStringLiteral("取消"), "btnCancel1");
    column->addLayout(buttons);
    connect(btnPrior1, &QPushButton::clicked, this, [this] { RunCommand([this] { Prior(); }); });
    connect(btnNext1, &QPushButton::clicked, this, [this] { RunCommand([this] { Next(); }); });
    connect(btnOk1, &QPushButton::clicked, this, [this] { RunCommand([this] { OkClick(); }); });
    // Cancel rejects directly, without RunCommand.
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);

    // The example is the importer's example file in the program folder.
    edtExample1->setText(
        QDir::toNativeSeparators(ProgramFolder() + QLatin1Char('/') + importer_.ExampleName()));
    ShowPage(FilePage);
}

TDataImportFrm::~TDataImportFrm() = default;

QWidget* TDataImportFrm::BuildFilePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlFile1"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->addWidget(Caption(QStringLiteral("请选择要导入的电子表格文件(.xlsx、.xls、.ods 或 .csv),"
                                           "文件第一行为各列的标题:"),
                            page),
                    0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("源文件"), page), 1, 0);
    edtFile1 = new TqzEdit(page);
    edtFile1->setObjectName(QStringLiteral("edtFile1"));
    grid->addWidget(edtFile1, 1, 1);
    btnBrowse1 = new QPushButton(QStringLiteral("..."), page);
    btnBrowse1->setObjectName(QStringLiteral("btnBrowse1"));
    btnBrowse1->setAutoDefault(false);
    grid->addWidget(btnBrowse1, 1, 2);
    grid->setRowMinimumHeight(2, 24);
    grid->addWidget(
        Caption(QStringLiteral("示例文件(标题与各字段名称一致的表格,可以照它准备数据):"), page), 3,
        0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("示例"), page), 4, 0);
    edtExample1 = new TqzEdit(page);
    edtExample1->setObjectName(QStringLiteral("edtExample1"));
    edtExample1->setReadOnly(true);
    grid->addWidget(edtExample1, 4, 1);
    btnOpen1 = new QPushButton(QStringLiteral("打开"), page);
    btnOpen1->setObjectName(QStringLiteral("btnOpen1"));
    btnOpen1->setAutoDefault(false);
    grid->addWidget(btnOpen1, 4, 2);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
    connect(btnBrowse1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { BrowseClick(); }); });
    connect(btnOpen1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { OpenExample(); }); });
    return page;
}

QWidget* TDataImportFrm::BuildSheetPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlSheet1"));
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("工作表"), page));
    lstSheets1 = new QListWidget(page);
    lstSheets1->setObjectName(QStringLiteral("lstSheets1"));
    lstSheets1->setMaximumWidth(180);
    left->addWidget(lstSheets1);
    row->addLayout(left);
    grdSource1 = new TqzDBGrid(page, database_);
    grdSource1->setObjectName(QStringLiteral("grdSource1"));
    grdSource1->SetReadOnly(true);
    row->addWidget(grdSource1, 1);
    // Clearing the list reports an empty name, which is skipped. NextFromFile blocks these signals
    // while it refills the list.
    connect(lstSheets1, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty())
            RunCommand([this, name] { ChooseSheet(name); });
    });
    return page;
}

QWidget* TDataImportFrm::BuildMappingPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlMapping1"));
    auto* column = new QVBoxLayout(page);
    column->addWidget(
        Caption(QStringLiteral("为每个字段选择表格中的列(标题与字段名称相同的列已选好;"
                               "不选的字段不导入):"),
                page));
    vleMap1 = new QTableWidget(0, 2, page);
    vleMap1->setObjectName(QStringLiteral("vleMap1"));
    vleMap1->setHorizontalHeaderLabels({QStringLiteral("字段"), QStringLiteral("表格中的列")});
    vleMap1->horizontalHeader()->setStretchLastSection(true);
    vleMap1->horizontalHeader()->resizeSection(0, 180);
    vleMap1->verticalHeader()->hide();
    vleMap1->setSelectionMode(QAbstractItemView::NoSelection);
    column->addWidget(vleMap1, 1);
    return page;
}

QWidget* TDataImportFrm::BuildReviewPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlReview1"));
    auto* column = new QVBoxLayout(page);
    column->addWidget(Caption(QStringLiteral("以下是将要导入的数据:不要的行可以选中后用右键菜单"
                                             "\"删除\",有误的数据可以直接改正;按\"确定\"导入."),
                              page));
    grdReview1 = new TqzDBGrid(page, database_);
    grdReview1->setObjectName(QStringLiteral("grdReview1"));
    grdReview1->SetDataSet(importer_.Set());
    // The grid takes its tag and saved layout from the importer's grid number.
    grdReview1->Tag = importer_.GridNumber();
    grdReview1->SetLayoutId(importer_.GridNumber());
    // Editable, so a refused row can be put right here; the row number and the reason are not.
    grdReview1->SetReadOnly(false);
    grdReview1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    grdReview1->SetRowSelect(true);
    grdReview1->SetMultiSelect(true);
    column->addWidget(grdReview1, 1);
    QMenu* popup = grdReview1->PopupMenuQz();
    InsertSeparator(popup, 0);
    AddMenuItem(
        popup, QStringLiteral("删除"), this,
        [this] { RunCommand([this] { DeleteSelectedRows(); }); }, true);
    return page;
}

TDataImportFrm::TPage TDataImportFrm::Page() const {
    return TPage(pnlPages1->currentIndex());
}

void TDataImportFrm::ShowPage(TPage page) {
    pnlPages1->setCurrentIndex(page);
    // Next is hidden on the review page and OK appears only there. The convert bar shows from the
    // mapping page on; the store bar stays hidden until OkClick.
    btnPrior1->setEnabled(page != FilePage);
    btnNext1->setVisible(page != ReviewPage);
    btnOk1->setVisible(page == ReviewPage);
    pbConvert1->setVisible(page == MappingPage || page == ReviewPage);
    pbStore1->setVisible(false);
    switch (page) {
        case FilePage:
            edtFile1->setFocus();
            break;
        case SheetPage:
            lstSheets1->setFocus();
            break;
        case MappingPage:
            vleMap1->setFocus();
            break;
        case ReviewPage:
            grdReview1->setFocus();
            break;
    }
}

void TDataImportFrm::Next() {
    switch (Page()) {
        case FilePage:
            NextFromFile();
            break;
        case SheetPage:
            NextFromSheet();
            break;
        case MappingPage:
            NextFromMapping();
            break;
        // The review page has no next step; OK takes its place.
        case ReviewPage:
            break;
    }
}

void TDataImportFrm::Prior() {
    switch (Page()) {
        case SheetPage:
            ShowPage(FilePage);
            break;
        case MappingPage:
            ShowPage(SheetPage);
            break;
        case ReviewPage:
            PriorFromReview();
            break;
        case FilePage:
            break;
    }
}

void TDataImportFrm::BrowseClick() {
    // The file dialog starts from whatever is typed in the source edit.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("打开"),
                                                      edtFile1->text(), TWorkbook::FileFilter());
    if (!file.isEmpty())
        edtFile1->setText(QDir::toNativeSeparators(file));
}

void TDataImportFrm::OpenExample() {
    // The example may be opened in a spreadsheet program: let go of the workbook first.
    book_.reset();
    const QString path = QDir::fromNativeSeparators(edtExample1->text());
    OpenWithDesktop(path, this, [path] {
        ShowInfo(QStringLiteral("没有找到能打开该文件的程序,文件在:\r\n") +
                 QDir::toNativeSeparators(path));
    });
}

bool TDataImportFrm::NextFromFile() {
    const QString file = QDir::fromNativeSeparators(edtFile1->text().trimmed());
    // The source must name an existing regular file; an empty edit or a folder is refused.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        ShowInfo(QStringLiteral("\r\n源文件%1不存在,请检查.").arg(edtFile1->text()));
        edtFile1->setFocus();
        return false;
    }
    QString error;
    {
        TWaitCursor wait;
        book_ = TWorkbook::Open(file, &error);
    }
    // Open's own error text is shown unchanged, and the wizard stays on the file page.
    if (!book_) {
        ShowInfo(error);
        edtFile1->setFocus();
        return false;
    }
    // With signals blocked, clearing the list and selecting row 0 do not trigger ChooseSheet; the
    // first sheet is read once, explicitly, below.
    const QSignalBlocker block(lstSheets1);
    lstSheets1->clear();
    lstSheets1->addItems(book_->SheetNames());
    if (lstSheets1->count() == 0) {
        ShowInfo(QStringLiteral("\r\n%1中没有工作表.").arg(edtFile1->text()));
        return false;
    }
    lstSheets1->setCurrentRow(0);
    // When the first sheet cannot be read, the wizard stays on the file page.
    if (!ChooseSheet(lstSheets1->item(0)->text()))
        return false;
    ShowPage(SheetPage);
    return true;
}

bool TDataImportFrm::ChooseSheet(const QString& name) {
    if (!book_)
        return false;
    TSheetRows rows;
    QString error;
    {
        TWaitCursor wait;
        if (!book_->ReadSheet(name, rows, &error)) {
            ShowInfo(error);
            return false;
        }
    }
    source_ = TImportSource::FromSheet(rows);
    sourceSet_->Close();
    sourceSet_->ClearFields();
    // Preview fields get generated names F1, F2, … from their column position, so header text is
    // never used as a field name; every field is text.
    for (int c = 0; c < source_.Columns.size(); ++c)
        sourceSet_->CreateField(TFieldKind::Text, QStringLiteral("F%1").arg(c + 1), true,
                                source_.Columns[c]);
    sourceSet_->Open();
    QVariantList values(source_.Columns.size());
    for (const TSheetRow& row : source_.Rows) {
        for (int c = 0; c < values.size(); ++c) {
            // A row shorter than the header gives a null QVariant for each missing cell. With 3
            // headers and 2 cells, the third value is null, and the grid shows it empty.
            const QVariant cell = row.Cells.value(c);
            values[c] = cell.isNull() ? QVariant() : QVariant(TImportSource::Text(cell));
        }
        sourceSet_->AppendRow(values.constData(), int(values.size()));
    }
    sourceSet_->EndLoad();
    // The grid is bound only after loading ends.
    grdSource1->SetDataSet(sourceSet_);
    return true;
}

void TDataImportFrm::NextFromSheet() {
    const QList<TField*> targets = importer_.TargetFields();
    const TImportMappings premapped = importer_.PreMap(source_.Columns);
    // The combos are rebuilt on every pass from the sheet page, so earlier choices are replaced by
    // the importer's pre-mapping.
    vleMap1->clearContents();
    vleMap1->setRowCount(int(targets.size()));
    for (int r = 0; r < targets.size(); ++r) {
        auto* key = new QTableWidgetItem(targets[r]->DisplayLabel);
        key->setFlags(Qt::ItemIsEnabled);
        vleMap1->setItem(r, 0, key);
        auto* choice = new TqzComboBox(vleMap1);
        choice->setObjectName(QStringLiteral("cbMap%1").arg(r));
        choice->addItem(QString());
        choice->addItems(source_.Columns);
        // Column is -1 for an unmapped field, so +1 selects the blank first item; column c selects
        // item c+1.
        choice->setCurrentIndex(premapped[r].Column + 1);
        vleMap1->setCellWidget(r, 1, choice);
    }
    ShowPage(MappingPage);
}

void TDataImportFrm::SetMapping(int row, const QString& column) {
    if (auto* choice = qobject_cast<TqzComboBox*>(vleMap1->cellWidget(row, 1)))
        choice->setCurrentIndex(column.isEmpty() ? 0 : choice->findText(column));
}

QString TDataImportFrm::Mapping(int row) const {
    auto* choice = qobject_cast<TqzComboBox*>(vleMap1->cellWidget(row, 1));
    return choice ? choice->currentText() : QString();
}

TImportMappings TDataImportFrm::Mappings() const {
    TImportMappings mappings;
    const QList<TField*> targets = importer_.TargetFields();
    for (int r = 0; r < vleMap1->rowCount() && r < targets.size(); ++r) {
        const QString column = Mapping(r);
        mappings << TImportMapping{targets[r],
                                   column.isEmpty() ? -1 : int(source_.Columns.indexOf(column))};
    }
    return mappings;
}

bool TDataImportFrm::NextFromMapping() {
    QString error;
    bool ok = false;
    TDataSet* set = importer_.Set();
    // Rows a failed conversion left behind would otherwise be stored twice.
    importer_.Clear();
    pbConvert1->setRange(0, int(source_.Rows.size()));
    pbConvert1->setValue(0);
    {
        TWaitCursor wait;
        // The set's controls are disabled while rows are appended and enabled again afterward.
        set->DisableControls();
        int shown = 0;
        ok = importer_.Convert(source_, Mappings(), &error, [&](int row) {
            // Repainting after every row would cost more than converting it.
            if (row - shown >= 200 || row == int(source_.Rows.size())) {
                shown = row;
                pbConvert1->setValue(row);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        });
        set->EnableControls();
    }
    // The wizard stays on the mapping page.
    if (!ok) {
        ShowInfo(
            QStringLiteral("\r\n数据转换失败,已转换的行保留在待导入的数据中:\r\n%1").arg(error));
        return false;
    }
    // The review grid starts at the first converted row.
    set->First();
    ShowPage(ReviewPage);
    return true;
}

void TDataImportFrm::PriorFromReview() {
    // The converted rows are dropped, so going forward again converts from scratch.
    importer_.Clear();
    pbConvert1->setValue(0);
    ShowPage(MappingPage);
}

bool TDataImportFrm::DeleteSelectedRows() {
    TDataSet* set = importer_.Set();
    QList<int> rows = grdReview1->SelectedRows();
    // With no rows marked in the grid, the current record is the one deleted.
    if (rows.isEmpty() && set->RecNo() >= 0)
        rows << set->RecNo();
    if (rows.isEmpty() || !Confirm(QStringLiteral("确定要删除所选中的行吗?")))
        return false;
    // From the last row up, so the rows still to go keep their places in the view.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    set->DisableControls();
    for (int r : rows) {
        // Each record is reached by its number, then deleted.
        set->MoveTo(r);
        set->Delete();
    }
    set->EnableControls();
    grdReview1->clearSelection();
    return true;
}

bool TDataImportFrm::OkClick() {
    if (importer_.Set()->RecordCount() == 0) {
        ShowInfo(QStringLiteral("\r\n没有要导入的数据."));
        return false;
    }
    TImportProblems problems;
    bool stored = false;
    pbStore1->setVisible(true);
    try {
        TWaitCursor wait;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The database passed in is used, or the application's when none was given.
        stored = importer_.StoreAll(database_ ? *database_ : AppDatabase(), &problems);
    } catch (...) {
        pbStore1->setVisible(false);  // a database error goes on to the error display
        throw;
    }
    pbStore1->setVisible(false);
    if (stored) {
        ShowInfo(QStringLiteral("\r\n恭喜,数据导入成功.\t\t"));
        // Only a full store accepts the dialog, which is what makes RunImport return true.
        accept();
        return true;
    }
    if (!problems.isEmpty()) {
        // The marked rows first, so every one of them is in sight.
        importer_.Set()->SetSort(TImporter::RefusedFirstSort());
        QStringList lines;
        // Up to ListedProblems lines are listed: 30 problems give 25 lines plus a closing line
        // counting the other 5.
        for (int i = 0; i < problems.size() && i < ListedProblems; ++i)
            lines << problems[i].Text();
        if (problems.size() > ListedProblems)
            lines << QStringLiteral("……另有%1处,见表格中\"不能导入的原因\"一列")
                         .arg(problems.size() - ListedProblems);
        ShowInfo(QStringLiteral("\r\n以下数据不能导入,所有行都没有导入;请删除这些行或在表格中改正后"
                                "重新导入:\r\n\r\n%1")
                     .arg(lines.join(QStringLiteral("\r\n"))));
    }
    // A refused store keeps the wizard open on the review page, with the rows left in place for
    // correction or deletion.
    return false;
}

bool RunImport(TImporter& importer, QWidget* parent, TDatabase* database) {
    TDataImportFrm frm(importer, parent, database);
    // The result is true only when the dialog was accepted, which OkClick does after a full store.
    return frm.exec() == QDialog::Accepted;
}
