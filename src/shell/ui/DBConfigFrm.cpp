/*
 * Builds the connection settings dialog: explanation labels, two table-creation buttons, a
 * provider combo whose index selects one of three parameter pages in a stacked widget, and OK and
 * Cancel. The same dialog serves two cases. Execute shows the connection-failure texts, while
 * ExecuteSchemaProblem shows the problem text, and the create buttons when allowed, and reports
 * through schemaAnswer_ which button closed it. The fields are filled from the owned TConfiger on
 * construction and are copied back, checked and saved only by OK. Because the layout fixes the
 * window to its size hint, hiding or showing the texts resizes the window.
 */
#include "shell/ui/DBConfigFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "data/Prompt.h"
#include "shell/Configer.h"
#include "shell/IniFile.h"
#include "widgets/ui/EnterFocus.h"
#include "widgets/ui/qzEdit.h"

namespace {

// Every settings box is a TqzEdit; masked boxes hide the typed characters.
QLineEdit* NewEdit(QWidget* parent, const char* name, bool masked = false) {
    auto* edit = new TqzEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Pages are appended in call order, so their indexes must follow the provider combo's item order.
QWidget* NewPage(QStackedWidget* stack, const char* name) {
    auto* page = new QWidget(stack);
    page->setObjectName(QLatin1String(name));
    stack->addWidget(page);
    return page;
}

}  // namespace

TDBConfigFrm::TDBConfigFrm(QWidget* parent)
    : QDialog(parent), configer_(std::make_unique<TConfiger>()) {
    setObjectName(QStringLiteral("DBConfigFrm"));
    setWindowTitle(QStringLiteral("数据库连接"));

    auto* layout = new QVBoxLayout(this);
    // The four fixed failure lines are kept in failureLabels_ so either mode can hide or show them
    // together.
    for (const char* text : {"注意，程序无法正常连接到指定的数据库。",
                             "1.单机版用户，请检查数据库文件是否存在或者已被破坏；",
                             "2.网络版用户，请检查网络是否畅通以及数据库服务器是否启动。",
                             "另外，请检查以下连接参数是否正确："}) {
        failureLabels_ << new QLabel(QString::fromUtf8(text), this);
        layout->addWidget(failureLabels_.last());
    }
    lblProblem1_ = new QLabel(this);
    lblProblem1_->setObjectName(QStringLiteral("lblProblem1"));
    lblProblem1_->setWordWrap(true);
    lblProblem1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wrapped text would otherwise make the dialog as narrow as its shortest line.
    int width = 0;
    for (QLabel* label : failureLabels_)
        width = qMax(width, label->sizeHint().width());
    // The problem label is as wide as the widest failure line, so it wraps at that width.
    lblProblem1_->setMinimumWidth(width);
    layout->addWidget(lblProblem1_);
    lblChoice1_ = new QLabel(this);
    lblChoice1_->setObjectName(QStringLiteral("lblChoice1"));
    layout->addWidget(lblChoice1_);
    btnCreateEmpty1_ = new QPushButton(QStringLiteral("建立空数据库(&E)"), this);
    btnCreateEmpty1_->setObjectName(QStringLiteral("btnCreateEmpty1"));
    // Enter must move the focus rather than press a create button.
    btnCreateEmpty1_->setAutoDefault(false);
    btnCreateDemo1_ = new QPushButton(QStringLiteral("建立并装入演示数据(&D)"), this);
    btnCreateDemo1_->setObjectName(QStringLiteral("btnCreateDemo1"));
    btnCreateDemo1_->setAutoDefault(false);
    auto* createRow = new QHBoxLayout;
    createRow->addWidget(btnCreateEmpty1_);
    createRow->addWidget(btnCreateDemo1_);
    createRow->addStretch();
    layout->addLayout(createRow);

    auto* providerRow = new QHBoxLayout;
    providerRow->addWidget(new QLabel(QStringLiteral("提供者"), this));
    cbProvider1_ = new QComboBox(this);
    cbProvider1_->setObjectName(QStringLiteral("cbProvider1"));
    // Item order matches the page order below: server page 0, file page 1, DIP page 2;
    // ProviderIndex saves this index.
    cbProvider1_->addItems({QStringLiteral("PostgreSQL 数据库服务器"),
                            QStringLiteral("SQLite 数据库文件"),
                            QStringLiteral("DIP 目录服务 (PostgreSQL)")});
    providerRow->addWidget(cbProvider1_, 1);
    layout->addLayout(providerRow);

    auto* group = new QGroupBox(QStringLiteral("参数"), this);
    group->setObjectName(QStringLiteral("gbParams1"));
    auto* groupLayout = new QVBoxLayout(group);
    pcParams1_ = new QStackedWidget(group);
    pcParams1_->setObjectName(QStringLiteral("pcParams1"));
    groupLayout->addWidget(pcParams1_);
    layout->addWidget(group);

    QWidget* server = NewPage(pcParams1_, "mssql");
    auto* serverForm = new QFormLayout(server);
    edtServer1_ = NewEdit(server, "edtServer1");
    edtPort1_ = NewEdit(server, "edtPort1");
    edtDatabase1_ = NewEdit(server, "edtDatabase1");
    edtUser1_ = NewEdit(server, "edtUser1");
    edtPassword1_ = NewEdit(server, "edtPassword1", true);
    chkSmart1_ = new QCheckBox(QStringLiteral("采用智能连接"), server);
    chkSmart1_->setObjectName(QStringLiteral("chkSmart1"));
    serverForm->addRow(QStringLiteral("服务器"), edtServer1_);
    serverForm->addRow(QStringLiteral("端口"), edtPort1_);
    serverForm->addRow(QStringLiteral("数据库名"), edtDatabase1_);
    serverForm->addRow(QStringLiteral("登陆名"), edtUser1_);
    serverForm->addRow(QStringLiteral("密 码"), edtPassword1_);
    serverForm->addRow(QString(), chkSmart1_);

    QWidget* file = NewPage(pcParams1_, "jet4");
    auto* fileForm = new QFormLayout(file);
    chkDefault1_ = new QCheckBox(QStringLiteral("使用默认连接"), file);
    chkDefault1_->setObjectName(QStringLiteral("chkDefault1"));
    edtFile1_ = NewEdit(file, "edtFile1");
    btnBrowse1_ = new QPushButton(QStringLiteral("..."), file);
    btnBrowse1_->setObjectName(QStringLiteral("btnBrowse1"));
    btnBrowse1_->setAutoDefault(false);
    // The browse button is just wide enough for its three dots plus 16 pixels of padding.
    btnBrowse1_->setFixedWidth(btnBrowse1_->fontMetrics().horizontalAdvance(QStringLiteral("...")) +
                               16);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtFile1_, 1);
    fileRow->addWidget(btnBrowse1_);
    edtJetUser1_ = NewEdit(file, "edtJetUser1");
    edtJetPw1_ = NewEdit(file, "edtJetPw1", true);
    fileForm->addRow(QString(), chkDefault1_);
    fileForm->addRow(QStringLiteral("数据库文件:"), fileRow);
    fileForm->addRow(QStringLiteral("用户名:"), edtJetUser1_);
    fileForm->addRow(QStringLiteral("密码:"), edtJetPw1_);

