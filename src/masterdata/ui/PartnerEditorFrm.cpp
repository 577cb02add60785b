/*
 * Builds and runs the modal dialog that edits one supplier or client record. The constructor lays
 * the boxes out as label-and-box pairs, two pairs to a row, and fills them from the record;
 * BuildRecord reads them back into a record that keeps the shown Id. On an accepted close,
 * CloseQuery checks the right for the kind and that the name is not blank, then hands the record
 * to the store callback and stays open if the callback refuses it. EditSupplier and EditClient
 * check the same right before the dialog is built and report whether it closed accepted.
 */
#include "masterdata/ui/PartnerEditorFrm.h"

#include <QGridLayout>
#include <QLabel>

#include "data/Captions.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzMemo.h"

namespace {

// The labels of the boxes, in the order the editor shows them.
struct TPartnerLabels {
    // Lawman is the one label a supplier never shows: the supplier editor builds no box for it, so
    // that empty text is never placed.
    QString Name, LookId, Linkman, Tel, Fax, Addr, Zip, Bank, BankId, TaxId, Lawman, Url, Email,
        Note;
};

TPartnerLabels SupplierLabels() {
    return {QStringLiteral("名称"),
            QStringLiteral("助查码"),
            QStringLiteral("联系人"),
            QStringLiteral("联系电话"),
            QStringLiteral("传真号码"),
            QStringLiteral("联系地址"),
            QStringLiteral("邮编"),
            QStringLiteral("开户银行"),
            QStringLiteral("银行帐号"),
            QStringLiteral("税号"),
            QString(),
            QStringLiteral("网址"),
            QStringLiteral("电子邮件"),
            QStringLiteral("备注")};
}

// Client labels are read from the captions the user set each time this is called; supplier labels
// are fixed.
TPartnerLabels ClientLabels() {
    const TCaptions& c = AppCaptions();
    return {c.ClientName,   c.ClientLookId, c.ClientLinkman, c.ClientTel,    c.ClientFax,
            c.ClientAddr,   c.ClientZip,    c.ClientBank,    c.ClientBankId, c.ClientTaxId,
            c.ClientLawman, c.ClientUrl,    c.ClientEmail,   c.ClientNote};
}

// Client maps to 9 and supplier to 10, the same Right constants the entry functions check.
int RightOf(TPartnerKind kind) {
    return kind == TPartnerKind::Client ? TClientEditorFrm::Right : TSupplierEditorFrm::Right;
}

}  // namespace

TPartnerEditorFrm::TPartnerEditorFrm(TPartnerKind kind, const RClient& record, TStore store,
                                     QWidget* parent)
    : TADlgFrm(parent), kind_(kind), store_(std::move(store)), id_(record.Id) {
    // An Id of zero or below marks a new record, titled "新建"; a stored record is titled by its
    // name.
    setWindowTitle(record.Id <= 0 ? QStringLiteral("新建") : record.Name);
    const TPartnerLabels labels = kind == TPartnerKind::Client ? ClientLabels() : SupplierLabels();

    auto* grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(12, 12, 12, 8);
    grid->setHorizontalSpacing(8);
    // Only the box columns 1 and 3 stretch, so the labels in columns 0 and 2 keep their natural
    // width when the dialog widens.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    int row = 0;
    int column = 0;
    // Boxes fill two columns of label and box, left to right, top to bottom; a wide box takes
    // a row of its own.
    auto place = [&](const QString& caption, QWidget* box, bool wide) {
        // Example for a client: Name is wide and fills row 0, columns 1 to 3. LookId and Linkman
        // share row 1, and Tel and Fax share row 2. Addr takes row 3. Zip, Bank, BankId, TaxId,
        // Lawman and Url fill rows 4 to 6. Email sits at row 7, column 0, so the wide memo first
        // jumps to row 8. For a supplier, which has no Lawman, Email ends row 6 and the memo takes
        // row 7.
        if (wide && column > 0) {
            column = 0;
            ++row;
        }
        auto* label = new QLabel(caption, ClientArea());
        label->setBuddy(box);
        // A memo's label stays beside its first line.
        const bool tall = qobject_cast<TqzMemo*>(box) != nullptr;
        grid->addWidget(label, row, column * 2,
                        Qt::AlignRight | (tall ? Qt::AlignTop : Qt::AlignVCenter));
        grid->addWidget(box, row, column * 2 + 1, 1, wide ? 3 : 1);
        // A wide box counts as two pairs, so the check below always ends its row.
        column += wide ? 2 : 1;
        if (column >= 2) {
            column = 0;
            ++row;
        }
    };
    auto edit = [&](const QString& caption, const char* name, int maxLength, bool wide = false) {
        auto* box = new TqzEdit(ClientArea());
        box->setObjectName(QLatin1String(name));
        box->setMaxLength(maxLength);
        place(caption, box, wide);
        return box;
    };
    edtName1 = edit(labels.Name, "edtName1", 50, true);
    edtLookId1 = edit(labels.LookId, "edtLookId1", 20);
    edtLinkman1 = edit(labels.Linkman, "edtLinkman1", 30);
    edtTel1 = edit(labels.Tel, "edtTel1", 50);
    edtFax1 = edit(labels.Fax, "edtFax1", 50);
    edtAddr1 = edit(labels.Addr, "edtAddr1", 50, true);
    edtZip1 = edit(labels.Zip, "edtZip1", 6);
    edtBank1 = edit(labels.Bank, "edtBank1", 50);
    edtBankId1 = edit(labels.BankId, "edtBankId1", 30);
    edtTaxId1 = edit(labels.TaxId, "edtTaxId1", 30);
    // Only a client gets a Lawman box; for a supplier, edtLawman1 keeps its null default, which
    // the filling below and BuildRecord both test.
    if (kind == TPartnerKind::Client)
        edtLawman1 = edit(labels.Lawman, "edtLawman1", 20);
    edtUrl1 = edit(labels.Url, "edtUrl1", 50);
    edtEmail1 = edit(labels.Email, "edtEmail1", 50);
    memNote1 = new TqzMemo(ClientArea());
    memNote1->setObjectName(QStringLiteral("memNote1"));
    memNote1->setFixedHeight(64);
    place(labels.Note, memNote1, true);

    edtName1->setText(record.Name);
    edtLookId1->setText(record.LookId);
    edtLinkman1->setText(record.Linkman);
    edtTel1->setText(record.Tel);
    edtFax1->setText(record.Fax);
    edtAddr1->setText(record.Addr);
    edtZip1->setText(record.Zip);
    edtBank1->setText(record.Bank);
    edtBankId1->setText(record.BankId);
    edtTaxId1->setText(record.TaxId);
    if (edtLawman1)
        edtLawman1->setText(record.Lawman);
    edtUrl1->setText(record.Url);
    edtEmail1->setText(record.Email);
    memNote1->setPlainText(record.Note);

    PutBandLast();
    // The width is fixed at 560 while the height follows the layout's size hint, so every row
    // fits.
    resize(560, sizeHint().height());
}

