/*
 * Builds the login dialog: a banner, an editable user box filled from LoginNames and preset to
 * InitialLoginName, and a masked password box. An accepted close runs AcceptLogin through
 * CloseQuery. A failed LoginWith makes CloseQuery return false and selects the password so it can
 * be typed again. On each show made by the program, the dialog centres itself on the primary
 * screen. It then focuses the password when a user name is already filled in.
 */
#include "shell/ui/LoginFrm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/ui/Pictures.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"

TLoginFrm::TLoginFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("LoginFrm"));
    setWindowTitle(QStringLiteral("登陆"));
    // No border icons: only the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(0, 0, 0, 8);
    imgBanner1 = new QLabel(ClientArea());
    imgBanner1->setObjectName(QStringLiteral("imgBanner1"));
    ShowPictureOrBand(imgBanner1, QStringLiteral("login-banner.png"), 72);
    column->addWidget(imgBanner1);

    auto* prompt = new QLabel(QStringLiteral("请输入您的用户名和密码:"), ClientArea());
    prompt->setObjectName(QStringLiteral("lblPrompt1"));
    prompt->setContentsMargins(16, 4, 16, 0);
    column->addWidget(prompt);

    auto* form = new QFormLayout;
    form->setContentsMargins(32, 4, 32, 0);
    cbUser1 = new TqzComboBox(ClientArea());
    cbUser1->setObjectName(QStringLiteral("cbUser1"));
    cbUser1->setEditable(true);
    // Names typed into the box are not added to its list.
    cbUser1->setInsertPolicy(QComboBox::NoInsert);
    cbUser1->addItems(LoginNames());
    cbUser1->setEditText(InitialLoginName());
    auto* password = new TqzEdit(ClientArea());
    // Enter in the password box logs in.
    password->SetTabOnEnter(false);
    connect(password, &QLineEdit::returnPressed, OkButton(), &QPushButton::click);
    edtPassword1 = password;
    edtPassword1->setObjectName(QStringLiteral("edtPassword1"));
    edtPassword1->setEchoMode(QLineEdit::Password);
    edtPassword1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    auto* userLabel = new QLabel(QStringLiteral("用户名(&U)"), ClientArea());
    // The & in each label gives an Alt shortcut that moves focus to the buddy field.
    userLabel->setBuddy(cbUser1);
    auto* passwordLabel = new QLabel(QStringLiteral("密码(&P)"), ClientArea());
    passwordLabel->setBuddy(edtPassword1);
    form->addRow(userLabel, cbUser1);
    form->addRow(passwordLabel, edtPassword1);
    column->addLayout(form);

    setMinimumWidth(360);
}

bool TLoginFrm::AcceptLogin() {
    if (LoginWith(cbUser1->currentText(), edtPassword1->text()))
        return true;
    // After a failed login, focus returns to the password with all of it selected, so typing
    // replaces it.
    edtPassword1->setFocus();
    edtPassword1->selectAll();
    return false;
}

bool TLoginFrm::CloseQuery() {
    // Only an accepted close tries to log in; cancelling closes without trying.
    return result() != QDialog::Accepted || AcceptLogin();
}

void TLoginFrm::showEvent(QShowEvent* event) {
    TADlgFrm::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, keep the
    // position and focus the user left.
    if (event->spontaneous())
        return;
    // Centred on the screen rather than near the mouse.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                 screen->availableGeometry())
                 .topLeft());
    // With no preset name the user box takes focus; otherwise focus goes straight to the password.
    if (cbUser1->currentText().isEmpty())
        cbUser1->setFocus();
    else
        edtPassword1->setFocus();
}

bool TLoginFrmDialog::Execute() {
    TLoginFrm frm;
    // True only when exec ends with the dialog accepted.
    return frm.exec() == QDialog::Accepted;
}
