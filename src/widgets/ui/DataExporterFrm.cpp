/*
 * Runs a two-page export wizard over a data set, with both pages kept in one stacked widget and
 * the dialog's OK button rewired to move forward a page. The first page moves list items between
 * the available and the chosen list; each item carries its field's index in Qt::UserRole, so
 * reordering never loses the field, and SelectedFieldIndexes turns the chosen order into export
 * columns. An accepted close runs Finish, which checks the answers, writes the file through
 * ExportDataSet behind a cancellable progress window, remembers a text encoding in cfg.ini, and
 * then offers to open the file.
 */
#include "widgets/ui/DataExporterFrm.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "data/DataSet.h"
#include "data/Prompt.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/ui/WaitCursor.h"
#include "widgets/ui/DesktopOpen.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"

namespace {

// Both captions use &N, so Alt+N keeps pressing the same button when ShowPage swaps the text on
// the last page.
const QString kNext = QStringLiteral("下一步(&N)");
const QString kFinish = QStringLiteral("确定(&N)");

QPushButton* NewButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Without auto-default, a focused button does not take over Enter from the dialog's default
    // button.
    button->setAutoDefault(false);
    return button;
}

QListWidget* NewList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(190, 240);
    return list;
}

bool HasSelection(const QListWidget* list) {
    // A row counts only when it is both current and selected; a current row left unselected, as
    // after clearSelection, counts as none, which disables the buttons that act on it.
    return list->count() > 0 && list->currentRow() >= 0 && list->currentItem()->isSelected();
}

// Selects the row of a list, or the last one when the row is past the end.
void SelectRow(QListWidget* list, int row) {
    if (list->count() == 0)
        return;
    // For a 3-row list, row 5 becomes 2 and row -1 becomes 0.
    row = qBound(0, row, list->count() - 1);
    list->setCurrentRow(row);
    list->item(row)->setSelected(true);
}

// Where a file name without a folder goes, and where browsing starts: the user's documents
// (the working folder of an installed program is a system folder).
QString ExportFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the documents location does not exist, the home folder is used instead.
    return QDir(documents).exists() ? documents : QDir::homePath();
}

QString ResolvedPath(const QString& typed) {
    // A typed name such as out.txt becomes out.txt inside ExportFolder(); an absolute path comes
    // back unchanged.
    return QFileInfo(typed).isRelative() ? QDir(ExportFolder()).filePath(typed) : typed;
}

const QString kExportSection = QStringLiteral("export");
const QString kEncodingKey = QStringLiteral("encoding");

}  // namespace

TTextEncoding RememberedExportEncoding() {
    const QString value = TIniFile(CfgIniPath()).ReadString(kExportSection, kEncodingKey);
    // Only "utf8", in any letter case, gives UTF-8; a missing key or any other text reads as GBK.
    return value.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0 ? TTextEncoding::Utf8
                                                                          : TTextEncoding::Gbk;
}

void RememberExportEncoding(TTextEncoding encoding) {
    // Nothing is written when the choice matches what is already remembered; with no key stored,
    // choosing GBK writes nothing, since GBK is what a missing key reads as.
    if (encoding == RememberedExportEncoding())
        return;
    TIniFile ini(CfgIniPath());
    ini.WriteString(
        kExportSection, kEncodingKey,
        encoding == TTextEncoding::Utf8 ? QStringLiteral("utf8") : QStringLiteral("gbk"));
    ini.UpdateFile();
}

