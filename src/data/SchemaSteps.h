#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TDatabase;

// One change of the database schema. A database stamped with version N gets every step whose
// Version is above N, in order, inside one transaction (SchemaUpgrade.h).
struct TSchemaStep {
    int Version;      // the schema version a database has once this step has run
    QString Purpose;  // what the step changes, for messages
    // Work that plain statements cannot do, run before them; may be empty. It returns what the
    // user should be told about the data it touched, or an empty text.
    std::function<QString(TDatabase&)> Prepare;
    QStringList SQLite;      // statements on an SQLite file
    QStringList PostgreSQL;  // statements on a PostgreSQL database
    // Work that needs the step's statements done, run after them; may be empty.
    std::function<void(TDatabase&)> Finish = {};
};

// Every step, oldest first; the last one's Version is the version this build works with.
const QList<TSchemaStep>& SchemaSteps();
