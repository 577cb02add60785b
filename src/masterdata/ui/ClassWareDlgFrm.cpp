/*
 * Runs a modal class picker. The constructor loads the tree, selects the initial code and wires
 * the double click and the "设置" button. Leaving the dialog with Accepted passes through
 * CloseQuery, which needs a selected node and the choose callback's approval before the dialog
 * closes. ChooseClass wraps construction and exec.
 */
#include "masterdata/ui/ClassWareDlgFrm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "masterdata/ui/WareClassTree.h"
#include "masterdata/ui/WarecataEditFrm.h"

TClassWareDlgFrm::TClassWareDlgFrm(const QString& initialCode, TChoose choose, QWidget* parent,
                                   TDatabase* database)
    : TADlgFrm(parent), choose_(std::move(choose)) {
    setObjectName(QStringLiteral("ClassWareDlgFrm"));
    setWindowTitle(QStringLiteral("分类"));
    resize(300, 420);
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(8, 8, 8, 8);
    tvClass1 = new TWareClassTree(ClientArea(), database);
    tvClass1->setObjectName(QStringLiteral("tvClass1"));
    column->addWidget(tvClass1);
    // The tree is loaded before SelectCode so that the node for the code exists.
    tvClass1->LoadTree();
    if (!initialCode.isEmpty())
        tvClass1->SelectCode(initialCode);
    connect(tvClass1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { NodeDoubleClicked(node); });

    btnSetup1 = new QPushButton(QStringLiteral("设置"), Band());
    btnSetup1->setObjectName(QStringLiteral("btnSetup1"));
    // The button stays hidden until SetClassEditor shows it because an editor has been given.
    btnSetup1->hide();
    BandLayout()->insertWidget(1, btnSetup1);
    connect(btnSetup1, &QPushButton::clicked, this, &TClassWareDlgFrm::SetupClick);
    // This must run after btnSetup1 exists, because SetClassEditor sets the button's visibility.
    SetClassEditor([this] { return EditClassTree(this); });
    PutBandLast();
    tvClass1->setFocus();
}

void TClassWareDlgFrm::SetClassEditor(std::function<bool()> editor) {
    editor_ = std::move(editor);
    btnSetup1->setVisible(bool(editor_));
}

void TClassWareDlgFrm::SetupClick() {
    // The tree is reloaded only when the editor reports that it closed with OK.
    if (editor_ && editor_())
        tvClass1->RefreshTree();
}

void TClassWareDlgFrm::NodeDoubleClicked(QTreeWidgetItem* node) {
    // Only a node without children accepts; a double click on a parent node does not close the
    // dialog.
    if (node && node->childCount() == 0)
        done(QDialog::Accepted);
}

bool TClassWareDlgFrm::CloseQuery() {
    // Cancel and other non-accepted results always close.
    if (result() != QDialog::Accepted)
        return true;
    // Returning false keeps the dialog open when no node is selected.
    if (!tvClass1->SelectedNode())
        return false;
    // Without a callback, any selected node is accepted.
    return !choose_ || choose_(tvClass1->SelectedRecord());
}

bool ChooseClass(const QString& initialCode, const TClassWareDlgFrm::TChoose& choose,
                 QWidget* owner) {
    TClassWareDlgFrm frm(initialCode, choose, owner);
    return frm.exec() == QDialog::Accepted;
}
