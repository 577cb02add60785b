#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "data/Database.h"
#include "documents/MoveBill2.h"
#include "documents/PutinBill2.h"
#include "documents/RegulateBill2.h"
#include "documents/TakeoutBill2.h"

// Twelve documents of each kind over the company of AddDocumentFixture, for the lists that
// search them.
constexpr int DocumentCount = 12;

// Document n of each kind (1 to 12): business date 2026-01-n, user code "U" and two digits,
// warehouse 1 when n is odd and 2 when even (a transfer goes from that warehouse to the
// other), handler 1, one line of ware 1 — of ware 3 ("垫片") in document 12. Document 5 of a
// stock-in or stock-out has the partner 1, document 7 the department 1 and the line note
// "加急".
template <class Line>
inline Line LineOf(qint64 wareId, const QString& note = QString()) {
    Line l;
    l.WareId = wareId;
    l.Qty = 2;
    l.Price = 3;
    l.Fund = 6;
    l.dlNote = note;
    return l;
}

template <class Record>
inline void FillCommon(Record& r, int n) {
    r.BizDate = QDate(2026, 1, n);
    r.UserCode = QStringLiteral("U%1").arg(n, 2, 10, QLatin1Char('0'));
    r.HandmanId = 1;
    r.Billman = QStringLiteral("sa");
    r.Fund = 6;
}

inline int HouseOf(int n) {
    return n % 2 ? 1 : 2;
}

template <class Bill, class Record, class Line>
inline bool SaveStockBill(TDatabase& db, int n, const std::function<void(Record&)>& partner) {
    Record r;
    FillCommon(r, n);
    r.HouseId = HouseOf(n);
    r.SignId = 1;
    r.TypeId = 1;
    if (n == 5)
        partner(r);
    if (n == 7)
        r.DeptId = 1;
    r.Lines = {LineOf<Line>(n == 12 ? 3 : 1, n == 7 ? QStringLiteral("加急") : QString())};
    QString msg;
    return Bill::Save(r, msg, {}, nullptr, db);
}

inline bool SaveDocuments(TDatabase& db, int n) {
    if (!SaveStockBill<TPutinBill2, RPutin, RPutindl>(db, n, [](RPutin& r) { r.SupplierId = 1; }) ||
        !SaveStockBill<TTakeoutBill2, RTakeout, RTakeoutdl>(db, n,
                                                            [](RTakeout& r) { r.ClientId = 1; }))
        return false;
    QString msg;
    RMove m;
    FillCommon(m, n);
    m.OutId = HouseOf(n);
    m.InId = 3 - HouseOf(n);
    m.Lines = {LineOf<RMovedl>(n == 12 ? 3 : 1)};
    if (!TMoveBill2::Save(m, msg, {}, nullptr, db))
        return false;
    RRegulate c;
    FillCommon(c, n);
    c.HouseId = HouseOf(n);
    RRegulatedl line = LineOf<RRegulatedl>(n == 12 ? 3 : 1);
    line.BookQty = 0;
    line.ReguQty = 2;
    c.Lines = {line};
    return TRegulateBill2::Save(c, msg, {}, nullptr, db);
}
