#pragma once

#include <memory>

#include "data/Database.h"
#include "documents/ui/BillFrm.h"
#include "masterdata/MasterRecords.h"

// An editor's document finder and line picker, each made on first use and kept (as a child)
// for the editor's lifetime: the finder's pick loads the document and its result list steps
// "上一单"/"下一单"; the picker's wares are added as lines.
template <class Finder, class Picker>
class TBillFinderLink {
public:
    void ShowFinder(TBillFrm* editor, TDatabase* database) {
        if (!finder_) {
            finder_ = new Finder(editor, database);
            finder_->SetOnPick([editor](int id) { return editor->LoadDocument(id); });
            stepper_ = std::make_unique<TFinderStepper<Finder>>(finder_);
            editor->SetStepper(stepper_.get());
        }
        finder_->exec();
    }

    void ShowPicker(TBillFrm* editor, TDatabase* database) {
        if (!picker_)
            picker_ = new Picker(
                editor, [editor](const RWare& ware) { return editor->AddWareLine(ware); },
                database);
        picker_->ShowBeside();
    }

    Finder* FinderFrm() const { return finder_; }
    Picker* PickerFrm() const { return picker_; }

private:
    Finder* finder_ = nullptr;
    Picker* picker_ = nullptr;
    std::unique_ptr<TBillStepper> stepper_;
};