    QWidget* dip = NewPage(pcParams1_, "qzdip");
    auto* dipForm = new QFormLayout(dip);
    edtDipUrl1_ = NewEdit(dip, "edtDipUrl1");
    edtDipUser1_ = NewEdit(dip, "edtDipUser1");
    dipForm->addRow(QStringLiteral("DIP地址"), edtDipUrl1_);
    dipForm->addRow(QStringLiteral("DIP用户"), edtDipUser1_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(&Y)"), this);
    ok->setObjectName(QStringLiteral("btnOk1"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel1"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // A cleared combo reports -1, which shows page 0 instead.
    connect(cbProvider1_, &QComboBox::currentIndexChanged, this,
            [this](int index) { pcParams1_->setCurrentIndex(index < 0 ? 0 : index); });
    connect(chkDefault1_, &QCheckBox::toggled, this, &TDBConfigFrm::SetDefaultConnection);
    connect(btnBrowse1_, &QPushButton::clicked, this, &TDBConfigFrm::BrowseFile);
    connect(ok, &QPushButton::clicked, this, &TDBConfigFrm::OkClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Both create buttons close the dialog with accept, carrying their choice in schemaAnswer_.
    connect(btnCreateEmpty1_, &QPushButton::clicked, this,
            [this] { CreateClicked(TSchemaAnswer::CreateEmpty); });
    connect(btnCreateDemo1_, &QPushButton::clicked, this,
            [this] { CreateClicked(TSchemaAnswer::CreateDemo); });

    // The failure texts are set before loading, so the first layout is the failure one.
    ShowConnectionFailure();
    LoadFromConfiger();
    // With SetFixedSize the window always takes its layout's size hint, and the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TDBConfigFrm::~TDBConfigFrm() = default;

// Resets the texts to the failure mode, since the same object may have shown a schema problem
// before. The create buttons are hidden in this mode, so Accepted means OK saved the settings.
bool TDBConfigFrm::Execute() {
    ShowConnectionFailure();
    return exec() == QDialog::Accepted;
}

// The exec result is ignored and schemaAnswer_ carries the outcome: Cancel when the window is
// cancelled or closed, OtherDatabase after a saved OK, or the chosen create answer.
TSchemaAnswer TDBConfigFrm::ExecuteSchemaProblem(const QString& problem, bool canCreate) {
    ShowSchemaProblem(problem, canCreate);
    exec();
    return schemaAnswer_;
}

void TDBConfigFrm::ShowConnectionFailure() {
    for (QLabel* label : failureLabels_)
        label->show();
    for (QWidget* w :
         {static_cast<QWidget*>(lblProblem1_), static_cast<QWidget*>(lblChoice1_),
          static_cast<QWidget*>(btnCreateEmpty1_), static_cast<QWidget*>(btnCreateDemo1_)})
        w->hide();
}

void TDBConfigFrm::ShowSchemaProblem(const QString& problem, bool canCreate) {
    // Reset first, so a rejected dialog reads as Cancel rather than an earlier run's answer.
    schemaAnswer_ = TSchemaAnswer::Cancel;
    for (QLabel* label : failureLabels_)
        label->hide();
    lblProblem1_->setText(QStringLiteral("注意，程序不能使用连接到的数据库：\n") +
                          QString(problem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    lblProblem1_->show();
    lblChoice1_->setText(canCreate
                             ? QStringLiteral("可以在这个数据库中建立本系统的数据表，或者在下面"
                                              "选择另一个数据库：")
                             : QStringLiteral("请在下面选择另一个数据库："));
    lblChoice1_->show();
    // The create buttons appear only when canCreate; otherwise OK or Cancel is the only way out.
    btnCreateEmpty1_->setVisible(canCreate);
    btnCreateDemo1_->setVisible(canCreate);
}

void TDBConfigFrm::CreateClicked(TSchemaAnswer answer) {
    schemaAnswer_ = answer;
    accept();
}

// Copies every setting into its control; the port is shown as its decimal number.
void TDBConfigFrm::LoadFromConfiger() {
    const TConfiger& c = *configer_;
    edtServer1_->setText(c.mssqlServer);
    edtPort1_->setText(QString::number(c.mssqlPort));
    edtDatabase1_->setText(c.mssqlDb);
    edtUser1_->setText(c.mssqlUser);
    edtPassword1_->setText(c.mssqlPw);
    chkSmart1_->setChecked(c.SmartConnect);
    edtFile1_->setText(c.jetfile);
    edtJetUser1_->setText(c.jetUser);
    edtJetPw1_->setText(c.jetPw);
    edtDipUrl1_->setText(c.dipUrl);
    edtDipUser1_->setText(c.dipUser);
    chkDefault1_->setChecked(c.defaultCon);
    // Called directly because setChecked emits toggled only on a change; e.g. a false setting on
    // the still unchecked box would otherwise leave the file boxes' state and colours unset.
    SetDefaultConnection(c.defaultCon);
    // Sets the page directly as well as the combo, since the combo's signal fires only when the
    // index actually changes.
    SetProviderIndex(c.providerIdx);
}

void TDBConfigFrm::SetProviderIndex(int index) {
    // An index this program does not know shows the first provider.
    if (index < 0 || index >= cbProvider1_->count())
        index = 0;
    cbProvider1_->setCurrentIndex(index);
    pcParams1_->setCurrentIndex(index);
}

int TDBConfigFrm::ProviderIndex() const {
    return cbProvider1_->currentIndex();
}

// When called directly with a new value, setChecked re-enters through toggled with the same value,
// so the colouring below runs twice with that value.
void TDBConfigFrm::SetDefaultConnection(bool useDefault) {
    if (chkDefault1_->isChecked() != useDefault)
        chkDefault1_->setChecked(useDefault);  // comes back here through toggled
    // Disabled boxes get the button colour and enabled ones the normal base colour, so the greyed
    // state shows in each edit's background.
    const QColor colour = palette().color(useDefault ? QPalette::Button : QPalette::Base);
    for (QLineEdit* edit : {edtFile1_, edtJetUser1_, edtJetPw1_}) {
        edit->setEnabled(!useDefault);
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, colour);
        edit->setPalette(p);
        edit->update();
    }
    btnBrowse1_->setEnabled(!useDefault);
    btnBrowse1_->update();
}

// The port is trimmed and parsed first, so " 5432 " gives 5432, while "54a" or an empty box fails
// before any field is copied. The check applies whichever provider is chosen.
bool TDBConfigFrm::ApplyToConfiger() {
    bool ok = false;
    const int port = edtPort1_->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowInfo(QStringLiteral("'%1' 不是一个有效的端口号(整数).").arg(edtPort1_->text()));
        edtPort1_->setFocus();
        return false;
    }
    TConfiger& c = *configer_;
    c.mssqlServer = edtServer1_->text();
    c.mssqlPort = port;
    c.mssqlDb = edtDatabase1_->text();
    c.mssqlUser = edtUser1_->text();
    c.mssqlPw = edtPassword1_->text();
    c.SmartConnect = chkSmart1_->isChecked();
    c.jetfile = edtFile1_->text();
    c.jetUser = edtJetUser1_->text();
    c.jetPw = edtJetPw1_->text();
    c.dipUrl = edtDipUrl1_->text();
    c.dipUser = edtDipUser1_->text();
    c.defaultCon = chkDefault1_->isChecked();
    c.providerIdx = ProviderIndex();
    // When Save fails, the in-memory settings already hold the new values.
    if (!c.Save()) {
        ShowInfo(QStringLiteral("无法保存连接参数到配置文件:\r\n%1").arg(c.Ini().FileName()));
        return false;
    }
    return true;
}

// A failed apply keeps the dialog open with its message shown; only a saved OK answers
// OtherDatabase.
void TDBConfigFrm::OkClicked() {
    if (!ApplyToConfiger())
        return;
    schemaAnswer_ = TSchemaAnswer::OtherDatabase;
    accept();
}

// Opens at the path in the file box; a cancelled choice returns an empty path and leaves the box
// unchanged.
void TDBConfigFrm::BrowseFile() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("数据库文件"), edtFile1_->text(),
                                     QStringLiteral("SQLite 数据库 (*.db)"));
    if (!path.isEmpty())
        edtFile1_->setText(path);
}

// MoveFocusOnEnter reports whether it used the key; anything else, such as Esc, goes to QDialog.
void TDBConfigFrm::keyPressEvent(QKeyEvent* event) {
    // A focused button takes Enter itself; from any other control it moves on.
    if (!MoveFocusOnEnter(this, event))
        QDialog::keyPressEvent(event);
}
