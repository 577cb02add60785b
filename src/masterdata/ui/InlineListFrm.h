#pragma once

#include "masterdata/ui/RefListFrm.h"
#include "widgets/ui/qzEdit.h"

class TqzDBGrid;

// A reference list edited in place: the list's set (one of the master sets with class-level
// Save and Remove), the grid over it and the edit panel whose fields the derived window lays
// out and copies to and from a record. "添加" shows the panel empty (Id 0), "修改" filled from
// the current row; "确定" stores the record and mirrors it into the list, which shows it at
// once; "删除" removes the current row after confirmation, a row used by documents being
// refused with the integrity message.
template <class TSet>
class TInlineListFrm : public TRefListFrm {
public:
    using Record = typename TSet::Record;

    void AddClick() override {
        CheckRight();
        FillEditor(Record());
    }

    void EditClick() override {
        CheckRight();
        if (!set_->Active() || set_->IsEmpty())
            return;
        Record record;
        set_->GetRecord(record);
        FillEditor(record);
    }

    bool DeleteClick() override {
        CheckRight();
        if (!set_->Active() || set_->IsEmpty())
            return false;
        Record record;
        set_->GetRecord(record);
        return RemoveCurrent(*set_, record.Name,
                             [this, &record] { return TSet::Remove(record.Id, Db()); });
    }

    // Stores the edit panel's record; true when it was stored (the list is in front again).
    bool OkClick() {
        CheckRight();
        if (!RequireText(nameBox_, nameLabel_, nameWarning_))
            return false;
        Record record;
        record.Id = editId_;
        ReadFields(record);
        if (!TSet::Save(record, Db()))
            return false;
        set_->PutRecord(record);
        ShowList();
        return true;
    }
    void CancelClick() { ShowList(); }

    // The Id of the record in the edit panel (0 for a new one).
    int EditedId() const { return editId_; }

protected:
    TInlineListFrm(QWidget* parent, TDatabase* database, TRefListTraits traits)
        : TRefListFrm(parent, database, std::move(traits)) {
        set_ = new TSet(database, this);
        set_->Open();
        BuildList(set_);
    }

    // The name box, which must not be left empty (`label` names it in the message, shown as
    // information or as a warning); call once all the fields are added.
    void FinishFields(TqzEdit* nameBox, const QString& label, bool warning = false) {
        nameBox_ = nameBox;
        nameLabel_ = label;
        nameWarning_ = warning;
        FinishEditPanel([this] { OkClick(); });
    }

    virtual void FillFields(const Record& record) = 0;
    virtual void ReadFields(Record& record) const = 0;

    TSet* set_ = nullptr;

private:
    void FillEditor(const Record& record) {
        editId_ = record.Id;
        FillFields(record);
        ShowEditor(nameBox_);
    }

    TqzEdit* nameBox_ = nullptr;
    QString nameLabel_;
    bool nameWarning_ = false;
    int editId_ = 0;
};
