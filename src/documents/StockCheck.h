#pragma once

#include <QObject>
#include <functional>

#include "data/Database.h"
#include "documents/AfterWriteVerdict.h"
#include "documents/MoveBill2.h"
#include "documents/PutinBill2.h"
#include "documents/RegulateBill2.h"
#include "documents/TakeoutBill2.h"

class TuWareStockSet;

// Shown the wares that a save would leave with negative stock (each row with its stock), with
// no transaction open; the stock-shortage dialog installs itself here. When mayGoOn the person
// chooses, and true saves the document anyway; otherwise the save is refused and the handler
// only tells (its answer does not count).
using TStockShortageHandler =
    std::function<bool(QObject* owner, TuWareStockSet& shortWares, bool mayGoOn)>;
void SetStockShortageHandler(TStockShortageHandler handler);

// The negative-stock check run after a document was written, inside its transaction, by the
// control AppSettings().NegativeStockControl: 0 passes without computing; otherwise the wares
// of the document's lines whose stock in the document's warehouse (the issuing one of a
// transfer) is negative over all dates are the shortage. With control 1 the save asks the
// shortage handler after rolling back and, on its yes, saves again (a changed shortage is
// asked again); with any other the save is refused and the handler shown the shortage. A ware
// listed is below zero after the save, whether or not this document made it so. Without a
// handler there is nobody to ask: control 1 passes, others refuse.
TAfterWriteVerdict StockCheck(QObject* owner, const RPutin& bill, TDatabase& db = AppDatabase());
TAfterWriteVerdict StockCheck(QObject* owner, const RTakeout& bill, TDatabase& db = AppDatabase());
TAfterWriteVerdict StockCheck(QObject* owner, const RMove& bill, TDatabase& db = AppDatabase());
TAfterWriteVerdict StockCheck(QObject* owner, const RRegulate& bill, TDatabase& db = AppDatabase());
