#pragma once

#include "shell/ui/AInfoDlgFrm.h"

class QLabel;
class QPushButton;

// The about box ("关于..."): the product, its version and code, the folder it is installed in
// (a click opens it in the file manager), the database it works on, and "用户信息", the
// company's information.
class TaboutFrm : public TAInfoDlgFrm {
    Q_OBJECT
public:
    explicit TaboutFrm(QWidget* parent = nullptr);

    QLabel* lblProductName1;
    QLabel* lblVersion1;
    QLabel* lblProductCode1;
    QLabel* lblPath1;
    QLabel* lblDataSource1;
    QPushButton* btnUserInfo1;

    // Opens the program's folder with the desktop's file manager.
    void OpenInstallFolder();
    // The company dialog; only an operator with the right to set the company may change it.
    void ShowUserInfo();

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the about box modally, centred on `parent`.
void ShowAbout(QWidget* parent);
