/*
 * Two-page filter dialog: the first page picks a field from a list, the second takes a keyword,
 * and FilterText builds the filter from both through ContainsLiterally. SetFields fills the list
 * and returns to the first page. UpdateButtons keeps the button band in step with the page and the
 * selection, and CloseQuery refuses acceptance until a field is chosen on the keyword page.
 */
#include "widgets/ui/FltrDlgFrm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "data/WhereText.h"
#include "widgets/ui/EnterFocus.h"
#include "widgets/ui/qzEdit.h"

namespace {

// Each page is a column with its title label on top; callers add their controls to that layout.
QWidget* NewPage(QStackedWidget* pages, const QString& title, const char* name) {
    auto* page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 4);
    column->addWidget(new QLabel(title, page));
    pages->addWidget(page);
    return page;
}

// With autoDefault off, a focused band button does not become the default, so Enter is left to the
// dialog's own handling.
QPushButton* NewBandButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TFltrDlgFrm::TFltrDlgFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("FltrDlgFrm"));
    setWindowTitle(QStringLiteral("过滤"));
    OkButton()->setText(QStringLiteral("确定"));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(0, 0, 0, 0);
    pcPages1 = new QStackedWidget(ClientArea());
    pcPages1->setObjectName(QStringLiteral("pcPages1"));
    column->addWidget(pcPages1);

    QWidget* fieldsPage = NewPage(pcPages1, QStringLiteral("请选择过滤项目"), "tsFields1");
    lbFields1 = new QListWidget(fieldsPage);
    lbFields1->setObjectName(QStringLiteral("lbFields1"));
    lbFields1->setToolTip(QStringLiteral("双击选择快捷确认"));
    lbFields1->setMinimumSize(260, 220);
    fieldsPage->layout()->addWidget(lbFields1);

    QWidget* keywordPage = NewPage(pcPages1, QStringLiteral("请输入关键字"), "tsKeyword1");
    edtKeyword1 = new TqzEdit(keywordPage);
    edtKeyword1->setObjectName(QStringLiteral("edtKeyword1"));
    // Enter in the keyword box must not move the focus; it clicks OK instead through
    // returnPressed, connected below.
    edtKeyword1->SetTabOnEnter(false);
    auto* keywordColumn = static_cast<QVBoxLayout*>(keywordPage->layout());
    keywordColumn->addWidget(edtKeyword1);
    keywordColumn->addStretch(1);

    btnBack1 = NewBandButton(QStringLiteral("上一步"), "btnBack1", Band());
    btnNext1 = NewBandButton(QStringLiteral("下一步"), "btnNext1", Band());
    // Each button is inserted at OK's current index, so Back ends up before Next and both sit just
    // before OK.
    BandLayout()->insertWidget(BandLayout()->indexOf(OkButton()), btnBack1);
    BandLayout()->insertWidget(BandLayout()->indexOf(OkButton()), btnNext1);

    connect(lbFields1, &QListWidget::currentRowChanged, this, &TFltrDlgFrm::UpdateButtons);
    connect(lbFields1, &QListWidget::itemSelectionChanged, this, &TFltrDlgFrm::UpdateButtons);
    connect(lbFields1, &QListWidget::itemDoubleClicked, this, &TFltrDlgFrm::GoNext);
    lbFields1->installEventFilter(this);
    connect(btnNext1, &QPushButton::clicked, this, &TFltrDlgFrm::GoNext);
    connect(btnBack1, &QPushButton::clicked, this, &TFltrDlgFrm::GoBack);
    connect(edtKeyword1, &QLineEdit::returnPressed, OkButton(), &QPushButton::click);
    // Sets the first page's button state before any field is loaded.
    UpdateButtons();
}

void TFltrDlgFrm::SetFields(const RFieldChoices& fields) {
    fields_ = fields;
    lbFields1->clear();
    for (const RFieldChoice& field : fields)
        lbFields1->addItem(field.Label);
    if (!fields.isEmpty())
        lbFields1->setCurrentRow(0);
    // A freshly filled list always starts on the field page with the buttons refreshed.
    GoBack();
}

QString TFltrDlgFrm::SelectedField() const {
    const int row = lbFields1->currentRow();
    // A current row that is not selected counts as no choice, and the row is also checked against
    // fields_ so the list and the choices cannot disagree.
    if (row < 0 || row >= fields_.size() || !lbFields1->item(row)->isSelected())
        return QString();
    return fields_[row].FieldName;
}

// Without a chosen field nothing happens, so the keyword page is never shown with no field.
void TFltrDlgFrm::GoNext() {
    if (SelectedField().isEmpty())
        return;
    pcPages1->setCurrentIndex(1);
    UpdateButtons();
    edtKeyword1->setFocus();
}

void TFltrDlgFrm::GoBack() {
    pcPages1->setCurrentIndex(0);
    UpdateButtons();
    lbFields1->setFocus();
}

bool TFltrDlgFrm::OnKeywordPage() const {
    return pcPages1->currentIndex() == 1;
}

QString TFltrDlgFrm::FilterText() const {
    const QString keyword = edtKeyword1->text();
    // An empty keyword yields an empty filter text.
    if (keyword.isEmpty())
        return QString();
    return ContainsLiterally(SelectedField(), keyword);
}

// Shift+Enter, and Enter with no field chosen, go on to the base class.
bool TFltrDlgFrm::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the chosen field moves on, as a double-click does.
    if (watched == lbFields1 && event->type() == QEvent::KeyPress &&
        IsMoveOnEnterKey(static_cast<QKeyEvent*>(event)) &&
        !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier) &&
        !SelectedField().isEmpty()) {
        GoNext();
        return true;
    }
    return TADlgFrm::eventFilter(watched, event);
}

bool TFltrDlgFrm::CloseQuery() {
    // Any result other than accepted always closes; acceptance needs the keyword page and a
    // selected field.
    return result() != QDialog::Accepted || (OnKeywordPage() && !SelectedField().isEmpty());
}

void TFltrDlgFrm::UpdateButtons() {
    const bool keyword = OnKeywordPage();
    btnBack1->setVisible(keyword);
    btnNext1->setVisible(!keyword);
    // Next is shown only on the field page and works only with a selected field; Back and OK
    // appear only on the keyword page.
    btnNext1->setEnabled(!SelectedField().isEmpty());
    OkButton()->setVisible(keyword);
    OkButton()->setEnabled(keyword);
}
