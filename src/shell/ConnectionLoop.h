#pragma once

#include <QString>

class TConfiger;
class TDatabase;

// What the user chose in the connection dialog shown for a database the program cannot use.
enum class TSchemaAnswer {
    Cancel,
    OtherDatabase,  // OK with (possibly) changed settings, saved to cfg.ini
    CreateEmpty,    // create the tables there, with the rows of a new installation
    CreateDemo,     // ... and the demo company
};

// The connection dialog as the connection loop sees it.
class TConnectionDialog {
public:
    virtual ~TConnectionDialog() = default;
    // The settings the dialog shows and saves.
    virtual TConfiger& Configer() = 0;
    // Shows the dialog modally after a failed connection; true when it was closed with OK
    // (cfg.ini is then saved).
    virtual bool Execute() = 0;
    // Shows the dialog modally for a database that was reached but cannot be used: problem says
    // why; with canCreate the dialog also offers to create the tables there.
    virtual TSchemaAnswer ExecuteSchemaProblem(const QString& problem, bool canCreate) = 0;
};

// Connects db with the configured settings; while that fails, shows the dialog and tries again
// after each OK. A database that is reached is checked and brought up to date (PrepareSchema);
// one the program cannot use brings the dialog up with the reason, to create the tables there
// or choose another database. Returns whether db is connected to a usable database (false:
// the user cancelled).
bool ConnectDatabase(TDatabase& db, TConnectionDialog& dialog);

// Creates the default database file with a new installation and the demo company when it is
// missing; an existing file is left alone. False, with the reason in *error, when it cannot.
bool EnsureDefaultDatabase(const QString& path, QString* error);