void TPartnerEditorFrm::showEvent(QShowEvent* event) {
    TADlgFrm::showEvent(event);
    // Focus goes to the name after the base class has shown the dialog, so each showing starts on
    // the one required box.
    edtName1->setFocus();
}

RClient TPartnerEditorFrm::BuildRecord() const {
    RClient record;
    record.Id = id_;
    record.Name = edtName1->text();
    record.LookId = edtLookId1->text();
    record.Linkman = edtLinkman1->text();
    record.Tel = edtTel1->text();
    record.Fax = edtFax1->text();
    record.Addr = edtAddr1->text();
    record.Zip = edtZip1->text();
    record.Bank = edtBank1->text();
    record.BankId = edtBankId1->text();
    record.TaxId = edtTaxId1->text();
    if (edtLawman1)
        record.Lawman = edtLawman1->text();
    record.Url = edtUrl1->text();
    record.Email = edtEmail1->text();
    record.Note = memNote1->toPlainText();
    return record;
}

bool TPartnerEditorFrm::CloseQuery() {
    if (result() != QDialog::Accepted)
        return true;
    AppOperator().CheckRight(RightOf(kind_));
    // A name of only spaces counts as empty. The message uses the same label the box shows, and
    // the dialog stays open with focus on the name.
    if (edtName1->text().trimmed().isEmpty()) {
        const QString label =
            kind_ == TPartnerKind::Client ? ClientLabels().Name : SupplierLabels().Name;
        ShowInfo(label + QStringLiteral(" 必须填写."));
        edtName1->setFocus();
        return false;
    }
    RClient record = BuildRecord();
    // With no store callback, the record counts as stored and the dialog closes.
    const bool stored = !store_ || store_(record);
    // A store that wrote the row but then failed a later step (a picker refusing the new
    // partner) leaves the dialog open: a second "确定" must update that row, not add another.
    id_ = record.Id;
    return stored;
}

TSupplierEditorFrm::TSupplierEditorFrm(const RSupplier& record, TStore store, QWidget* parent)
    : TPartnerEditorFrm(TPartnerKind::Supplier, record, std::move(store), parent) {
    setObjectName(QStringLiteral("SupplierEditorFrm"));
}

TClientEditorFrm::TClientEditorFrm(const RClient& record, TStore store, QWidget* parent)
    : TPartnerEditorFrm(TPartnerKind::Client, record, std::move(store), parent) {
    setObjectName(QStringLiteral("ClientEditorFrm"));
}

bool EditSupplier(const RSupplier& record, const TPartnerEditorFrm::TStore& store, QWidget* owner) {
    AppOperator().CheckRight(TSupplierEditorFrm::Right);
    TSupplierEditorFrm frm(record, store, owner);
    return frm.exec() == QDialog::Accepted;
}

bool EditClient(const RClient& record, const TPartnerEditorFrm::TStore& store, QWidget* owner) {
    AppOperator().CheckRight(TClientEditorFrm::Right);
    TClientEditorFrm frm(record, store, owner);
    return frm.exec() == QDialog::Accepted;
}
