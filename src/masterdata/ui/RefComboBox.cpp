/*
 * Fills a combo box from one of the reference sets and hands back the chosen record. Each item
 * keeps its Id under IdRole and the whole record under RecordRole. The Fill methods rebuild the
 * list and leave nothing selected, the typed getters read the current item's record, and the
 * Select methods look items up by Id or, for classes, by Code. Most sets go through FillFromSet,
 * which walks the set row by row; classes come from the set's Records list.
 */
#include "masterdata/ui/RefComboBox.h"

#include "masterdata/ClientSet.h"
#include "masterdata/CostTypeSet.h"
#include "masterdata/DeptSet.h"
#include "masterdata/EmployeeSet.h"
#include "masterdata/HouseSet.h"
#include "masterdata/PutinTypeSet.h"
#include "masterdata/SignSets.h"
#include "masterdata/WareCataSet.h"

namespace {

// The sets read their current row in one of two ways.
template <class Set, class R>
auto ReadRow(const Set& set, R& record) -> decltype(set.GetRecord(record)) {
    set.GetRecord(record);
}
// This overload exists only when assigning set.AsData() to the record compiles, and the one above
// only when set.GetRecord(record) does, so each set type selects the way it is read.
template <class Set, class R>
auto ReadRow(const Set& set, R& record) -> decltype(void(record = set.AsData())) {
    record = set.AsData();
}

}  // namespace

TRefComboBox::TRefComboBox(QWidget* parent, TDatabase* database)
    : TqzComboBox(parent), database_(database) {}

template <class R>
void TRefComboBox::AddRecord(const QString& text, int id, const R& record) {
    addItem(text);
    // The new item is always the last one, so count() - 1 addresses it.
    setItemData(count() - 1, id, IdRole);
    setItemData(count() - 1, QVariant::fromValue(record), RecordRole);
}

template <class R, class Set>
void TRefComboBox::FillFromSet(Set& set) {
    clear();
    set.Open();
    for (set.First(); !set.Eof(); set.Next()) {
        R record;
        ReadRow(set, record);
        AddRecord(record.Name, record.Id, record);
    }
    setCurrentIndex(-1);
}

template <class R>
R TRefComboBox::Selected() const {
    // No selection, or an item holding another record type, yields a record with Id -1 rather than
    // a default one.
    const QVariant held = currentIndex() < 0 ? QVariant() : itemData(currentIndex(), RecordRole);
    if (held.canConvert<R>())
        return held.value<R>();
    R none;
    none.Id = -1;
    return none;
}

int TRefComboBox::IndexWhere(int role, const QVariant& value) const {
    for (int i = 0; i < count(); ++i)
        if (itemData(i, role) == value)
            return i;
    return -1;
}

void TRefComboBox::FillHouses(bool withAll) {
    THouseSet set(database_);
    FillFromSet<RHouse>(set);
    // The added "(全部)" item comes after the houses and holds Id -1.
    if (withAll) {
        RHouse all;
        all.Id = -1;
        all.Name = QStringLiteral("(全部)");
        AddRecord(all.Name, all.Id, all);
        setCurrentIndex(0);
    }
}

void TRefComboBox::FillDepts() {
    TDeptSet set(database_);
    FillFromSet<RDept>(set);
}

void TRefComboBox::FillEmployees() {
    TEmployeeSet set(database_);
    FillFromSet<REmployee>(set);
}

void TRefComboBox::FillSuppliers() {
    TSupplierSet set(database_);
    FillFromSet<RSupplier>(set);
}

void TRefComboBox::FillClients() {
    TClientSet set(database_);
    FillFromSet<RClient>(set);
}

void TRefComboBox::FillPutinTypes() {
    TPutinTypeSet set(database_);
    FillFromSet<RPutinType>(set);
}

void TRefComboBox::FillTakeoutTypes() {
    TTakeoutTypeSet set(database_);
    FillFromSet<RTakeoutType>(set);
}

void TRefComboBox::FillPutinSigns() {
    TPutinSignSet set(database_);
    FillFromSet<RPutinSign>(set);
}

void TRefComboBox::FillTakeoutSigns() {
    TTakeoutSignSet set(database_);
    FillFromSet<RTakeoutSign>(set);
}

void TRefComboBox::FillCostTypes() {
    TCostTypeSet set(database_);
    FillFromSet<RCostType>(set);
}

void TRefComboBox::FillClasses() {
    clear();
    TWareCataSet set(database_);
    set.Open();
    for (const RWareCata& record : set.Records())
        AddRecord(record.Name, record.Id, record);
    setCurrentIndex(-1);
}

RHouse TRefComboBox::House() const {
    return Selected<RHouse>();
}
RDept TRefComboBox::Dept() const {
    return Selected<RDept>();
}
REmployee TRefComboBox::Employee() const {
    return Selected<REmployee>();
}
RSupplier TRefComboBox::Supplier() const {
    return Selected<RSupplier>();
}
RClient TRefComboBox::Client() const {
    return Selected<RClient>();
}
RPutinType TRefComboBox::PutinType() const {
    return Selected<RPutinType>();
}
RTakeoutType TRefComboBox::TakeoutType() const {
    return Selected<RTakeoutType>();
}
RPutinSign TRefComboBox::PutinSign() const {
    return Selected<RPutinSign>();
}
RTakeoutSign TRefComboBox::TakeoutSign() const {
    return Selected<RTakeoutSign>();
}
RCostType TRefComboBox::CostType() const {
    return Selected<RCostType>();
}

RWareCata TRefComboBox::Cata() const {
    const QVariant held = currentIndex() < 0 ? QVariant() : itemData(currentIndex(), RecordRole);
    // Unlike Selected, a missing class gives a default RWareCata, not one with Id -1.
    return held.canConvert<RWareCata>() ? held.value<RWareCata>() : RWareCata();
}

QVariant TRefComboBox::CataId() const {
    // A null QVariant, not a number, stands for no class chosen; SelectCataId treats a null the
    // same way.
    return currentIndex() < 0 ? QVariant() : QVariant(Cata().Id);
}

int TRefComboBox::SelectId(int id) {
    // An Id not in the list gives -1, which clears the selection; the return value tells the
    // caller which happened.
    setCurrentIndex(IndexWhere(IdRole, id));
    return currentIndex();
}

int TRefComboBox::SelectCataId(const QVariant& id) {
    setCurrentIndex(id.isNull() ? -1 : IndexWhere(IdRole, id.toInt()));
    return currentIndex();
}

int TRefComboBox::SelectOrAdd(const RClient& partner) {
    // Example: a partner with Id 42 that is not listed is appended under its name and selected, so
    // the box can show a partner the fill did not load.
    if (SelectId(partner.Id) < 0) {
        AddRecord(partner.Name, partner.Id, partner);
        setCurrentIndex(count() - 1);
    }
    return currentIndex();
}

int TRefComboBox::SelectOrAddCata(const RWareCata& cata) {
    for (int i = 0; i < count(); ++i) {
        // Classes match by Code, not by Id, so a class with a known Code selects the existing item
        // even if its Id differs.
        if (itemData(i, RecordRole).value<RWareCata>().Code == cata.Code) {
            setCurrentIndex(i);
            return i;
        }
    }
    AddRecord(cata.Name, cata.Id, cata);
    setCurrentIndex(count() - 1);
    return currentIndex();
}