TDataExporterFrm::TDataExporterFrm(TDataSet* set, QWidget* parent) : TADlgFrm(parent), set_(set) {
    setObjectName(QStringLiteral("DataExporterFrm"));
    setWindowTitle(QStringLiteral("导出..."));
    // The opener reports after this window has closed: the application carries the message.
    OpenFile = [](const QString& path, std::function<void()> failed) {
        OpenWithDesktop(path, QCoreApplication::instance(), std::move(failed));
    };

    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(8, 8, 8, 4);
    pcPages1 = new QStackedWidget(ClientArea());
    pcPages1->setObjectName(QStringLiteral("pcPages1"));
    column->addWidget(pcPages1);
    // The fields page must be built first: it creates lbAvailable1, which the field loop below
    // fills. Index 0 is the fields page and index 1 the output page; ShowPage and NextClick count
    // on that order.
    pcPages1->addWidget(BuildFieldsPage());
    pcPages1->addWidget(BuildOutputPage());

    // The dialog's OK button is the wizard's "下一步(&N)": it pages on and finishes on the last
    // page (Ctrl+Enter presses it too).
    btnNext1 = OkButton();
    btnNext1->setObjectName(QStringLiteral("btnNext1"));
    // The inherited click-to-accept is removed, so a click only calls NextClick, which calls
    // accept itself on the last page.
    disconnect(btnNext1, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNext1, &QPushButton::clicked, this, &TDataExporterFrm::NextClick);
    btnPrior1 = NewButton(QStringLiteral("上一步(&P)"), "btnPrior1", Band());
    // Prior is placed right before Next in the button band.
    BandLayout()->insertWidget(BandLayout()->indexOf(btnNext1), btnPrior1);
    connect(btnPrior1, &QPushButton::clicked, this, &TDataExporterFrm::PriorClick);

    if (set_)
        for (int i = 0; i < set_->FieldCount(); ++i) {
            const TField* field = set_->Field(i);
            // The display label is shown, or the field name when the label is empty; the field's
            // index goes into UserRole so the export still finds the field after the list is
            // reordered.
            auto* item = new QListWidgetItem(field->DisplayLabel.isEmpty() ? field->FieldName()
                                                                           : field->DisplayLabel);
            item->setData(Qt::UserRole, i);
            lbAvailable1->addItem(item);
        }
    // The first field starts selected, so " >" is usable at once.
    SelectRow(lbAvailable1, 0);
    SetEncoding(RememberedExportEncoding());
    // The Text format is checked last; FormatChosen runs while the file edit is still empty, so it
    // only sets the encoding combo's state.
    SetFormatIndex(int(TExportFormat::Text));
    ShowPage(0);
}

QWidget* TDataExporterFrm::BuildFieldsPage() {
    auto* page = new QWidget(pcPages1);
    page->setObjectName(QStringLiteral("tsFields1"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("选择数据列"), page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 3);
    auto* hint = new QLabel(QStringLiteral("双击左边的列表或按 \" >\" 按钮选择要导出的列,"
                                           "\"上移\"和\"下移\"按钮改变它们的顺序."),
                            page);
    hint->setObjectName(QStringLiteral("lblHint1"));
    hint->setWordWrap(true);
    grid->addWidget(hint, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("可选项"), page), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("已选项"), page), 2, 2);
    lbAvailable1 = NewList("lbAvailable1", page);
    lbSelected1 = NewList("lbSelected1", page);
    grid->addWidget(lbAvailable1, 3, 0);
    grid->addWidget(lbSelected1, 3, 2);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    btnAdd1 = NewButton(QStringLiteral(" >"), "btnAdd1", page);
    btnRemove1 = NewButton(QStringLiteral("< "), "btnRemove1", page);
    btnUp1 = NewButton(QStringLiteral("上移"), "btnUp1", page);
    btnDown1 = NewButton(QStringLiteral("下移"), "btnDown1", page);
    for (QPushButton* b : {btnAdd1, btnRemove1, btnUp1, btnDown1}) {
        b->setFixedWidth(64);
        buttons->addWidget(b);
    }
    // The leading stretch is item 0, so position 3 puts the 16-pixel gap between "< " and "上移".
    buttons->insertSpacing(3, 16);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 1);

    // Tab goes from the available fields through the buttons to the chosen ones.
    setTabOrder(lbAvailable1, btnAdd1);
    setTabOrder(btnAdd1, btnRemove1);
    setTabOrder(btnRemove1, btnUp1);
    setTabOrder(btnUp1, btnDown1);
    setTabOrder(btnDown1, lbSelected1);
    connect(btnAdd1, &QPushButton::clicked, this, &TDataExporterFrm::AddClick);
    connect(btnRemove1, &QPushButton::clicked, this, &TDataExporterFrm::RemoveClick);
    connect(btnUp1, &QPushButton::clicked, this, &TDataExporterFrm::UpClick);
    connect(btnDown1, &QPushButton::clicked, this, &TDataExporterFrm::DownClick);
    connect(lbAvailable1, &QListWidget::itemDoubleClicked, this, &TDataExporterFrm::AddClick);
    connect(lbSelected1, &QListWidget::itemDoubleClicked, this, &TDataExporterFrm::RemoveClick);
    for (QListWidget* list : {lbAvailable1, lbSelected1}) {
        // Both signals are watched because the selection can change without the current row
        // moving, and the other way round.
        connect(list, &QListWidget::itemSelectionChanged, this, &TDataExporterFrm::UpdateButtons);
        connect(list, &QListWidget::currentRowChanged, this, &TDataExporterFrm::UpdateButtons);
    }
    return page;
}

