/*
 * Builds the company information dialog on the base dialog's client area as a form of
 * length-limited line boxes and a memo. FillFrom loads a company record into the boxes before the
 * dialog runs. CopyTo writes the boxes back only after OK, so TCompanyInfoDialog::Execute leaves
 * the record untouched on Cancel.
 */
#include "shell/ui/CompanyInfoFrm.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzMemo.h"

namespace {

// Creates a TqzEdit with the given object name; text typed or set beyond maxLength is cut to that
// many characters, so a longer stored value is shortened on display.
QLineEdit* Box(const QString& name, int maxLength, QWidget* parent) {
    auto* edit = new TqzEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

}  // namespace

TCompanyInfoFrm::TCompanyInfoFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("CompanyInfoFrm"));
    setWindowTitle(QStringLiteral("公司信息"));
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(16, 16, 16, 8);
    // The limits are those of the company table's columns.
    edtCompanyName1 = Box(QStringLiteral("edtCompanyName1"), 100, ClientArea());
    edtLawman1 = Box(QStringLiteral("edtLawman1"), 50, ClientArea());
    edtTel1 = Box(QStringLiteral("edtTel1"), 50, ClientArea());
    edtFax1 = Box(QStringLiteral("edtFax1"), 50, ClientArea());
    edtAddress1 = Box(QStringLiteral("edtAddress1"), 200, ClientArea());
    edtZip1 = Box(QStringLiteral("edtZip1"), 20, ClientArea());
    // The profile memo has no length limit, unlike the boxes.
    memProfile1 = new TqzMemo(ClientArea());
    memProfile1->setObjectName(QStringLiteral("memProfile1"));
    form->addRow(QStringLiteral("企业名称"), edtCompanyName1);
    form->addRow(QStringLiteral("负责人"), edtLawman1);
    form->addRow(QStringLiteral("联系电话"), edtTel1);
    form->addRow(QStringLiteral("传真号码"), edtFax1);
    form->addRow(QStringLiteral("地址"), edtAddress1);
    form->addRow(QStringLiteral("邮编"), edtZip1);
    form->addRow(QStringLiteral("公司简介"), memProfile1);
    setMinimumWidth(420);
}

QString TCompanyInfoFrm::CompanyName() const {
    return edtCompanyName1->text();
}
QString TCompanyInfoFrm::Lawman() const {
    return edtLawman1->text();
}
QString TCompanyInfoFrm::Tel() const {
    return edtTel1->text();
}
QString TCompanyInfoFrm::Address() const {
    return edtAddress1->text();
}
QString TCompanyInfoFrm::Zip() const {
    return edtZip1->text();
}
QString TCompanyInfoFrm::Fax() const {
    return edtFax1->text();
}
QString TCompanyInfoFrm::Profile() const {
    return memProfile1->toPlainText();
}

// Only OK is disabled for readOnly; the boxes stay editable, but Ctrl+Enter checks OK's state and
// does not accept either.
void TCompanyInfoFrm::FillFrom(const TCompany& company, bool readOnly) {
    edtCompanyName1->setText(company.CompanyName);
    edtLawman1->setText(company.Manager);
    edtTel1->setText(company.Tel);
    edtFax1->setText(company.Fax);
    edtAddress1->setText(company.Address);
    edtZip1->setText(company.Zip);
    memProfile1->setPlainText(company.Profile);
    OkButton()->setEnabled(!readOnly);
}

// Lawman goes back into Manager, mirroring FillFrom.
void TCompanyInfoFrm::CopyTo(TCompany& company) const {
    company.CompanyName = CompanyName();
    company.Manager = Lawman();
    company.Tel = Tel();
    company.Fax = Fax();
    company.Address = Address();
    company.Zip = Zip();
    company.Profile = Profile();
}

// The window is built on the stack for each call, and the record changes only when exec returns
// Accepted.
bool TCompanyInfoDialog::Execute(TCompany& company, bool readOnly) {
    TCompanyInfoFrm frm;
    frm.FillFrom(company, readOnly);
    if (frm.exec() != QDialog::Accepted)
        return false;
    frm.CopyTo(company);
    return true;
}
