/*
 * Builds the single help window and sends topic requests to it. Instance keeps a guarded pointer
 * to the one THelpFrm, so it reads back as null once that window is destroyed. OpenHelpTopic makes
 * the window on first use and gives it to whatever modal dialog is active. It then loads the
 * topic's bundled page, or the contents when HelpPageFile finds none, and brings the window
 * forward. The back and forward actions start disabled and follow the browser's history signals.
 */
#include "shell/ui/HelpFrm.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/HelpPages.h"

namespace {

// A function-local static made on the first call. QPointer clears itself when the window is
// deleted, so Current and OpenHelpTopic get null rather than a dangling pointer.
QPointer<THelpFrm>& Instance() {
    static QPointer<THelpFrm> instance;
    return instance;
}

}  // namespace

THelpFrm::THelpFrm(QWidget* parent) : TWinFrm(parent) {
    setObjectName(QStringLiteral("HelpFrm"));
    setWindowTitle(QStringLiteral("帮助"));
    resize(720, 560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    column->addWidget(bar);
    browser1_ = new QTextBrowser(this);
    browser1_->setObjectName(QStringLiteral("browser1"));
    browser1_->setOpenLinks(true);
    // Relative links inside a bundled page are looked up in the :/help resource folder.
    browser1_->setSearchPaths({QStringLiteral(":/help")});
    column->addWidget(browser1_);

    QAction* contents = bar->addAction(QStringLiteral("目录"), this, &THelpFrm::ShowContents);
    contents->setObjectName(QStringLiteral("actContents1"));
    QAction* back = bar->addAction(QStringLiteral("后退"), browser1_, &QTextBrowser::backward);
    back->setObjectName(QStringLiteral("actBack1"));
    // Stays disabled until backwardAvailable reports history. The two connections at the end keep
    // both buttons in step with the browser.
    back->setEnabled(false);
    QAction* forward = bar->addAction(QStringLiteral("前进"), browser1_, &QTextBrowser::forward);
    forward->setObjectName(QStringLiteral("actForward1"));
    forward->setEnabled(false);
    connect(browser1_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser1_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
}

void THelpFrm::ShowContents() {
    showsContents_ = true;
    browser1_->setHtml(HelpContentsHtml());
}

void THelpFrm::ShowTopic(const QString& topic) {
    topic_ = topic;
    const QString file = HelpPageFile(topic);
    if (file.isEmpty()) {
        ShowContents();
        return;
    }
    showsContents_ = false;
    // The page path is prefixed with "qrc", so the browser loads it from the program's resources.
    browser1_->setSource(QUrl(QStringLiteral("qrc") + file));
}

THelpFrm* THelpFrm::Current() {
    return Instance().data();
}

THelpFrm* OpenHelpTopic(const QString& topic) {
    // Null when no modal dialog is open, which leaves the help window as a top-level window with
    // no owner.
    QWidget* parent = QApplication::activeModalWidget();
    THelpFrm* help = Instance().data();
    if (!help) {
        help = new THelpFrm(parent);
        Instance() = help;
    } else if (help->parentWidget() != parent) {
        // setParent resets the window flags unless they are passed back. Passing the current flags
        // keeps the help a separate window under its new owner, not a child widget.
        help->setParent(parent, help->windowFlags());
    }
    help->ShowTopic(topic);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}
