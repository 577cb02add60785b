/*
 * Reference data is imported from workbooks here. Importers::New builds one TImporter per kind,
 * giving it a set on the target table, the target column names, an example workbook name and two
 * numbers that it passes on unchanged. Five kinds use the base behaviour as it is. Wares also fix
 * ClassId to Null, default a Null CostId to 0, and check every sheet row for duplicate keys
 * against the stored wares and against the other sheet rows before import. KindNames lists the
 * names in the same order as the TImportKind enumerators, and KindByName relies on that to turn a
 * position into a kind.
 */
#include "masterdata/Importers.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include "data/DataSet.h"
#include "data/Database.h"
#include "masterdata/ClientSet.h"
#include "masterdata/DeptSet.h"
#include "masterdata/EmployeeSet.h"
#include "masterdata/HouseSet.h"
#include "masterdata/WareSet.h"

namespace {

// Shared by the supplier and client importers. The names are the partner column names used by
// TPartnerSet.
const QStringList PartnerTargets = {
    QStringLiteral("Name"),    QStringLiteral("LookId"), QStringLiteral("TaxId"),
    QStringLiteral("Lawman"),  QStringLiteral("Bank"),   QStringLiteral("BankId"),
    QStringLiteral("Linkman"), QStringLiteral("Tel"),    QStringLiteral("Fax"),
    QStringLiteral("Addr"),    QStringLiteral("Zip"),    QStringLiteral("Url"),
    QStringLiteral("Email"),   QStringLiteral("Note")};

// Forwards the constructor only and overrides nothing, so every behaviour comes from TImporter.
class TPlainImporter : public TImporter {
public:
    TPlainImporter(TDataSet* set, const QString& table, const QStringList& targets,
                   const QString& example, int grid, int right)
        : TImporter(set, table, targets, example, grid, right) {}
};

// Wares: a ware may not repeat the Code, Name, PartNo, Brand and Package of another, neither
// of another row of the sheet nor of a stored ware. Imported wares are unclassified; a ware
// without a costing method gets method 0, as a ware saved in the catalogue does.
class TWareImporter : public TImporter {
public:
    explicit TWareImporter(TDatabase& db)
        : TImporter(new TWareSet(&db), QStringLiteral("ware"),
                    {QStringLiteral("LookId"), QStringLiteral("Code"), QStringLiteral("Name"),
                     QStringLiteral("PartNo"), QStringLiteral("Brand"), QStringLiteral("Package"),
                     QStringLiteral("Barcode"), QStringLiteral("Unit"), QStringLiteral("InPrice"),
                     QStringLiteral("OutPrice"), QStringLiteral("MinQty"), QStringLiteral("MaxQty"),
                     QStringLiteral("Location"), QStringLiteral("Note"), QStringLiteral("CostId")},
                    QStringLiteral("ware.xlsx"), 114, 14) {
        // Every imported ware row gets ClassId as a typed integer Null, which leaves it without a
        // class.
        AddFixedColumn(QStringLiteral("ClassId"), QVariant(QMetaType::fromType<int>()));
    }

protected:
    // A CostId cell left empty becomes 0 instead of Null. Every other field keeps the base
    // default.
    QVariant NullValue(const TField* field) const override {
        if (field->FieldName() == QLatin1String("CostId"))
            return 0;
        return TImporter::NullValue(field);
    }

