#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "data/Database.h"

// Several workstations on one database at the same time: each of `workstations` threads
// connects its own TDatabase (named name + "_" + its number, from 1) to `connectionString`
// and runs step(db, its number, round) for `rounds` rounds. Returns the messages of the
// connections that failed and of the database errors the steps raised; empty when none.
QStringList RunWorkstations(
    const QString& connectionString, const QString& name, int workstations, int rounds,
    const std::function<void(TDatabase& db, int workstation, int round)>& step);
