#pragma once

#include <QDate>

#include "masterdata/MasterRecords.h"
#include "shell/ui/AInfoDlgFrm.h"

class QLabel;
class QRadioButton;
class QTabWidget;
class TCostCalc;
class TDatabase;
class THouseStockSet;
class TRefComboBox;
class TWareDetailSetH;
class TqzDBGrid;
class TqzDateTimePicker;
class TqzEdit;

// "属性": one ware's description and three pages, each computed when it is shown: its stock in
// every warehouse, its remaining cost lots by first-in-first-out or last-in-first-out, and its
// in/out ledger from a chosen date to today.
class TWarePropFrm : public TAInfoDlgFrm {
    Q_OBJECT
public:
    enum TPage { StockPage, LotsPage, LedgerPage };

    // Grid numbers of the three pages (layout keys).
    static constexpr int StockGrid = 309;
    static constexpr int LotsGrid = 327;
    static constexpr int LedgerGrid = 326;

    // Reads the ware; when there is none, says so and leaves the fields and pages empty.
    explicit TWarePropFrm(int wareId, QWidget* parent = nullptr, TDatabase* database = nullptr);
    ~TWarePropFrm() override;

    const RWare& Ware() const { return ware_; }
    bool Found() const { return found_; }

    // Computes the page now in front (the pages are computed each time they are shown).
    void CalcPage(int page);
    // "库存情况": the ware's stock in each warehouse over all dates.
    void CalcStock();
    // "批次情况": the remaining receipt lots in the chosen warehouse ("(全部)": all) by the
    // chosen method.
    void CalcLots();
    // "收发记录": the movements in the chosen warehouse from the begin date to today.
    void CalcLedger();

    THouseStockSet* StockSet() const { return stock_; }
    TCostCalc* LotsSet() const { return lots_; }
    TWareDetailSetH* LedgerSet() const { return ledger_; }

    TqzEdit* edtLookId1;
    TqzEdit* edtCode1;
    TqzEdit* edtName1;
    TqzEdit* edtPartNo1;
    TqzEdit* edtBrand1;
    TqzEdit* edtPackage1;
    TqzEdit* edtUnit1;
    TqzEdit* edtBarcode1;
    TqzEdit* edtInPrice1;
    TqzEdit* edtOutPrice1;
    TqzEdit* edtMinQty1;
    TqzEdit* edtMaxQty1;
    TqzEdit* edtLocation1;
    TqzEdit* edtCost1;
    QTabWidget* pgPages1;
    TqzDBGrid* grdStock1;
    TRefComboBox* cmbLotHouse1;
    QRadioButton* rbFifo1;
    QRadioButton* rbLifo1;
    TqzDBGrid* grdLots1;
    TRefComboBox* cmbLedgerHouse1;
    TqzDateTimePicker* dtpBegin1;
    QLabel* lblCapped1;
    TqzDBGrid* grdLedger1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillHead();
    QWidget* BuildStockPage();
    QWidget* BuildLotsPage();
    QWidget* BuildLedgerPage();

    TDatabase* database_;
    RWare ware_;
    bool found_ = false;
    THouseStockSet* stock_;
    TCostCalc* lots_;
    TWareDetailSetH* ledger_;
};

// Shows the properties of the ware of the Id modally.
void ShowWareProperties(int wareId, QWidget* parent = nullptr, TDatabase* database = nullptr);
