#pragma once

#include <QTreeWidget>

#include "masterdata/MasterRecords.h"

class TDatabase;

// The ware classes as a tree under three fixed nodes: "全部" (every ware) on top, holding
// "已分类" (the classes, hence classified wares) and "未分类" (unclassified wares). The fixed
// nodes carry the codes the ware conditions understand and Id -1. The two top levels stay
// open; deeper nodes collapse as usual. Each node holds a copy of its class record.
class TWareClassTree : public QTreeWidget {
    Q_OBJECT
public:
    static inline const QString AllCode = QStringLiteral("sys-all");
    static inline const QString ClassedCode = QStringLiteral("sys-classed");
    static inline const QString NulledCode = QStringLiteral("sys-nulled");

    // database: where the classes are read (nullptr: AppDatabase()).
    explicit TWareClassTree(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Reads the classes and builds the tree; "全部" is selected afterwards.
    void LoadTree();
    // Builds the tree from classes in SlfId order. A class with an empty name is left out; a
    // class whose parent is not in the tree goes under "已分类".
    void LoadTree(const RWareCatas& classes);
    // Selects the first node (pre-order) whose record has the Code; false when none has.
    bool SelectCode(const QString& code);
    // Reloads the classes and selects again the node of the Code selected before.
    void RefreshTree();

    // The record a node holds (an empty record for nullptr).
    static RWareCata Record(const QTreeWidgetItem* node);
    // The selected node's record; an empty record (Id 0) when no node is selected.
    RWareCata SelectedRecord() const;
    QTreeWidgetItem* SelectedNode() const;
    // Depth of a node: "全部" is 0.
    static int Level(const QTreeWidgetItem* node);
    // Only nodes deeper than level 1 may be collapsed.
    static bool CanCollapse(const QTreeWidgetItem* node) { return Level(node) > 1; }

    QTreeWidgetItem* AllNode() const { return all_; }
    QTreeWidgetItem* ClassedNode() const { return classed_; }
    QTreeWidgetItem* NulledNode() const { return nulled_; }

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const RWareCata& record, int image);

    TDatabase* database_;
    QTreeWidgetItem* all_ = nullptr;
    QTreeWidgetItem* classed_ = nullptr;
    QTreeWidgetItem* nulled_ = nullptr;
};