    // A duplicate is reported, not dropped. Each problem carries the sheet row number, so the user
    // can find the row in the workbook.
    void CheckRows(TDatabase& db, TImportProblems& problems) override {
        static const char* const keyFields[] = {"Code", "Name", "PartNo", "Brand", "Package"};
        QList<const TField*> key;
        for (const char* name : keyFields)
            key << Set()->FieldByName(QLatin1String(name));
        // The ASCII unit separator joins the key parts. With it, "a" plus "bc" and "ab" plus "c"
        // stay two different keys, which joining with nothing would merge.
        const QChar sep(0x1f);
        // The key is shown to the user joined with '/', not with the internal separator.
        auto described = [&](int r) {
            QStringList parts;
            for (const TField* f : key)
                parts << f->StringAt(r);
            return parts.join(QLatin1Char('/'));
        };
        QHash<QString, qint64> stored;
        QSqlQuery q = db.NewQuery();
        // Every stored ware is read once, so each sheet row is checked with a hash lookup rather
        // than its own query.
        db.RunQuery(q, QStringLiteral("select Id,Code,Name,PartNo,Brand,Package from ware"), {}, {},
                    true);
        while (q.next()) {
            QStringList parts;
            bool hasNull = false;  // a Null never equals a value, as in the catalogue's rule
            // Columns 1 to 5 are Code, Name, PartNo, Brand and Package. Column 0 is the Id that
            // the problem message shows.
            for (int c = 1; c <= 5; ++c) {
                hasNull = hasNull || q.isNull(c);
                parts << q.value(c).toString();
            }
            if (!hasNull)
                stored.insert(parts.join(sep), q.value(0).toLongLong());
        }
        QHash<QString, int> firstRow;  // key -> view row of its first occurrence
        // Holds the view rows of first occurrences that have already been reported. With one key
        // on sheet rows 2, 5 and 7, row 2 is reported once, naming row 5. Row 5 gets a message
        // naming row 2, and row 7 gets a message naming row 2.
        QSet<int> reported;
        const int rows = Set()->RecordCount();
        for (int r = 0; r < rows; ++r) {
            QStringList parts;
            for (const TField* f : key)
                parts << f->StringAt(r);
            const QString k = parts.join(sep);
            // r is the row in the set, while sheetRow is the workbook row number that appears in
            // the messages.
            const int sheetRow = int(SheetRowFld->IntegerAt(r));
            // This check runs before the sheet-duplicate check and does not depend on it, so a row
            // can get both a stored and a sheet duplicate problem.
            if (stored.contains(k))
                problems << TImportProblem{sheetRow, QString(),
                                           QStringLiteral("与已有的商品(Id=%1)重复: %2")
                                               .arg(stored.value(k))
                                               .arg(described(r))};
            const auto first = firstRow.constFind(k);
            // The first occurrence of a key produces no sheet-duplicate problem; it is only
            // remembered.
            if (first == firstRow.constEnd()) {
                firstRow.insert(k, r);
                continue;
            }
            const int firstSheetRow = int(SheetRowFld->IntegerAt(*first));
            if (!reported.contains(*first)) {
                reported << *first;
                problems << TImportProblem{
                    firstSheetRow, QString(),
                    QStringLiteral("与第%1行重复: %2").arg(sheetRow).arg(described(r))};
            }
            problems << TImportProblem{
                sheetRow, QString(),
                QStringLiteral("与第%1行重复: %2").arg(firstSheetRow).arg(described(r))};
        }
    }
};

}  // namespace

// Each case hands the importer a newly created set on db.
std::unique_ptr<TImporter> Importers::New(TImportKind kind, TDatabase& db) {
    switch (kind) {
        case TImportKind::Ware:
            return std::make_unique<TWareImporter>(db);
        case TImportKind::House:
            return std::make_unique<TPlainImporter>(
                new THouseSet(&db), QStringLiteral("warehouse"),
                QStringList{QStringLiteral("Name"), QStringLiteral("Mgr"), QStringLiteral("Tel"),
                            QStringLiteral("Note")},
                QStringLiteral("house.xlsx"), 201, 13);
        case TImportKind::Supplier:
            return std::make_unique<TPlainImporter>(new TSupplierSet(&db),
                                                    QStringLiteral("supplier"), PartnerTargets,
                                                    QStringLiteral("supplier.xlsx"), 117, 10);
        case TImportKind::Client:
            return std::make_unique<TPlainImporter>(new TClientSet(&db), QStringLiteral("client"),
                                                    PartnerTargets, QStringLiteral("client.xlsx"),
                                                    115, 9);
        case TImportKind::Dept:
            return std::make_unique<TPlainImporter>(
                new TDeptSet(&db), QStringLiteral("department"),
                QStringList{QStringLiteral("Name"), QStringLiteral("Manager"),
                            QStringLiteral("Tel"), QStringLiteral("Fax"), QStringLiteral("Address"),
                            QStringLiteral("Describe")},
                QStringLiteral("dept.xlsx"), 116, 11);
        case TImportKind::Employee:
            return std::make_unique<TPlainImporter>(
                new TEmployeeSet(&db), QStringLiteral("employee"),
                QStringList{QStringLiteral("Name"), QStringLiteral("Tel"), QStringLiteral("Sex"),
                            QStringLiteral("Addr"), QStringLiteral("Note")},
                QStringLiteral("employee.xlsx"), 99, 12);
    }
    // Reached only for a value outside the TImportKind enumerators.
    return nullptr;
}

// The order must stay the order of TImportKind, because KindByName casts the list position to the
// kind.
QStringList Importers::KindNames() {
    return {QStringLiteral("ware"),   QStringLiteral("house"), QStringLiteral("supplier"),
            QStringLiteral("client"), QStringLiteral("dept"),  QStringLiteral("employee")};
}

// Matching ignores case, because the name is lowered before the lookup. On an unknown name the
// function returns false and leaves kind unchanged.
bool Importers::KindByName(const QString& name, TImportKind& kind) {
    const qsizetype i = KindNames().indexOf(name.toLower());
    if (i < 0)
        return false;
    kind = TImportKind(i);
    return true;
}
