#pragma once

#include "masterdata/MasterRecords.h"
#include "shell/ui/ADlgFrm.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDatabase;
class TqzEdit;

// "分类": the class tree held in memory while the user renames, adds, deletes and drags
// classes; OK writes the whole tree in one go (renumbered in display order), Cancel drops the
// changes. The selected class is remembered for the next opening.
class TWarecataEditFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TWarecataEditFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    static constexpr int Right = 14;
    static constexpr int SelectedKey = 41;  // the settings key of the selected class's Id

    bool Modified() const { return modified_; }
    // "新增": a class named "新的分类" as the last child of the selected one (or at the top).
    QTreeWidgetItem* AddClick();
    // "删除": asks, then removes the selected class with everything under it.
    bool DeleteClick();
    // Whether the node may be dropped on the target (nullptr: empty space): never on itself,
    // its own parent or one of its descendants.
    static bool CanDrop(const QTreeWidgetItem* node, const QTreeWidgetItem* target);
    // Makes the node the target's last child (the last top node for nullptr); false when
    // refused.
    bool MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* target);
    // The tree in display order numbered for storing: SlfId the position from 1, PrtId the
    // parent's SlfId, Code "%d." at the top and the parent's Code + "%d." below. A node whose
    // name is blank is selected, reported and stops it (false).
    bool NumberTree(RWareCatas& tree, QList<QTreeWidgetItem*>& nodes);
    // Numbers and stores the tree; on success each node keeps its stored Id.
    bool SaveTree();
    // The names of the node's ancestors from the top down, each followed by a backslash.
    static QString ParentPath(const QTreeWidgetItem* node);
    static RWareCata Record(const QTreeWidgetItem* node);

    QTreeWidget* tvClass1;
    TqzEdit* edtParent1;
    TqzEdit* edtName1;
    TqzEdit* edtNote1;
    QPushButton* btnAdd1;
    QPushButton* btnDelete1;
    QWidget* pnlEdit1;
    QLabel* lblHint1;

protected:
    bool CloseQuery() override;

private:
    void LoadTree();
    void NodeSelected();
    void SetRecord(QTreeWidgetItem* node, const RWareCata& record);

    TDatabase* database_;
    bool modified_ = false;
    int storedSelectedId_ = 0;
};

// Checks right 14, then shows the class editor modally; true when it closed with OK.
bool EditClassTree(QWidget* parent = nullptr);