QWidget* TDataExporterFrm::BuildOutputPage() {
    auto* page = new QWidget(pcPages1);
    page->setObjectName(QStringLiteral("tsOutput1"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("输出"), page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);

    rgFormat1 = new QGroupBox(QStringLiteral("输出格式"), page);
    rgFormat1->setObjectName(QStringLiteral("rgFormat1"));
    auto* formatColumn = new QVBoxLayout(rgFormat1);
    formats_ = new QButtonGroup(this);
    formats_->setExclusive(true);
    for (const TExportFormatInfo& f : ExportFormats()) {
        auto* radio = new QRadioButton(f.ItemText, rgFormat1);
        radio->setObjectName(QStringLiteral("rbFormat%1").arg(int(f.Format)));
        // Each button's id is its format's enum value, so checkedId gives the format back.
        // SetFormatIndex indexes rbFormats1 by the same number, so the two agree when
        // ExportFormats lists formats in enum order from 0.
        formats_->addButton(radio, int(f.Format));
        formatColumn->addWidget(radio);
        rbFormats1.append(radio);
    }
    auto* encodingRow = new QHBoxLayout;
    encodingRow->addWidget(new QLabel(QStringLiteral("文本编码"), rgFormat1));
    cbEncoding1 = new TqzComboBox(rgFormat1);
    cbEncoding1->setObjectName(QStringLiteral("cbEncoding1"));
    // The combo rows are fixed: 0 is GBK and 1 is UTF-8, as Encoding and SetEncoding read them.
    cbEncoding1->addItem(QStringLiteral("GBK (简体中文)"));
    cbEncoding1->addItem(QStringLiteral("UTF-8"));
    encodingRow->addWidget(cbEncoding1);
    encodingRow->addStretch(1);
    formatColumn->addLayout(encodingRow);
    column->addWidget(rgFormat1);
    // idClicked fires only on user clicks; SetFormatIndex calls FormatChosen itself.
    connect(formats_, &QButtonGroup::idClicked, this, &TDataExporterFrm::FormatChosen);

    auto* place = new QGroupBox(QStringLiteral("输出位置"), page);
    place->setObjectName(QStringLiteral("gbPlace1"));
    auto* placeRow = new QHBoxLayout(place);
    placeRow->addWidget(new QLabel(QStringLiteral("文件"), place));
    edtFile1 = new TqzEdit(place);
    edtFile1->setObjectName(QStringLiteral("edtFile1"));
    edtFile1->SetTabOnEnter(true);
    placeRow->addWidget(edtFile1, 1);
    btnBrowse1 = NewButton(QStringLiteral("浏览..."), "btnBrowse1", place);
    placeRow->addWidget(btnBrowse1);
    column->addWidget(place);
    column->addStretch(1);
    connect(btnBrowse1, &QPushButton::clicked, this, &TDataExporterFrm::BrowseClick);
    return page;
}

// ---- the two lists ----

QString TDataExporterFrm::SelectedFields() const {
    QStringList labels;
    for (int i = 0; i < lbSelected1->count(); ++i)
        labels << lbSelected1->item(i)->text();
    // Uses CR LF separators; SetSelectedFields splits on LF and drops a trailing CR, so it reads
    // this form and plain LF text alike.
    return labels.join(QLatin1String("\r\n"));
}

void TDataExporterFrm::SetSelectedFields(const QString& labels) {
    if (labels.isEmpty())
        return;
    for (const QString& label : labels.split(QLatin1Char('\n'))) {
        // For "A\r\nB" the wanted labels are "A" then "B". Each line moves at most one item, the
        // first available one with exactly that text; a line with no match is skipped.
        const QString wanted = label.endsWith(QLatin1Char('\r')) ? label.chopped(1) : label;
        for (int i = 0; i < lbAvailable1->count(); ++i)
            if (lbAvailable1->item(i)->text() == wanted) {
                lbSelected1->addItem(lbAvailable1->takeItem(i));
                break;
            }
    }
    // The moves emit no click, so the button states are refreshed here.
    UpdateButtons();
}

QList<int> TDataExporterFrm::SelectedFieldIndexes() const {
    QList<int> indexes;
    for (int i = 0; i < lbSelected1->count(); ++i)
        indexes << lbSelected1->item(i)->data(Qt::UserRole).toInt();
    return indexes;
}

void TDataExporterFrm::MoveItem(QListWidget* from, QListWidget* to) {
    if (!HasSelection(from))
        return;
    const int row = from->currentRow();
    to->addItem(from->takeItem(row));
    // The same row is selected again in the source list, so the next item is ready for another
    // move. Taking row 2 of 3 leaves 2 rows, and row 1 is selected.
    from->clearSelection();
    SelectRow(from, row);
    UpdateButtons();
}

void TDataExporterFrm::AddClick() {
    MoveItem(lbAvailable1, lbSelected1);
}

void TDataExporterFrm::RemoveClick() {
    MoveItem(lbSelected1, lbAvailable1);
}

void TDataExporterFrm::UpClick() {
    if (!HasSelection(lbSelected1))
        return;
    const int row = lbSelected1->currentRow();
    if (row == 0)
        return;
    // Taking the row out and inserting it one place higher swaps it with its upper neighbour;
    // reselecting it lets repeated clicks keep moving the same field.
    lbSelected1->insertItem(row - 1, lbSelected1->takeItem(row));
    SelectRow(lbSelected1, row - 1);
}

void TDataExporterFrm::DownClick() {
    if (!HasSelection(lbSelected1))
        return;
    const int row = lbSelected1->currentRow();
    // The last row cannot move down.
    if (row == lbSelected1->count() - 1)
        return;
    lbSelected1->insertItem(row + 1, lbSelected1->takeItem(row));
    SelectRow(lbSelected1, row + 1);
}

void TDataExporterFrm::UpdateButtons() {
    btnAdd1->setEnabled(HasSelection(lbAvailable1));
    const bool chosen = HasSelection(lbSelected1);
    btnRemove1->setEnabled(chosen);
    btnUp1->setEnabled(chosen);
    btnDown1->setEnabled(chosen);
}

// ---- paging ----

int TDataExporterFrm::PageIndex() const {
    return pcPages1->currentIndex();
}

void TDataExporterFrm::ShowPage(int index) {
    pcPages1->setCurrentIndex(index);
    // Only the last page gets "确定(&N)", and Prior is disabled on the first page.
    const bool last = index == pcPages1->count() - 1;
    btnNext1->setText(last ? kFinish : kNext);
    btnPrior1->setEnabled(index > 0);
    UpdateButtons();
    // On the output page, focus goes to the checked format, or to the file edit when no format is
    // checked.
    if (index == 0)
        lbAvailable1->setFocus();
    else if (QAbstractButton* checked = formats_->checkedButton())
        checked->setFocus();
    else
        edtFile1->setFocus();
}

void TDataExporterFrm::NextClick() {
    if (PageIndex() < pcPages1->count() - 1)
        ShowPage(PageIndex() + 1);
    else
        accept();
}

void TDataExporterFrm::PriorClick() {
    if (PageIndex() == 0)
        return;
    // The result is reset to 0, so an Accepted result left by a refused finish is not taken for
    // finishing on a later close.
    setResult(0);
    ShowPage(PageIndex() - 1);
}

// ---- the output ----

int TDataExporterFrm::FormatIndex() const {
    return formats_->checkedId();
}

void TDataExporterFrm::SetFormatIndex(int index) {
    if (index < 0 || index >= int(rbFormats1.size())) {
        // An exclusive group will not uncheck its last checked button, so exclusivity is turned
        // off while all radios are cleared, then turned back on.
        formats_->setExclusive(false);
        for (QRadioButton* radio : rbFormats1)
            radio->setChecked(false);
        formats_->setExclusive(true);
        return;
    }
    rbFormats1[index]->setChecked(true);
    // setChecked does not emit idClicked, so FormatChosen is called directly to apply the encoding
    // state and extension.
    FormatChosen(index);
}

void TDataExporterFrm::FormatChosen(int index) {
    const auto format = TExportFormat(index);
    // A workbook carries its own encoding.
    cbEncoding1->setEnabled(format != TExportFormat::Xlsx);
    const QString typed = edtFile1->text().trimmed();
    // Only a non-empty name is rewritten; an empty edit stays empty.
    if (!typed.isEmpty())
        edtFile1->setText(WithExportExtension(typed, format));
}

TTextEncoding TDataExporterFrm::Encoding() const {
    // Row 1 is UTF-8; row 0, or no row at all, reads as GBK.
    return cbEncoding1->currentIndex() == 1 ? TTextEncoding::Utf8 : TTextEncoding::Gbk;
}

void TDataExporterFrm::SetEncoding(TTextEncoding encoding) {
    cbEncoding1->setCurrentIndex(encoding == TTextEncoding::Utf8 ? 1 : 0);
}

void TDataExporterFrm::BrowseClick() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog asks before replacing a file; finishing asks again whatever way the name came.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // With no format checked, the dialog gets no filter and no default suffix.
    if (FormatIndex() >= 0) {
        const TExportFormatInfo& f = ExportFormatInfo(TExportFormat(FormatIndex()));
        dialog.setNameFilter(f.Filter);
        dialog.setDefaultSuffix(f.Extension);
    }
    const QString typed = edtFile1->text().trimmed();
    // An empty edit starts browsing in ExportFolder(); a typed name is resolved the way Finish
    // would resolve it, so browsing opens where the file would go.
    if (typed.isEmpty())
        dialog.setDirectory(ExportFolder());
    else
        dialog.selectFile(ResolvedPath(typed));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    edtFile1->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

bool TDataExporterFrm::Finish() {
    // The checks run in wizard order: columns, then format, then file name. A failing check shows
    // its message and keeps the wizard open.
    if (lbSelected1->count() == 0) {
        ShowInfo(QStringLiteral("没有选择任何要导出的列,请返回上一步并选择."));
        return false;
    }
    if (FormatIndex() < 0) {
        ShowInfo(QStringLiteral("必须指定要导出的格式."));
        return false;
    }
    const QString typed = edtFile1->text().trimmed();
    if (typed.isEmpty()) {
        ShowInfo(QStringLiteral("必须指定要导出的文件位置."));
        edtFile1->setFocus();
        return false;
    }
    const QString path = ResolvedPath(typed);
    // A relative name is shown as the full path it resolved to.
    if (path != typed)
        edtFile1->setText(QDir::toNativeSeparators(path));  // the user sees where it went
    if (QFileInfo::exists(path) &&
        !Confirm(QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?")))
        return false;
    QString error;
    bool written, lossy = false, stopped = false;
    {
        TWaitCursor wait;
        // A large set takes a while: its progress, with a way to stop.
        QProgressDialog progress(QStringLiteral("正在导出..."), QStringLiteral("取消"), 0, 1, this);
        progress.setObjectName(QStringLiteral("ExportProgress"));
        progress.setWindowModality(Qt::WindowModal);
        // The progress window appears only when the export runs past 500 ms. With auto-reset off,
        // it does not reset when it reaches its maximum, so wasCanceled stays readable for the
        // whole export.
        progress.setMinimumDuration(500);
        progress.setAutoReset(false);
        written = ExportDataSet(
            *set_, ExportColumnsOf(*set_, SelectedFieldIndexes()), TExportFormat(FormatIndex()),
            Encoding(), path, &error, &lossy, [&](int done, int total) {
                // The maximum follows the reported total, with 1 as the floor, so an empty set
                // does not turn the window into a 0..0 busy bar.
                progress.setMaximum(qMax(1, total));
                progress.setValue(done);
                // Either the window's 取消 or the StopExport hook stops the export; from then on the
                // callback returns false.
                stopped = progress.wasCanceled() || (StopExport && StopExport(done, total));
                return !stopped;
            });
    }
    // A stopped export returns false without a message, and the wizard stays open.
    if (stopped)
        return false;
    if (!written) {
        ShowInfo(
            QStringLiteral("无法写入文件 %1:\r\n%2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // A workbook ignores the encoding, and its combo is disabled, so only text formats update the
    // remembered choice.
    if (TExportFormat(FormatIndex()) != TExportFormat::Xlsx)
        RememberExportEncoding(Encoding());
    // The count shown is the set's record count, or 0 when the set is not active.
    exported_ = set_->Active() ? set_->RecordCount() : 0;
    if (lossy)
        ShowInfo(
            QStringLiteral("有些字符在 GBK 编码中没有对应的字符,文件中写成了 \"?\"."
                           "要保留它们,请在\"文本编码\"中选择 UTF-8 再导出一次."));
    return true;
}

bool TDataExporterFrm::CloseQuery() {
    // Any close other than an accepted one goes through without checks.
    if (result() != QDialog::Accepted)
        return true;
    if (!Finish())
        return false;
    // The edit holds the resolved path by now, since Finish rewrote a relative name, so this is
    // the file just written.
    const QString path = QFileInfo(edtFile1->text().trimmed()).absoluteFilePath();
    if (Confirm(QStringLiteral("\r\n数据导出成功,共 %1条记录,是否现在就打开?    ").arg(exported_)))
        OpenFile(path, [path] {
            ShowInfo(QStringLiteral("没有找到能打开该文件的程序,文件已保存在:\r\n") +
                     QDir::toNativeSeparators(path));
        });
    return true;
}

void ExecuteDataExporter(QWidget* parent, TDataSet* set) {
    // The wizard lives on the stack for one modal run; the caller gets no result back.
    TDataExporterFrm frm(set, parent);
    frm.exec();
}
