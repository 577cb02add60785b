#pragma once

#include <QString>
#include <QWidget>

// Shows the one window of type Frm that `parent` owns, making it first when there is none,
// and brings it to the front: a list opened twice from the menu is the same window.
template <typename Frm>
Frm* ShowOneWindow(QWidget* parent) {
    Frm* frm = parent ? parent->findChild<Frm*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!frm)
        frm = new Frm(parent);
    frm->show();
    frm->raise();
    frm->activateWindow();
    return frm;
}
