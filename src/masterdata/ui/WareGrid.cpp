/*
 * Keeps a read-only, row-selecting grid over its own TWareSet and runs the ware commands from its
 * popup menu: add, edit, move to a class, delete and properties. The commands reach other windows
 * only through three replaceable callbacks (EditWare, ChooseClass, ShowProperties), which the
 * constructor points at the real windows. Add and edit pass StoreWare to the editor, which saves
 * through TWareSet::Save and then mirrors the stored record into the set. Commands on several
 * wares first collect Ids with TargetIds, then locate each Id again, so a row removed by an
 * earlier step does not shift the later targets.
 */
#include "masterdata/ui/WareGrid.h"

#include <QMenu>
#include <algorithm>

#include "data/Abort.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "masterdata/WareSet.h"
#include "masterdata/ui/ClassWareDlgFrm.h"
#include "masterdata/ui/DeleteRefusal.h"
#include "masterdata/ui/WareEditorFrm.h"
#include "masterdata/ui/WarePropFrm.h"
#include "reports/print/ProjRep.h"
#include "shell/ui/Application.h"
#include "widgets/ui/qzPopupMenu.h"

TWareGrid::TWareGrid(QWidget* parent, TDatabase* database)
    : TqzDBGrid(parent, database), database_(database) {
    // Opened at once, so the grid holds the wares as soon as it exists; later filters narrow this
    // loaded set.
    wareSet_ = new TWareSet(database, this);
    wareSet_->Open();
    Tag = GridNumber;
    SetDataSet(wareSet_);
    SetLayoutId(GridNumber);
    SetReadOnly(true);
    SetRowSelect(true);
    SetMultiSelect(false);

    // The leading :: is needed because the member EditWare hides the free function of the same
    // name.
    EditWare = [this](const RWare& record, const std::function<bool(RWare&)>& store) {
        ::EditWare(record, store, this);
    };
    ChooseClass = [this](RWareCata& chosen) {
        // The chooser reports its choice through a callback; this one copies the class into chosen
        // and returns true to accept it, and the chooser's own result becomes ChooseClass's
        // result.
        return ::ChooseClass(
            QString(),
            [&chosen](const RWareCata& cata) {
                chosen = cata;
                return true;
            },
            this);
    };
    ShowProperties = [this](int wareId) { ::ShowWareProperties(wareId, this, database_); };

    // The grid's own items, inserted from the bottom up above the standard ones.
    QMenu* popup = PopupMenuQz();
    // Every item runs its command inside RunCommand, as the list window's double click also does.
    auto item = [this, popup](const QString& caption, const std::function<void()>& run) {
        AddMenuItem(
            popup, caption, this, [run] { RunCommand(run); }, true);
    };
    // Each call inserts above the ones before it, so the menu reads 添加, separator, 修改, 归类, 删除...,
    // separator, 属性, separator, then the standard items.
    InsertSeparator(popup, 0);
    item(QStringLiteral("属性"), [this] { PropClick(); });
    InsertSeparator(popup, 0);
    item(QStringLiteral("删除..."), [this] { ActionDeleteExecute(); });
    item(QStringLiteral("归类"), [this] { MoveClick(); });
    item(QStringLiteral("修改"), [this] { ActionEditExecute(); });
    InsertSeparator(popup, 0);
    item(QStringLiteral("添加"), [this] { ActionAddExecute(); });
}

// at marks the end of the arranged prefix; each column found is rotated from its place to at, and
// rotate returns the new end. Example: [Id, Name, Code] becomes [Code, Id, Name], then [Code,
// Name, Id]. A missing name is skipped and matching ignores case.
void TWareGrid::ArrangeDefaultColumns(std::vector<TGridColumn>& columns) {
    static const char* const first[] = {"Code", "Name", "PartNo", "Brand", "Package", "Unit"};
    auto at = columns.begin();
    for (const char* name : first) {
        auto it = std::find_if(at, columns.end(), [name](const TGridColumn& c) {
            return c.FieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        });
        if (it != columns.end())
            at = std::rotate(at, it, it + 1);
    }
    for (TGridColumn& c : columns)
        if (c.FieldName.compare(QLatin1String("CataPath"), Qt::CaseInsensitive) == 0)
            c.Visible = false;
}

TDatabase& TWareGrid::Db() const {
    return database_ ? *database_ : AppDatabase();
}

// Only the class fields are copied; everything else keeps RWare's defaults, and an inactive or
// empty set gives a wholly default record.
RWare TWareGrid::NewWare() const {
    RWare record;
    if (wareSet_->Active() && !wareSet_->IsEmpty()) {
        const RWare current = wareSet_->AsData();
        record.ClassId = current.ClassId;
        record.CataCode = current.CataCode;
        record.CataName = current.CataName;
        record.CataPath = current.CataPath;
    }
    return record;
}

