#pragma once

#include "documents/BillLineSet.h"
#include "documents/RegulateBill2.h"
#include "documents/ui/BillFrmOf.h"
#include "documents/ui/BillPickerFrm.h"
#include "documents/ui/RegulateFinderFrm.h"
#include "masterdata/MasterRecords.h"

class TRefComboBox;
class QAction;

// "盘点单": the stock-count editor. Its header: the code, 单号, 日期, 仓库, 经手人 and 备注;
// its lines show the book quantity at the header's date, the counted quantity the operator
// types and their difference, which is what enters stock.
//
// The book quantities always belong to the header: changing the date or the warehouse of a
// document with lines takes every line's book quantity again at the new date and warehouse
// (the counted quantities and prices stay), so the differences never compare a count with
// another day's or another warehouse's books.
class TRegulateBillFrm
    : public TBillFrmOf<TRegulateBill2, TRegulatedlSet, TRegulateFinderFrm, TRegulatePickerFrm> {
    Q_OBJECT
public:
    static constexpr int GridNumber = 15;
    static constexpr int OpenRight = 0;  // anyone may open a stock count
    static constexpr int CreateRight = 19;
    static constexpr int PriceOptionKey = 19;

    // database: where documents and reference data are read (nullptr: AppDatabase()).
    explicit TRegulateBillFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Appends a line of the counted ware with its book quantity and price in the header's
    // warehouse at the header's date; the counted-quantity cell gets the focus.
    bool AddWareLine(const RWare& ware) override;
    void ApplyLineRules() override;

    // Takes every line's book quantity again at the header's date and warehouse.
    void RefreshBookQuantities();

    // "从表格导入盘点数量...": asks for a workbook and imports its first sheet.
    void ImportClick();
    // Builds the lines of the workbook's first sheet (ware code or look-up code, counted
    // quantity, unit price) for the header's warehouse and date into the document, replacing
    // its lines after a question when it has some. Every row that cannot be a line is reported
    // at once and nothing changes. True when the lines were replaced.
    bool ImportWorkbook(const QString& path);

    TRefComboBox* cmbHouse1;
    TRefComboBox* cmbHandman1;
    QAction* actImport1;

protected:
    void ShowHeader(const RRegulate& r) override;
    void ReadHeader(RRegulate& r) override;
    QList<QComboBox*> RequiredFields() const override;
    QStringList HouseRightRefusals(bool audit) const override;
    QStringList LineRefusals() override;
    void SetKindColumns() override;

private:
    bool Editable() const;
};
