#include "AdminCommand.h"
#include "AdminConnection.h"
#include "AdminOutput.h"
#include "data/DataSet.h"
#include "data/Database.h"
#include "masterdata/Importers.h"
#include "widgets/Importer.h"
#include "widgets/Workbook.h"

bool ReadAdminSheet(const TAdminArgs& args, TSheetRows& rows, QString* sheet) {
    const QString file = args.Positional.value(2);
    QString error;
    auto book = TWorkbook::Open(file, &error);
    if (!book) {
        PrintErr(error);
        return false;
    }
    *sheet = args.Options.value(QStringLiteral("sheet"), book->SheetNames().value(0));
    if (!book->SheetNames().contains(*sheet)) {
        PrintErr(QStringLiteral("import: %1 has no sheet %2 (sheets: %3)")
                     .arg(file, *sheet, book->SheetNames().join(QStringLiteral(", "))));
        return false;
    }
    if (!book->ReadSheet(*sheet, rows, &error)) {
        PrintErr(error);
        return false;
    }
    return true;
}

// Imports a sheet the way the import window does with its columns pre-mapped by title: every
// row or none. A count is a document of its own (CountImportCommand.cpp).
int RunImport(const TAdminArgs& args) {
    const QString kindName = args.Positional.value(1);
    if (kindName == QLatin1String("count"))
        return RunCountImport(args);
    TImportKind kind;
    if (!Importers::KindByName(kindName, kind))
        return Fail(QStringLiteral("import: KIND is one of %1, count, not %2")
                        .arg(Importers::KindNames().join(QStringLiteral(", ")), kindName));
    for (const QString& option : CountImportOptions())
        if (args.Options.contains(option))
            return Fail(QStringLiteral("import: --%1 is for KIND count only").arg(option));
    TSheetRows rows;
    QString sheet;
    if (!ReadAdminSheet(args, rows, &sheet))
        return 1;
    QString error;
    const TImportSource source = TImportSource::FromSheet(rows);

    TDatabase db(QStringLiteral("lumora_admin"));
    if (!ConnectAdminDatabase(db, args.Positional.value(0)))
        return 1;
    auto importer = Importers::New(kind, db);
    const TImportMappings mappings = importer->PreMap(source.Columns);
    QStringList unmapped;
    for (const TImportMapping& m : mappings)
        if (m.Column < 0)
            unmapped << m.Target->DisplayLabel;
    if (unmapped.size() == mappings.size())
        return Fail(QStringLiteral("import: no column title of sheet %1 is a field of %2 (%3)")
                        .arg(sheet, kindName, [&] {
                            QStringList labels;
                            for (const TImportMapping& m : mappings)
                                labels << m.Target->DisplayLabel;
                            return labels.join(QStringLiteral(", "));
                        }()));
    if (!importer->Convert(source, mappings, &error))
        return Fail(QStringLiteral("Nothing was imported: %1").arg(error));
    TImportProblems problems;
    try {
        if (!importer->StoreAll(db, &problems)) {
            PrintErr(QStringLiteral("Nothing was imported; %1 rows cannot be stored:")
                         .arg(problems.size()));
            for (const TImportProblem& p : problems)
                PrintErr(p.Text());
            return 1;
        }
    } catch (const EDatabaseError& e) {
        return Fail(QStringLiteral("Nothing was imported: %1").arg(e.Message()));
    }
    PrintOut(QStringLiteral("Imported %1 rows of sheet %2 into %3.")
                 .arg(importer->Set()->RecordCount())
                 .arg(sheet, kindName));
    if (!unmapped.isEmpty())
        PrintOut(QStringLiteral("Columns not in the sheet: %1")
                     .arg(unmapped.join(QStringLiteral(", "))));
    return 0;
}
