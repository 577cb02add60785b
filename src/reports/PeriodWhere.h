#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "data/ClientDataSet.h"

// The conditions of a period summary or ledger, passed by value to Calculate. Ids of 0 and
// empty texts set no condition; the period's two dates are both inclusive.
struct RPeriodWhere {
    int HouseId = 0;
    QString HouseName;
    int HouseId2 = 0;  // the warehouse chosen for a summary of one warehouse
    QString HouseName2;
    int SupplierId = 0;
    QString SupplierName;
    int ClientId = 0;
    QString ClientName;
    int DeptId = 0;
    QString DeptName;
    QDate BeginDate;
    QDate EndDate;
    QString WareId;
    QString WareLookId;
    QString WareBarCode;
    QString WareCode;
    QString WareName;
    QString WarePartNo;
    QString WareBrand;
    QString WarePackage;
    QString WareUnit;
    QString WareLocation;
    QVariant WareMaxQty;  // a number, or null
    QVariant WareMinQty;
    QString WclassId;  // a class Code, or one of the ware query's special class values
    QString WclassName;
    QString WclassPath;
};

// The condition record of the summaries and ledgers: every calculation clears it and stores
// the conditions it ran with, so a print template can show them.
class TPeriodWhere : public TCustomWhere {
    Q_OBJECT
public:
    explicit TPeriodWhere(QObject* parent = nullptr);

    // Reset, then every field from the record.
    void Assign(const RPeriodWhere& where);
    RPeriodWhere AsData() const;

    TField* HouseIdFld;
    TField* HouseNameFld;
    TField* HouseId2Fld;
    TField* HouseName2Fld;
    TField* SupplierIdFld;
    TField* SupplierNameFld;
    TField* ClientIdFld;
    TField* ClientNameFld;
    TField* DeptIdFld;
    TField* DeptNameFld;
    TField* BeginDateFld;
    TField* EndDateFld;
    TField* WareIdFld;
    TField* WareLookIdFld;
    TField* WareBarCodeFld;
    TField* WareCodeFld;
    TField* WareNameFld;
    TField* WarePartNoFld;
    TField* WareBrandFld;
    TField* WarePackageFld;
    TField* WareUnitFld;
    TField* WareLocationFld;
    TField* WareMaxQtyFld;
    TField* WareMinQtyFld;
    TField* WclassIdFld;
    TField* WclassNameFld;
    TField* WclassPathFld;
};
