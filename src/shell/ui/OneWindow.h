#pragma once

#include <QString>
#include <QWidget>

#include "shell/ui/WaitCursor.h"

// Shows the one window of type Frm that `parent` owns, making it first when there is none,
// and brings it to the front: a list opened twice from the menu is the same window. Making
// it reads the list's rows, which takes a moment on a large table: the hourglass shows meanwhile.
template <typename Frm>
Frm* ShowOneWindow(QWidget* parent) {
    Frm* frm = parent ? parent->findChild<Frm*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!frm) {
        TWaitCursor wait;
        frm = new Frm(parent);
    }
    frm->show();
    frm->raise();
    frm->activateWindow();
    return frm;
}
