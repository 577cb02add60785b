#pragma once

#include <QDate>
#include <QString>

#include "data/ClientDataSet.h"

// The conditions of a stock list, passed by value to Calculate.
struct RWareStockWhere {
    QDate EndDate;    // stock up to and including this day
    int HouseId = 0;  // below 1: all warehouses together
    QString HouseName;
    QString ClassId;  // a class Code, or one of the ware query's special class values
    QString WareClassName;
    QString WareClassPath;
    QString WareLookId;
    QString WareCode;
    QString WareName;
    QString WarePartNo;
    bool HideZero = false;  // leave out wares without stock
    bool Warning = false;   // list only wares outside their stock limits
};

// The condition record of the stock lists. Reset sets the end date to today and both flags
// to no.
class TWareStockWhere : public TCustomWhere {
    Q_OBJECT
public:
    explicit TWareStockWhere(QObject* parent = nullptr);

    void Reset() override;
    // Reset, then every field from the record.
    void Assign(const RWareStockWhere& where);

    TField* EndDateFld;
    TField* HouseIdFld;  // HouseId2
    TField* HouseNameFld;
    TField* WareCataCodeFld;  // ClassId
    TField* WareCataNameFld;
    TField* WareCataPathFld;
    TField* WareLookIdFld;
    TField* WareCodeFld;
    TField* WareNameFld;
    TField* WarePartNoFld;
    TField* HideZeroFld;
    TField* WarningFld;
};
