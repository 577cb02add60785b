#pragma once

#include <QDateTime>
#include <QLabel>

#include "data/Database.h"
#include "data/NumberFormats.h"
#include "data/Operator.h"
#include "documents/BillLineSet.h"
#include "documents/StockCheck.h"
#include "documents/ui/BillFinderLink.h"
#include "documents/ui/BillFrm.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

// The record part of a document editor for one document class (TPutinBill2 ...) and its line
// set: loading, new and copied documents, saving with the stock check, deleting, auditing and
// stepping; with the kind's finder and line picker. The kind's editor adds its own header
// boxes through ShowHeader and ReadHeader (单号, 日期 and 备注 are done here).
template <class Bill, class Lines, class Finder, class Picker>
class TBillFrmOf : public TBillFrm {
public:
    using Record = typename Bill::Record;

    const Record& Current() const { return current_; }

protected:
    TBillFrmOf(QWidget* parent, TDatabase* database, TBillKindUi kind)
        : TBillFrm(parent, database, std::move(kind), new Lines) {}

    Lines* LineRows() const { return static_cast<Lines*>(LineSet()); }

    // Fills the kind's header boxes from the record (a Null id selects nothing).
    virtual void ShowHeader(const Record& r) = 0;
    // Writes the kind's header boxes into the record: ids with their names and texts.
    virtual void ReadHeader(Record& r) = 0;
    // The kind's values of a document made by "新建".
    virtual void NewDefaults(Record& r) { Q_UNUSED(r); }

    bool LoadRecord(qint64 id) override {
        Record r;
        r.Id = id;
        if (!Bill::Load(r, Db()))
            return false;
        current_ = r;
        return true;
    }

    void ShowCurrent() override {
        edtUserCode1->setText(current_.UserCode);
        dtpBizDate1->SetAsDate(current_.BizDate);
        edtNote1->setText(current_.Note);
        ShowHeader(current_);
        lblCode1->setText(current_.Code);
        ShowFooter(current_.Billman, current_.BillTime, current_.Checkman, current_.CheckTime);
        LineRows()->SetAsDatas(current_.Lines);
    }

    void ShowBlank() override {
        current_ = Record();
        ShowCurrent();
    }

    void MakeNew() override {
        Record r;
        const QDateTime now = Db().ServerNow();
        r.BizDate = now.date();
        r.Billman = AppOperator().LoginId;
        r.BillTime = now;
        NewDefaults(r);
        current_ = r;
        ShowCurrent();
    }

    void MakeCopy() override {
        Record r = current_;
        const QDateTime now = Db().ServerNow();
        r.Id = 0;
        r.Code.clear();
        r.UserCode.clear();
        r.BizDate = now.date();
        r.Billman = AppOperator().LoginId;
        r.BillTime = now;
        r.Checkman.clear();
        r.CheckTime = QVariant();
        for (auto& line : r.Lines) {
            line.dlId = 0;
            line.MastId = 0;
        }
        current_ = r;
        ShowCurrent();
    }

    bool SaveRecord(bool asNew, QString& msg) override {
        Record r;
        if (asNew) {
            r.Billman = AppOperator().LoginId;
            r.BillTime = Db().ServerNow();
        } else {
            r = current_;
        }
        r.BizDate = dtpBizDate1->AsDate();
        r.UserCode = edtUserCode1->text();
        r.Note = edtNote1->text();
        ReadHeader(r);
        r.Lines = LineRows()->AsDatas();
        double total = 0;
        for (const auto& line : r.Lines)
            total += line.Fund.toDouble();
        r.Fund = RoundFund(total);
        const bool saved = Bill::Save(
            r, msg,
            [this](QObject* owner, const Record& bill) { return StockCheck(owner, bill, Db()); },
            this, Db());
        if (saved)
            current_ = r;
        return saved;
    }

    bool RemoveRecord(QString& msg) override { return Bill::Remove(current_, msg, Db()); }
    bool SwitchCheckRecord(QString& msg) override { return Bill::SwitchCheck(current_, msg, Db()); }
    qint64 CurrentId() const override { return current_.Id; }
    QString CurrentBillman() const override { return current_.Billman; }
    QString CurrentCode() const override { return current_.Code; }
    bool CurrentAudited() const override {
        return current_.CheckTime.isValid() && !current_.CheckTime.isNull();
    }
    qint64 PriorId() override { return Bill::PriorId(current_, Db()); }
    qint64 NextId() override { return Bill::NextId(current_, Db()); }
    void ShowFinder() override { link_.ShowFinder(this, Database()); }
    void ShowLinePicker() override { link_.ShowPicker(this, Database()); }

    Record current_;

private:
    TBillFinderLink<Finder, Picker> link_;
};
