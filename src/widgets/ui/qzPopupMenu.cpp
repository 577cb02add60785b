/*
 * Builds menu items at a chosen place; each helper hands its action to PlaceAction, which inserts
 * before the item at an index or appends when the index is -1 or past the end.
 */
#include "widgets/ui/qzPopupMenu.h"

#include <QAction>

TqzPopupMenu::TqzPopupMenu(QWidget* parent) : QMenu(parent) {}

namespace {

// Puts the action at index of the menu's items (-1 or past the end: last).
void PlaceAction(QMenu* menu, QAction* action, int index) {
    const QList<QAction*> items = menu->actions();
    // With 3 items, index 1 inserts before the second item, while 3 or -1 appends.
    if (index >= 0 && index < items.size())
        menu->insertAction(items[index], action);
    else
        menu->addAction(action);
}

}  // namespace

QAction* AddMenuItem(QMenu* menu, const QString& caption, QObject* context,
                     std::function<void()> onClick, bool first) {
    auto* item = new QAction(caption, menu);
    // The lambda copies onClick and is tied to context, so the connection ends when context is
    // destroyed; an empty onClick does nothing.
    QObject::connect(item, &QAction::triggered, context, [onClick] {
        if (onClick)
            onClick();
    });
    PlaceAction(menu, item, first ? 0 : -1);
    return item;
}

QAction* AddActionItem(QMenu* menu, QAction* action, int index, QMenu* subMenu) {
    PlaceAction(subMenu ? subMenu : menu, action, index);
    return action;
}

QAction* InsertSeparator(QMenu* menu, int index, QMenu* subMenu) {
    QMenu* target = subMenu ? subMenu : menu;
    // The separator is owned by the menu it is placed in.
    auto* item = new QAction(target);
    item->setSeparator(true);
    PlaceAction(target, item, index);
    return item;
}
