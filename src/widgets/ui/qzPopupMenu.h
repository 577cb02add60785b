#pragma once

#include <QMenu>
#include <functional>

class QAction;

// The popup menu of grids and list windows. Owners add their own items to it through the
// item-building operations below.
class TqzPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TqzPopupMenu(QWidget* parent = nullptr);
};

// A captioned item whose click runs onClick (for as long as context lives); appended at the end,
// or inserted as the first item.
QAction* AddMenuItem(QMenu* menu, const QString& caption, QObject* context,
                     std::function<void()> onClick, bool first = false);

// An item bound to an action (its caption, state and click are the action's), inserted at index
// or, with -1, appended; into the menu or, when subMenu is given, under that parent item.
QAction* AddActionItem(QMenu* menu, QAction* action, int index = -1, QMenu* subMenu = nullptr);

// A separator ("-") at index or, with -1, at the end; into the menu or under subMenu.
QAction* InsertSeparator(QMenu* menu, int index = -1, QMenu* subMenu = nullptr);
