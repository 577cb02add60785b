#pragma once

#include <QStringList>
#include <functional>

#include "masterdata/MasterRecords.h"
#include "widgets/ui/qzDBGrid.h"

class TWareSet;

// The grid of wares (number 114): read-only rows over its own ware set, opened with every ware
// when the grid is made. Its popup menu puts "添加", "修改", "归类", "删除...", "属性" above the
// grid's standard items. Every change needs right 14.
class TWareGrid : public TqzDBGrid {
    Q_OBJECT
public:
    explicit TWareGrid(QWidget* parent = nullptr, TDatabase* database = nullptr);

    static constexpr int GridNumber = 114;
    static constexpr int Right = 14;

    TWareSet* WareSet() const { return wareSet_; }

    // The windows the commands open, replaceable. EditWare shows the ware editor for a record
    // with the store callback (true: stored, the editor closes); ChooseClass gives true with the
    // chosen class (the class chooser); ShowProperties shows a ware's properties by Id (the
    // properties window).
    std::function<void(const RWare& record, const std::function<bool(RWare&)>& store)> EditWare;
    std::function<bool(RWareCata& chosen)> ChooseClass;
    std::function<void(int wareId)> ShowProperties;

    // A new ware in the class of the current row's ware (unclassified on an empty grid).
    RWare NewWare() const;
    // The editor's store callback: saves the ware and mirrors it into the set; a refused save
    // shows the reason and returns false so the editor stays open.
    bool StoreWare(RWare& record);
    // The Ids of the selected rows in view order, else the current row's, else none.
    QList<int> TargetIds() const;

    void ActionAddExecute();
    void ActionEditExecute();
    // Asks once, then deletes the wares one by one; a ware documents use stops the rest and
    // the message names what was deleted before it. The number of wares deleted.
    int ActionDeleteExecute();
    // "归类": moves the target wares into the chosen class (a fixed node: unclassified).
    void MoveClick();
    // Moves the target wares into the class; the number moved.
    int MoveToClass(const RWareCata& cata);
    void PropClick();
    void ReopenClick();
    // Prints the wares through the print templates of grid number 114.
    void PrintClick();

    // What a refused delete shows: the integrity message with the database's, then which ware
    // refused and which were deleted before it.
    static QString DeleteStoppedText(const QStringList& deleted, const QString& refused,
                                     const QString& databaseMessage);

protected:
    // Code and name first, so a narrow window shows them; "分类" (the class's name again, as
    // "类别" shows it) hidden until the user chooses it.
    void ArrangeDefaultColumns(std::vector<TGridColumn>& columns) override;

private:
    TDatabase& Db() const;
    TDatabase* database_;
    TWareSet* wareSet_;
};
