/*
 * Builds the base dialog's layout: a client area that stretches above a fixed band, which holds
 * the optional OK and Cancel buttons and the help button, pushed right by a leading stretch. When
 * the program shows the dialog, its size is frozen and the band's buttons are moved to the end of
 * the tab order. The first usable control then takes the focus. Key handling turns Enter into
 * focus movement or a button press, and Ctrl+Enter into OK.
 */
#include "shell/ui/ADlgFrm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "widgets/ui/EnterFocus.h"

namespace {

QPushButton* BandButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);  // Enter moves between controls; it does not press a button
    return button;
}

}  // namespace

// The public constructor always builds the band with OK and Cancel.
TADlgFrm::TADlgFrm(QWidget* parent) : TADlgFrm(parent, true) {}

TADlgFrm::TADlgFrm(QWidget* parent, bool withOkCancel)
    : TaFrm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setSizeGripEnabled(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    client1_ = new QWidget(this);
    client1_->setObjectName(QStringLiteral("client1"));
    outer->addWidget(client1_, 1);

    band1_ = new QWidget(this);
    band1_->setObjectName(QStringLiteral("band1"));
    band1_->setFixedHeight(48);
    auto* bandColumn = new QVBoxLayout(band1_);
    bandColumn->setContentsMargins(0, 0, 0, 0);
    bandColumn->setSpacing(0);
    auto* bevel = new QFrame(band1_);
    bevel->setObjectName(QStringLiteral("bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bandColumn->addWidget(bevel);
    bandLayout_ = new QHBoxLayout;
    bandLayout_->setContentsMargins(8, 0, 8, 0);
    bandLayout_->setSpacing(6);  // a nested layout would take the band's 0
    // The stretch at index 0 pushes every button added after it to the band's right edge.
    bandLayout_->addStretch(1);
    bandColumn->addLayout(bandLayout_, 1);
    outer->addWidget(band1_);

    // Without OK and Cancel both pointers stay nullptr, which keyPressEvent checks before pressing
    // OK.
    if (withOkCancel) {
        btnOK1_ = BandButton(QStringLiteral("确定(&O)"), QStringLiteral("btnOK1"), band1_);
        btnCancel1_ = BandButton(QStringLiteral("取消"), QStringLiteral("btnCancel1"), band1_);
        bandLayout_->addWidget(btnOK1_);
        bandLayout_->addWidget(btnCancel1_);
        connect(btnOK1_, &QPushButton::clicked, this, &QDialog::accept);
        connect(btnCancel1_, &QPushButton::clicked, this, &QDialog::reject);
    }
    btnHelp1_ = BandButton(QStringLiteral("帮助"), QStringLiteral("btnHelp1"), band1_);
    bandLayout_->addWidget(btnHelp1_);
    connect(btnHelp1_, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TADlgFrm::showEvent(QShowEvent* event) {
    // Non-spontaneous shows come from show() or exec() rather than the window system, so restoring
    // a minimised dialog does not redo the size and tab order.
    if (!event->spontaneous()) {
        setFixedSize(size().expandedTo(minimumSizeHint()));  // a fixed dialog border
        PutBandLast();
    }
    TaFrm::showEvent(event);
}

void TADlgFrm::PutBandLast() {
    QList<QWidget*> controls;
    QList<QWidget*> buttons;
    // Walks the focus chain once round, back to the dialog itself, keeps only widgets that Tab can
    // reach and sorts them into band buttons and client controls.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (band1_->isAncestorOf(w))
            buttons.append(w);
        else if (client1_->isAncestorOf(w))
            controls.append(w);
    }
    // Without a focusable control, the tab order and focus are left as they were.
    if (controls.isEmpty())
        return;
    QWidget* previous = controls.last();
    // Chains the buttons after the last control in their own chain order, e.g. last edit, then OK,
    // Cancel, help.
    for (QWidget* button : buttons) {
        setTabOrder(previous, button);
        previous = button;
    }
    QWidget* focused = focusWidget();
    if (focused && client1_->isAncestorOf(focused))
        return;  // the descendant chose where to start
    // Otherwise the first enabled control that would be visible takes the focus.
    for (QWidget* control : controls) {
        if (control->isEnabled() && control->isVisibleTo(this)) {
            control->setFocus();
            break;
        }
    }
}

void TADlgFrm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is dropped, so keypad Enter with Ctrl counts the same as Return.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::ControlModifier) {
        // The key is swallowed even when OK is missing or disabled.
        if (btnOK1_ && btnOK1_->isEnabled())
            btnOK1_->click();
        event->accept();
        return;
    }
    // Enter reaches the dialog from the controls that do not move on by themselves (check
    // boxes, spin boxes, plain boxes); a memo or a list's editor keeps it.
    if (IsMoveOnEnterKey(event)) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            event->accept();
            return;
        }
        MoveFocusOnEnter(this, event);
        return;
    }
    TaFrm::keyPressEvent(event);
}
