#pragma once

#include <QObject>

class QPushButton;
class TConditionBoxes;
class TPickEdit;
class TRefComboBox;
class TqzDateTimePicker;
class TqzEdit;
struct RPutinWhere;
struct RStockBillWhere;
struct RTakeoutWhere;

// The search conditions of stock-in and stock-out lists: warehouse, dates, ware, codes,
// department, type, handler, batch, notes and the partner with "..." for its picker (the
// supplier of a stock-in, the client of a stock-out). The finder lists the warehouse first;
// the report lists the dates first and adds the ware's location and package.
class TStockBillBoxes : public QObject {
    Q_OBJECT
public:
    enum class TForm { Finder, Report };

    // Adds the controls to boxes and fills the lists; forClients: stock-out.
    TStockBillBoxes(TConditionBoxes* boxes, bool forClients, TForm form);

    // The search records of the controls (TopRecord empty).
    RPutinWhere PutinConditions() const;
    RTakeoutWhere TakeoutConditions() const;

    // "...": the partner picker, with the held partner preselected.
    void PickPartnerClick();

    TRefComboBox* cbHouse1 = nullptr;
    TqzDateTimePicker* dtpBegin1 = nullptr;
    TqzDateTimePicker* dtpEnd1 = nullptr;
    TqzEdit* edtWareCode1 = nullptr;
    TqzEdit* edtLookId1 = nullptr;
    TqzEdit* edtWareName1 = nullptr;
    TqzEdit* edtUserCode1 = nullptr;
    TRefComboBox* cbDept1 = nullptr;
    TRefComboBox* cbType1 = nullptr;
    TRefComboBox* cbHandman1 = nullptr;
    TqzEdit* edtBatchNo1 = nullptr;
    TqzEdit* edtCode1 = nullptr;
    TqzEdit* edtNote1 = nullptr;
    TqzEdit* edtdlNote1 = nullptr;
    TPickEdit* edtPartner1 = nullptr;
    QPushButton* btnPartner1 = nullptr;
    TqzEdit* edtWareLocation1 = nullptr;  // the report only
    TqzEdit* edtWarePackage1 = nullptr;   // the report only

private:
    // Everything but the partner and the type.
    void FillConditions(RStockBillWhere& where) const;

    bool forClients_;
};
