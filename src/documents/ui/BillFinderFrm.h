#pragma once

#include <functional>

#include "shell/ui/aFrm.h"

class QPushButton;
class QShowEvent;
class QString;
class QWidget;
class TConditionBoxes;
class TDatabase;
class TQuerySet;
class TqzDBGrid;

// "打开": the conditions over one kind's document list above the list itself. It opens on the
// ten newest documents; "查询" lists every document that matches, newest first; "打开", Enter
// or a double click hands the current document's Id to the pick handler and closes when the
// handler takes it. The editor's "上一单" / "下一单" step through the list that stays behind.
class TBillFinderFrm : public TaFrm {
    Q_OBJECT
public:
    // Takes a document's Id; true when the document was taken.
    using TPickEvent = std::function<bool(int id)>;

    static constexpr int InitialCount = 10;

    void SetOnPick(TPickEvent onPick) { onPick_ = std::move(onPick); }
    // Move the list's cursor one row back or forward (staying at either end) and give the Id
    // of the row then current; false when the list is empty.
    bool StepPrior(int& id);
    bool StepNext(int& id);

    // "重置": both dates unchecked, every box empty, no combo item selected.
    void ResetClick();
    // "查询": every document matching the conditions; the row count, -1 when the statement
    // failed (its message was shown).
    int SearchClick();
    // "打开": the current document to the pick handler; true when it was taken (the finder
    // then closes with OK).
    bool OpenClick();

    TQuerySet* BillSet() const { return set_; }

    // The four kinds share one help page, "BillFinder".
    void ShowHelp(const QString& topic = QString()) override;
    static const QString HelpPage;

    TqzDBGrid* grdBill1;
    QPushButton* btnSearch1;
    QPushButton* btnReset1;
    QPushButton* btnOpen1;
    QPushButton* btnCancel1;

protected:
    // objectName: the window's name (its help topic); gridNumber keys the list's layout;
    // editor: the owner; database: where documents are read (nullptr: AppDatabase()).
    TBillFinderFrm(const QString& objectName, int gridNumber, QWidget* editor, TDatabase* database);

    // The kind's search: the conditions of the controls, at most topRecord documents (0: no
    // limit); the row count or -1.
    virtual int Search(int topRecord) = 0;

    // The condition controls, three to a row in the order they are added.
    TConditionBoxes* Boxes() const { return boxes_; }

    // After the controls: shows the list set in the grid, runs "重置" and lists the newest
    // documents.
    void Start(TQuerySet* set);
    TDatabase* Database() const { return database_; }

    bool EscapeCancels() const override { return true; }
    void showEvent(QShowEvent* event) override;

private:
    bool Step(int direction, int& id);

    int gridNumber_;
    TDatabase* database_;
    TQuerySet* set_ = nullptr;
    TPickEvent onPick_;
    TConditionBoxes* boxes_;
};
