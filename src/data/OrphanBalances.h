#pragma once

#include <QString>

class TDatabase;

// Before the opening balances reference their carry-over, warehouse and ware, an earlier build
// may have let a warehouse or ware be deleted while opening balances still held its stock.
// Dropping those rows would lose the stock, so the missing rows are made again: a warehouse or
// ware with the old id, a name that says it was deleted and a note saying why it is back, and a
// carry-over header dated like the latest one. Returns the text that tells the user what was
// restored, empty when nothing was missing. Runs inside the caller's transaction; throws
// EDatabaseError.
QString RestoreOrphanBalanceReferences(TDatabase& db);
