#pragma once

#include <QStringList>

class TDatabase;

// Turns a database of the current schema into one of an earlier version, as the builds of that
// version made it: each step of SchemaSteps.cpp undone, newest first, and the stamp of that
// version (none for version 1); before version 4 no print templates. A new schema step needs
// its undoing here.
void MakeEarlierSchema(TDatabase& db, int version);

// The structure of the connected database as sorted lines: every column with its type and
// nullability, every index with its columns, every reference. Two databases with equal lines
// have the same schema.
QStringList SchemaFacts(TDatabase& db);