bool TWareGrid::StoreWare(RWare& record) {
    QString message;
    // A refusal with an empty message shows nothing but still returns false.
    if (!TWareSet::Save(record, message, Db())) {
        if (!message.isEmpty())
            ShowInfo(message);
        return false;
    }
    // Only a stored record reaches the set.
    wareSet_->PutRecord(record);
    return true;
}

QList<int> TWareGrid::TargetIds() const {
    QList<int> ids;
    if (!wareSet_->Active() || wareSet_->IsEmpty())
        return ids;
    // Walking the selection moves the set's cursor, so the current row is put back before
    // returning.
    const int current = wareSet_->RecNo();
    for (int row : SelectedRows()) {
        wareSet_->MoveTo(row);
        ids << int(wareSet_->IdFld->AsInteger());
    }
    wareSet_->MoveTo(current);
    // No selected rows: the current row's Id is the only target.
    if (ids.isEmpty())
        ids << int(wareSet_->IdFld->AsInteger());
    return ids;
}

void TWareGrid::ActionAddExecute() {
    AppOperator().CheckRight(Right);
    if (EditWare)
        EditWare(NewWare(), [this](RWare& record) { return StoreWare(record); });
}

void TWareGrid::ActionEditExecute() {
    AppOperator().CheckRight(Right);
    if (!EditWare)
        return;
    // The editors open one after another; an Id that Locate no longer finds is skipped.
    for (int id : TargetIds()) {
        if (!wareSet_->Locate(QStringLiteral("Id"), id))
            continue;
        EditWare(wareSet_->AsData(), [this](RWare& record) { return StoreWare(record); });
    }
}

// Example: deleted {A, B}, refused C gives the refusal text, a blank line, "未能删除: C" and "已删除 2 行:
// A, B".
QString TWareGrid::DeleteStoppedText(const QStringList& deleted, const QString& refused,
                                     const QString& databaseMessage) {
    QString text = DeleteRefusalText(databaseMessage);
    text += QStringLiteral("\r\n\r\n未能删除: %1").arg(refused);
    if (!deleted.isEmpty())
        text += QStringLiteral("\r\n已删除 %1 行: %2")
                    .arg(deleted.size())
                    .arg(deleted.join(QStringLiteral(", ")));
    return text;
}

int TWareGrid::ActionDeleteExecute() {
    AppOperator().CheckRight(Right);
    const QList<int> ids = TargetIds();
    if (ids.isEmpty())
        return 0;
    // One confirmation for all targets, counted before any is removed.
    if (!Confirm(QStringLiteral("\r\n确定要删除以下 %1 行记录吗?\t").arg(ids.size())))
        return 0;
    QStringList deleted;
    for (int id : ids) {
        if (!wareSet_->Locate(QStringLiteral("Id"), id))
            continue;
        // Read before removal, as the row is gone after Delete.
        const QString name = wareSet_->NameFld->AsString();
        try {
            // A false result skips the ware silently: it stays in the set and is not counted.
            if (!TWareSet::Remove(id, Db()))
                continue;
        } catch (const EDatabaseError& e) {
            ShowInfo(DeleteStoppedText(deleted, name, e.Message()));
            // Wares deleted before the error stay deleted; the rest are not tried.
            break;
        }
        // The set's row goes only after the database removal succeeded.
        wareSet_->Delete();
        deleted << name;
    }
    clearSelection();
    return int(deleted.size());
}

void TWareGrid::MoveClick() {
    AppOperator().CheckRight(Right);
    // Nothing to move: the chooser is not shown.
    if (!ChooseClass || TargetIds().isEmpty())
        return;
    RWareCata chosen;
    if (ChooseClass(chosen))
        MoveToClass(chosen);
}

int TWareGrid::MoveToClass(const RWareCata& cata) {
    int moved = 0;
    // Counts only wares that were found and that the set's MoveToClass reports moved.
    for (int id : TargetIds())
        if (wareSet_->Locate(QStringLiteral("Id"), id) && wareSet_->MoveToClass(cata))
            ++moved;
    return moved;
}

void TWareGrid::PropClick() {
    // Only the current row's ware, even when several rows are selected.
    if (ShowProperties && wareSet_->Active() && !wareSet_->IsEmpty())
        ShowProperties(int(wareSet_->IdFld->AsInteger()));
}

void TWareGrid::ReopenClick() {
    wareSet_->Reopen();
}

void TWareGrid::PrintClick() {
    TProjRep::Print({wareSet_}, GridNumber);
}
