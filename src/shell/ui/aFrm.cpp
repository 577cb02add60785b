#include "shell/ui/aFrm.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "shell/FormPlacement.h"
#include "shell/ui/Application.h"
#include "shell/ui/BaseFont.h"
#include "shell/ui/HelpFrm.h"

TaFrm::TaFrm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setFont(BaseFont());
    // F1 reaches the window whichever of its controls has the focus.
    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("actHelp1"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] { ShowHelp(); });
    addAction(help);
}

void TaFrm::ShowHelp(const QString& topic) {
    OpenHelpTopic(topic.isEmpty() ? HelpTopic() : topic);
}

QString TaFrm::HelpTopic() const {
    return HelpTopicOf(objectName());
}

void TaFrm::done(int result) {
    setResult(result);
    // What OK stores runs here: a failure is shown and the window stays open.
    bool closes = false;
    RunCommand([&] { closes = CloseQuery(); });
    if (!closes)
        return;
    QDialog::done(result);
}

int TaFrm::exec() {
    // A modal window belongs in front of the window it was opened from, also of a stay-on-top
    // list. Window managers keep only dialog-type windows there (a plain window gets no
    // transient-for hint), so a plain window shown modally becomes one, with its buttons.
    if (windowType() == Qt::Window && parentWidget() && !isVisible())
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowCloseButtonHint);
    const QPointer<QWidget> owner = parentWidget() ? parentWidget()->window() : nullptr;
    const int result = QDialog::exec();
    // The keys go back to the window it was opened from, not to whatever window the desktop
    // activates next (another editor, the main window).
    if (owner && owner->isVisible() && !QApplication::activeModalWidget()) {
        owner->raise();
        owner->activateWindow();
    }
    return result;
}

void TaFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (IsBorderless())
        setMouseTracking(true);  // the cursor shows the edges before a button is pressed
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;  // it fills the screen wherever the mouse is
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        move(PlaceNearCursor(cursor, size(), screen->geometry()));
}

void TaFrm::keyPressEvent(QKeyEvent* event) {
    const bool plainEscape = event->key() == Qt::Key_Escape && event->modifiers() == 0;
    if (plainEscape && !EscapeCancels()) {
        event->ignore();  // QDialog would close the window
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TaFrm::IsBorderless() const {
    return windowFlags().testFlag(Qt::FramelessWindowHint);
}

void TaFrm::mousePressEvent(QMouseEvent* event) {
    if (IsBorderless() && event->button() == Qt::LeftButton && windowHandle()) {
        const int edges = FrameEdgeAt(event->position().toPoint(), size());
        if (edges != NoEdge && windowHandle()->startSystemResize(Qt::Edges(edges))) {
            event->accept();
            return;
        }
    }
    QDialog::mousePressEvent(event);
}

void TaFrm::mouseMoveEvent(QMouseEvent* event) {
    if (IsBorderless()) {
        switch (FrameEdgeAt(event->position().toPoint(), size())) {
            case TopEdge | LeftEdge:
            case BottomEdge | RightEdge:
                setCursor(Qt::SizeFDiagCursor);
                break;
            case TopEdge | RightEdge:
            case BottomEdge | LeftEdge:
                setCursor(Qt::SizeBDiagCursor);
                break;
            case LeftEdge:
            case RightEdge:
                setCursor(Qt::SizeHorCursor);
                break;
            case TopEdge:
            case BottomEdge:
                setCursor(Qt::SizeVerCursor);
                break;
            default:
                unsetCursor();
        }
    }
    QDialog::mouseMoveEvent(event);
}
