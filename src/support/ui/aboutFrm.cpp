/*
 * Builds the about box: labels with the product name, version, product code, install folder and
 * data source, plus a user-information button in the button band. The folder label is a link that
 * opens the folder with the desktop. The button opens the company dialog, read-only unless the
 * operator holds right 10000, and both actions run through RunCommand. On the program's own show,
 * the box centres over its parent's window, sets the tab order and focuses the close button.
 */
#include "support/ui/aboutFrm.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/Company.h"
#include "data/Database.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "shell/AppIdentity.h"
#include "shell/ProgramFolder.h"
#include "shell/ui/Application.h"
#include "support/ui/SupportHeader.h"
#include "widgets/ui/DesktopOpen.h"

namespace {

// The right to set the company's information.
constexpr int CompanyRight = 10000;

QLabel* Value(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // The user can select a value with the mouse to copy it, but cannot edit it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

TaboutFrm::TaboutFrm(QWidget* parent) : TAInfoDlgFrm(parent) {
    setObjectName(QStringLiteral("aboutFrm"));
    setWindowTitle(QStringLiteral("关于..."));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(SupportHeader(AppTitle, QStringLiteral("仓库管理, 库存核算"), ClientArea()));

    auto* form = new QFormLayout;
    form->setContentsMargins(24, 8, 24, 0);
    form->setHorizontalSpacing(12);
    lblProductName1 = Value(QStringLiteral("lblProductName1"), AppTitle, ClientArea());
    lblVersion1 = Value(QStringLiteral("lblVersion1"), AppEdition + QLatin1Char(' ') + AppBuild(),
                        ClientArea());
    lblProductCode1 = Value(QStringLiteral("lblProductCode1"), AppProductCode, ClientArea());
    const QString folder = QDir::toNativeSeparators(ProgramFolder());
    // The path is HTML-escaped so that characters such as & or < show literally in the rich-text
    // link. The href is only a tag: the linkActivated handler below ignores it.
    lblPath1 = new QLabel(QStringLiteral("<a href=\"folder\">%1</a>").arg(folder.toHtmlEscaped()),
                          ClientArea());
    lblPath1->setObjectName(QStringLiteral("lblPath1"));
    lblPath1->setTextFormat(Qt::RichText);
    lblPath1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblPath1->setToolTip(QStringLiteral("打开安装文件夹"));
    connect(lblPath1, &QLabel::linkActivated, this,
            [this] { RunCommand([this] { OpenInstallFolder(); }); });
    // The data source is read once, when the box is built.
    lblDataSource1 =
        Value(QStringLiteral("lblDataSource1"), AppDatabase().GetDataSource(), ClientArea());
    form->addRow(QStringLiteral("产品名称:"), lblProductName1);
    form->addRow(QStringLiteral("产品版本:"), lblVersion1);
    form->addRow(QStringLiteral("产品代码:"), lblProductCode1);
    form->addRow(QStringLiteral("安装路径:"), lblPath1);
    form->addRow(QStringLiteral("数据源:"), lblDataSource1);
    column->addLayout(form);
    auto* notice =
        new QLabel(QStringLiteral("本软件受著作权法保护, 未经许可不得复制或传播其全部或部分内容。"),
                   ClientArea());
    notice->setObjectName(QStringLiteral("lblNotice1"));
    notice->setContentsMargins(24, 12, 24, 0);
    column->addWidget(notice);
    column->addStretch(1);

    btnUserInfo1 = new QPushButton(QStringLiteral("用户信息"), Band());
    btnUserInfo1->setObjectName(QStringLiteral("btnUserInfo1"));
    // Not auto-default, so Enter does not press it.
    btnUserInfo1->setAutoDefault(false);
    BandLayout()->insertWidget(1, btnUserInfo1);  // right of the stretch, left of "关闭"
    connect(btnUserInfo1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { ShowUserInfo(); }); });
}

void TaboutFrm::OpenInstallFolder() {
    const QString folder = ProgramFolder();
    // The lambda's message names the folder with native separators.
    OpenWithDesktop(folder, this, [folder] {
        ShowInfo(QStringLiteral("无法打开文件夹:\r\n") + QDir::toNativeSeparators(folder));
    });
}

void TaboutFrm::ShowUserInfo() {
    // The argument is true when the operator lacks right 10000, the company right.
    AppCompany().EditCompany(!AppOperator().HasRight(CompanyRight));
}

void TaboutFrm::showEvent(QShowEvent* event) {
    TAInfoDlgFrm::showEvent(event);
    // A spontaneous show, such as a restore by the window system, keeps the position and focus the
    // user left.
    if (event->spontaneous())
        return;
    // Centred over the parent's top-level window, or over the screen when there is no parent.
    CentreWindow(this, parentWidget() ? parentWidget()->window() : nullptr);
    // The folder link, then the buttons from left to right; Enter at opening closes the box.
    setTabOrder(lblPath1, btnUserInfo1);
    setTabOrder(btnUserInfo1, CloseButton());
    setTabOrder(CloseButton(), HelpButton());
    CloseButton()->setFocus();
}

void ShowAbout(QWidget* parent) {
    TaboutFrm frm(parent);
    frm.exec();
}
