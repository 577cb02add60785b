#pragma once

#include <QStringList>

class TDatabase;

// Data initialisation: empties the database for a fresh start.
enum class TClearScope {
    Documents,           // every document and the carry-over balances
    DocumentsAndMaster,  // and the reference data: partners, staff, wares, warehouses, classes
};

// The statements of a scope in their order: document lines before their heads, then the
// reference data.
QStringList ClearDataStatements(TClearScope scope);

// Runs the statements of the scope in one transaction: every table is emptied, or, when a
// statement fails, none is (the error is thrown on, EDatabaseError). Operators, settings,
// document types, print templates and the rest stay.
void ClearData(TDatabase& db, TClearScope scope);
