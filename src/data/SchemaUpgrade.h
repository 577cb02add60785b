#pragma once

#include <QString>
#include <QStringList>

class TDatabase;

// The schema version is stamped in the table schemaversion. A database made by an earlier
// build has no stamp and counts as the baseline version.
inline constexpr int BaselineSchemaVersion = 1;
// The version this build creates and works with: that of the last step of SchemaSteps().
int CurrentSchemaVersion();

// The version stamped in the connected database (BaselineSchemaVersion without a stamp).
// Throws EDatabaseError.
int ReadSchemaVersion(TDatabase& db);

struct TSchemaUpgrade {
    enum TOutcome {
        UpToDate,  // nothing to do
        Upgraded,  // brought from From to To
        Newer,     // made by a newer build: this one must not use it
        Failed,    // a step failed; the database was left as it was
    };
    TOutcome Outcome = UpToDate;
    int From = BaselineSchemaVersion;  // the version found
    int To = BaselineSchemaVersion;    // the version the database has now
    QString Message;                   // why the database is refused (Newer, Failed)
    QStringList Notices;               // what the steps tell the user about the data they touched
};

// Brings an older database up to the current version: the steps it lacks and the new stamp in
// one transaction. Of several workstations connecting at once the first does the work; the
// others wait for it and then find the database up to date. Refuses a newer database.
TSchemaUpgrade UpgradeSchema(TDatabase& db);

// Inside a transaction: waits until no other connection is upgrading the schema and keeps
// others out until the transaction ends (on SQLite the write transaction does that already).
void LockSchemaForUpgrade(TDatabase& db);
