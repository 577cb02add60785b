#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "widgets/Importer.h"

class TDatabase;

// The six kinds of reference data that import from workbooks.
enum class TImportKind { Ware, House, Supplier, Client, Dept, Employee };

namespace Importers {

// The importer of the kind, its set made on the database.
std::unique_ptr<TImporter> New(TImportKind kind, TDatabase& db);
// The kind named on a command line: ware, house, supplier, client, dept, employee.
bool KindByName(const QString& name, TImportKind& kind);
QStringList KindNames();

}  // namespace Importers
