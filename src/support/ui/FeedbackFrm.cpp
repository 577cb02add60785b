/*
 * Builds the feedback dialog: a list of topics, a memo for the answer, six contact boxes prefilled
 * from the company record, and a check box bound to the feedback-prompt setting. When the user
 * submits, Fields reads the widgets into a TFeedbackFields, FeedbackText turns that into text, and
 * Submit posts it through PostToSupport. CloseQuery lets the form close whatever the post gave.
 * The constructor reads the setting once and each click writes it, both inside RunCommand.
 */
#include "support/ui/FeedbackFrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/Company.h"
#include "data/KeyValue2.h"
#include "shell/ui/Application.h"
#include "support/SupportMessages.h"
#include "support/ui/SupportHeader.h"
#include "support/ui/SupportPost.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzMemo.h"

namespace {

// Each contact box is a TqzEdit with the given object name and is at least 200 pixels wide. The
// group box passed as parent owns it.
QLineEdit* ContactBox(const QString& name, QWidget* parent) {
    auto* edit = new TqzEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(200);
    return edit;
}

}  // namespace

TFeedbackFrm::TFeedbackFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("FeedbackFrm"));
    setWindowTitle(QStringLiteral("用户反馈表"));
    OkButton()->setText(QStringLiteral("提交(&S)"));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(SupportHeader(
        QStringLiteral("用户反馈表"),
        QStringLiteral("感谢您使用本软件！您的意见和建议将帮助我们把它做得更好。"), ClientArea()));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 4, 16, 0);
    const QStringList topics = {
        QStringLiteral("请参考以下几个主题发表您的看法或意见："),
        QStringLiteral("1.您希望添加哪些新功能"),
        QStringLiteral("2.现有功能哪些是做得不够好，需要改进或是无用的，可以删除"),
        QStringLiteral("3.与您曾经用过的软件相比较，哪些是值得借鉴的"),
        QStringLiteral("4.您希望本公司将来研制哪一类软件"),
        QStringLiteral("5.本类软件，您的心理价位是多少"),
        QStringLiteral("6.您的需求及其他值得反馈的内容"),
    };
    for (int i = 0; i < topics.size(); ++i) {
        auto* topic = new QLabel(topics[i], ClientArea());
        // The heading stays flush left, and the numbered topics under it are indented by 16
        // pixels.
        if (i > 0)
            topic->setContentsMargins(16, 0, 0, 0);
        body->addWidget(topic);
    }
    memNote1 = new TqzMemo(ClientArea());
    memNote1->setObjectName(QStringLiteral("memNote1"));
    memNote1->setMinimumHeight(140);
    body->addWidget(memNote1, 1);

    auto* contact = new QGroupBox(QStringLiteral("请留下您的联系方式(不是必须)"), ClientArea());
    contact->setObjectName(QStringLiteral("grpContact1"));
    auto* grid = new QGridLayout(contact);
    // Made row by row, so Tab walks each row from left to right.
    edtCompany1 = ContactBox(QStringLiteral("edtCompany1"), contact);
    edtLinkman1 = ContactBox(QStringLiteral("edtLinkman1"), contact);
    edtAddress1 = ContactBox(QStringLiteral("edtAddress1"), contact);
    edtLinkTel1 = ContactBox(QStringLiteral("edtLinkTel1"), contact);
    edtZip1 = ContactBox(QStringLiteral("edtZip1"), contact);
    edtEmail1 = ContactBox(QStringLiteral("edtEmail1"), contact);
    const struct {
        const char* label;
        QLineEdit* box;
    } rows[] = {{"用户名称：", edtCompany1}, {"联系人：", edtLinkman1}, {"通信地址：", edtAddress1},
                {"联系电话：", edtLinkTel1}, {"邮政编码：", edtZip1},   {"E-mail：", edtEmail1}};
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(QString::fromUtf8(rows[i].label), contact);
        label->setBuddy(rows[i].box);
        // Each row holds two label/box pairs: i / 2 is the row and (i % 2) * 2 the label's column.
        // For i = 3, the phone, that gives row 1, with the label in column 2 and the box in column
        // 3.
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(rows[i].box, i / 2, (i % 2) * 2 + 1);
    }
    // Columns 1 and 3 hold the boxes, so only the boxes grow with the window.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    body->addWidget(contact);

    chkShowAtExit1 = new QCheckBox(QStringLiteral("退出系统时请显示此反馈表单"), ClientArea());
    chkShowAtExit1->setObjectName(QStringLiteral("chkShowAtExit1"));
    body->addWidget(chkShowAtExit1);
    column->addLayout(body, 1);

    // Runs only after every box and the memo exist, since it writes into them.
    FillFromCompany();
    RunCommand([this] { chkShowAtExit1->setChecked(AppKeyValue2().FeedbackPrompt()); });
    // The new state is written at the click itself, so the setting changes even if the form is
    // then cancelled.
    connect(chkShowAtExit1, &QCheckBox::clicked, this, [](bool checked) {
        RunCommand([checked] { AppKeyValue2().SetFeedbackPrompt(checked); });
    });
}

void TFeedbackFrm::FillFromCompany() {
    const TCompany& company = AppCompany();
    edtCompany1->setText(company.CompanyName);
    edtAddress1->setText(company.Address);
    edtZip1->setText(company.Zip);
    edtLinkman1->setText(company.Manager);
    edtLinkTel1->setText(company.Tel);
    // The e-mail box and the memo are cleared rather than filled, so calling this again resets
    // them too.
    edtEmail1->clear();
    memNote1->clear();
}

TFeedbackFields TFeedbackFrm::Fields() const {
    TFeedbackFields fields;
    fields.Company = edtCompany1->text();
    fields.Address = edtAddress1->text();
    fields.Zip = edtZip1->text();
    fields.Linkman = edtLinkman1->text();
    fields.LinkTel = edtLinkTel1->text();
    fields.Email = edtEmail1->text();
    fields.Note = memNote1->toPlainText();
    return fields;
}

bool TFeedbackFrm::Submit() {
    return PostToSupport(FeedbackText(Fields()), FeedbackSentText);
}

bool TFeedbackFrm::CloseQuery() {
    // Submit's outcome is ignored: the form closes after a successful or a failed post, and Cancel
    // closes it without posting.
    if (result() == QDialog::Accepted)
        Submit();
    return true;
}

void TFeedbackFrm::showEvent(QShowEvent* event) {
    TADlgFrm::showEvent(event);
    // Only for a show the program asked for, not one the window system sends, such as a restore.
    // The form is centred on the screen it is on.
    if (!event->spontaneous())
        CentreWindow(this, nullptr);
}

void ShowFeedback(QWidget* parent) {
    TFeedbackFrm frm(parent);
    frm.exec();
}
