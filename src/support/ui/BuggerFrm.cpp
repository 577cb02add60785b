/*
 * Builds the error report dialog around a memo holding the report, and sends the memo's text, as
 * the user edited it, through PostToSupport. CloseQuery lets Cancel close at once but lets OK
 * close only after the server took the post.
 */
#include "support/ui/BuggerFrm.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "shell/ui/OwnerWindow.h"
#include "support/SupportMessages.h"
#include "support/ui/SupportHeader.h"
#include "support/ui/SupportPost.h"
#include "widgets/ui/qzMemo.h"

TBuggerFrm::TBuggerFrm(const QString& report, QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("BuggerFrm"));
    setWindowTitle(QStringLiteral("错误与缺陷报告"));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(
        SupportHeader(QStringLiteral("使用在线报告工具！"), QStringLiteral("欢迎"), ClientArea()));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 4, 16, 0);
    body->addWidget(new QLabel(QStringLiteral("请将以下信息反馈给我们，以便能帮助我们解决此问题："),
                               ClientArea()));
    auto* memo = new TqzMemo(ClientArea());
    memo->setObjectName(QStringLiteral("memReport1"));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The labels are padded to one column: a fixed-pitch face keeps them aligned.
    QFont fixed(QStringLiteral("WenQuanYi Micro Hei Mono"));
    fixed.setStyleHint(QFont::Monospace);
    // Only the face changes: the memo keeps the dialog's own point size.
    fixed.setPointSize(font().pointSize());
    memo->setFont(fixed);
    memo->setPlainText(report);
    memo->setMinimumSize(600, 380);
    // Kept in the public field so Send reads the text as edited.
    memReport1 = memo;
    body->addWidget(memo, 1);
    body->addWidget(new QLabel(QStringLiteral("谢谢您的支持！我们将做得更好！"), ClientArea()));
    auto* online = new QLabel(QStringLiteral("请务必确定您已连上互联网."), ClientArea());
    online->setObjectName(QStringLiteral("lblOnline1"));
    body->addWidget(online);
    column->addLayout(body, 1);
}

bool TBuggerFrm::Send() {
    return PostToSupport(memReport1->toPlainText(), ReportSentText);
}

bool TBuggerFrm::CloseQuery() {
    // Send runs only for OK, through short-circuit evaluation. A failed send returns false, which
    // keeps the window open.
    return result() != QDialog::Accepted || Send();
}

void ShowBuggerFrm(const QString& report) {
    // Parented to OwnerWindow and run modally on the stack, so the dialog is destroyed when exec
    // returns.
    TBuggerFrm frm(report, OwnerWindow());
    frm.exec();
}
