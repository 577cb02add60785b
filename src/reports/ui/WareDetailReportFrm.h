#pragma once

#include <QDate>
#include <QtGlobal>
#include <functional>

#include "masterdata/MasterRecords.h"
#include "reports/ui/CalcReportFrm.h"

class QLabel;
class TPickEdit;
class TRefComboBox;
class TWareDetailSetH;
class TqzDateTimePicker;
class TqzEdit;

// "存货明细账": every movement of one ware in one warehouse (or in all) over a period, after
// its opening row, with the running quantity, amount and unit price. "查看单据" opens the
// document behind a row.
class TWareDetailReportFrm : public TCalcReportFrm {
    Q_OBJECT
public:
    static constexpr int PrintGroup = 107;
    static constexpr int LayoutKey = 107;

    // Conditions: the first warehouse, the current month, no ware. Nothing is calculated yet.
    explicit TWareDetailReportFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Makes the window and shows it (the menu's right 23 has been checked).
    static TWareDetailReportFrm* ShowWindow(QWidget* parent = nullptr,
                                            TDatabase* database = nullptr);

    TWareDetailSetH* Calc() const { return calc_; }

    // Selects the warehouse of the Id; -1 selects "(全部)".
    void SelectHouse(int houseId);
    // Loads the ware of the Id into the ware box; false (the box left as it was) when there is
    // no such ware.
    bool LoadWare(int wareId);
    // Holds the ware and shows its name, part number, code and unit.
    void SetWare(const RWare& ware);
    // "...": the ware picker; the ware picked replaces the one held.
    void PickWareClick();
    // "查看单据": the document of the current row in its editor; nothing on the opening row or
    // without rows.
    void ViewBillClick();

    // The ware picker "..." opens (tests replace it): true with the ware picked.
    std::function<bool(RWare& picked)> PickWareHook;
    // Opens the document of the kind and Id (the document editor unless replaced).
    std::function<void(int kind, qint64 id)> OpenBillHook;

    TRefComboBox* cbHouse1;
    TqzDateTimePicker* dtpBegin1;
    TqzDateTimePicker* dtpEnd1;
    TPickEdit* edtWare1;  // the ware's name
    QPushButton* btnWare1;
    TqzEdit* edtPartNo1;
    TqzEdit* edtWareCode1;
    TqzEdit* edtUnit1;
    QLabel* lblCapped1;
    TqzDBGrid* grdLedger1;

protected:
    // Without a ware says so; otherwise calculates the ledger and shows the time it took.
    void DoQuery() override;

private:
    TWareDetailSetH* calc_;
};

// Opens a new ware ledger with the warehouse (-1: "(全部)") and the ware of the Id selected
// and, when the ware exists, calculated; for the period given, or the current month when the
// dates are not valid.
TWareDetailReportFrm* OpenWareDetail(int houseId, int wareId, QWidget* parent = nullptr,
                                     const QDate& beginDate = QDate(),
                                     const QDate& endDate = QDate(), TDatabase* database = nullptr);
