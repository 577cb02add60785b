/*
 * Lets the user tick, menu by menu, which menu entries to pick. The left list holds the main menu
 * titles; choosing one fills the right list with that menu's entries from entries_, ticked
 * according to pick_. Before another page replaces it, the ticks of the shown page are written
 * back into pick_, so the page on screen may be ahead of pick_. PickedText applies the shown page
 * and returns the text; an accepted close writes that text for the current operator's login.
 */
#include "shell/ui/PickMenuFrm.h"

#include <QHBoxLayout>
#include <QListWidget>

#include "data/Operator.h"

TPickMenuFrm::TPickMenuFrm(const QList<TMenuEntry>& entries, const QString& storedText,
                           QWidget* parent)
    : TADlgFrm(parent), entries_(entries), pick_(storedText) {
    setObjectName(QStringLiteral("PickMenuFrm"));
    setWindowTitle(QStringLiteral("请选择您所常用的功能菜单"));
    resize(460, 380);
    auto* row = new QHBoxLayout(ClientArea());
    lstMenus1_ = new QListWidget(ClientArea());
    lstMenus1_->setObjectName(QStringLiteral("lstMenus1"));
    lstMenus1_->setMaximumWidth(140);
    for (const QString& title : MainMenuTitles())
        lstMenus1_->addItem(StripHotKey(title));
    lstEntries1_ = new QListWidget(ClientArea());
    lstEntries1_->setObjectName(QStringLiteral("lstEntries1"));
    row->addWidget(lstMenus1_);
    row->addWidget(lstEntries1_, 1);
    connect(lstMenus1_, &QListWidget::currentRowChanged, this, &TPickMenuFrm::SelectMenu);
    // This fires currentRowChanged, which shows page 0 through SelectMenu.
    lstMenus1_->setCurrentRow(0);
}

void TPickMenuFrm::ApplyShownPage() {
    // Until a page has been shown there are no ticks to apply.
    if (shownMenu_ < 0)
        return;
    QStringList captions;
    QSet<QString> ticked;
    for (int i = 0; i < lstEntries1_->count(); ++i) {
        const QListWidgetItem* item = lstEntries1_->item(i);
        captions.append(item->text());
        if (item->checkState() == Qt::Checked)
            ticked.insert(item->text());
    }
    // Apply receives every caption on the page together with the ticked subset, so captions
    // unticked on this page can be told apart from entries on other pages.
    pick_.Apply(captions, ticked);
}

void TPickMenuFrm::ShowPage(int menu) {
    // Clearing discards the ticks on screen, so callers apply the shown page first.
    lstEntries1_->clear();
    shownMenu_ = menu;
    for (const TMenuEntry& entry : entries_) {
        if (entry.Menu != menu)
            continue;
        auto* item = new QListWidgetItem(entry.Caption, lstEntries1_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(pick_.IsPicked(entry.Caption) ? Qt::Checked : Qt::Unchecked);
    }
}

void TPickMenuFrm::SelectMenu(int menu) {
    // Selecting the shown menu again leaves the page and its ticks as they are.
    if (menu == shownMenu_)
        return;
    ApplyShownPage();
    ShowPage(menu);
    // When SelectMenu is called directly, this moves the left list to match; the currentRowChanged
    // it fires then stops at the guard above.
    if (lstMenus1_->currentRow() != menu)
        lstMenus1_->setCurrentRow(menu);
}

void TPickMenuFrm::SetTicked(const QString& caption, bool ticked) {
    for (int i = 0; i < lstEntries1_->count(); ++i) {
        // Only entries on the shown page change; pick_ learns of the change when this page is
        // applied.
        if (lstEntries1_->item(i)->text() == caption)
            lstEntries1_->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

QString TPickMenuFrm::PickedText() {
    // The shown page is applied first, so its latest ticks are included in the text.
    ApplyShownPage();
    return pick_.Text();
}

bool TPickMenuFrm::CloseQuery() {
    if (result() == QDialog::Accepted)
        WriteDesktopText(AppOperator().LoginId, PickedText());
    return true;
}
