#pragma once

#include <QString>

class TDatabase;

// Whether the program can work with a database it has just connected to.
struct TSchemaReadiness {
    bool Ready = false;
    // The database holds none of the program's tables.
    bool NoTables = false;
    // ... nor any other table, so the program's tables can be created there.
    bool CanCreate = false;
    QString Problem;  // why it cannot work with the database, one message naming what is amiss
    QString Notice;   // what an upgrade did that the user should know
};

// Checks the connected database right after connecting: it must hold the program's tables;
// an older schema is brought up to date (UpgradeSchema), a newer one refused; then every table
// and column must be as expected (CheckSchema).
TSchemaReadiness PrepareSchema(TDatabase& db);

// The database as a user knows it: the file, or the database and its server.
QString DatabaseDisplayName(const TDatabase& db);
