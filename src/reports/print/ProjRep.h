#pragma once

#include <QList>

#include "reports/print/Rep.h"

// The program's print job: the variables u_Company, u_Tel, u_Fax, u_Address, u_Zip (the
// company record) and u_Operator (the logged-in operator), an empty value as a single space.
class TProjRep : public TRep {
public:
    explicit TProjRep(TDatabase* database = nullptr);

    // The one entry of every print request: without the print right 10002 it stops with the
    // rights message; otherwise the data sets go to the job as "d0", "d1" ... and the print
    // dialog of the group shows (designing with the right 10003). False when nothing showed.
    static bool Print(const QList<TDataSet*>& dataSets, int groupId);
};

inline constexpr int PrintRight = 10002;
inline constexpr int DesignRight = 10003;
