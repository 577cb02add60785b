#pragma once

#include <QVariant>

#include "masterdata/MasterRecords.h"
#include "widgets/ui/qzComboBox.h"

class TDatabase;

// A combo box listing one kind of reference data: filling it puts one item per row of the
// kind's set (in the set's order) with the name as text and a copy of the record behind it.
// Reading gives the selected record, Id -1 when nothing is selected (ware classes: an empty
// record); selecting by Id leaves no item selected when none has that Id.
class TRefComboBox : public TqzComboBox {
    Q_OBJECT
public:
    // database: where the sets are read (nullptr: AppDatabase()).
    explicit TRefComboBox(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // withAll appends "(全部)" (Id -1) after the warehouses and selects the first item.
    void FillHouses(bool withAll = false);
    void FillDepts();
    void FillEmployees();
    void FillSuppliers();
    void FillClients();
    void FillPutinTypes();
    void FillTakeoutTypes();
    void FillPutinSigns();
    void FillTakeoutSigns();
    void FillCostTypes();
    void FillClasses();

    RHouse House() const;
    RDept Dept() const;
    REmployee Employee() const;
    RSupplier Supplier() const;
    RClient Client() const;
    RPutinType PutinType() const;
    RTakeoutType TakeoutType() const;
    RPutinSign PutinSign() const;
    RTakeoutSign TakeoutSign() const;
    RCostType CostType() const;
    // The selected class, an empty record when nothing is selected.
    RWareCata Cata() const;
    // The selected class's Id, Null when nothing is selected.
    QVariant CataId() const;

    // Selects the item with the record Id; the item index, -1 (nothing selected) when none.
    int SelectId(int id);
    // Ware classes by a variant Id: Null selects nothing.
    int SelectCataId(const QVariant& id);
    // Suppliers and clients: selects the item of the record's Id, else appends the record
    // (a partner not in the list, such as one just added) and selects it.
    int SelectOrAdd(const RClient& partner);
    // Ware classes by Code: selects the class's item, else appends it and selects it.
    int SelectOrAddCata(const RWareCata& cata);

    static constexpr int IdRole = Qt::UserRole + 1;
    static constexpr int RecordRole = Qt::UserRole + 2;

private:
    template <class R, class Set>
    void FillFromSet(Set& set);
    template <class R>
    void AddRecord(const QString& text, int id, const R& record);
    template <class R>
    R Selected() const;
    int IndexWhere(int role, const QVariant& value) const;
    TDatabase* database_;
};
