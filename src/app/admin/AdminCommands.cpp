/*
 * Holds the table of every lumora-admin command and looks commands up in it. AdminCommands builds
 * the list once and hands out the same object afterwards. FindAdminCommand searches it by name,
 * and AdminValueOptions gathers the options that take a value across all commands. The Run
 * functions the rows point at are defined elsewhere; this table is the only place a command is
 * registered.
 */
#include "AdminCommand.h"

// The list is a function-local static, so it is built on the first call and the same object is
// returned on every later call.
const QList<TAdminCommand>& AdminCommands() {
    // Each row fills TAdminCommand by position: name, synopsis, summary, valueless flags,
    // positional count, run function, then value options and required options. A row that omits
    // the last two gets empty lists. The positional count includes CONNECTION: import takes three
    // (CONNECTION KIND FILE), report two (CONNECTION NAME), print one. cost requires house and
    // ware but not method, and the report row's summary comes from ReportSummary() while the list
    // is built. Summaries hold their own line breaks for the usage text.
    static const QList<TAdminCommand> commands = {
        {QStringLiteral("init-db"),
         QStringLiteral("init-db [--demo] CONNECTION"),
         QStringLiteral("create the tables and the rows of a new installation (for sqlite the "
                        "file too);\n--demo adds the demo company. Refuses a database that "
                        "already has tables."),
         {QStringLiteral("demo")},
         1,
         RunInitDb},
        {QStringLiteral("check-db"),
         QStringLiteral("check-db CONNECTION"),
         QStringLiteral("print the database's schema version and compare the database with the "
                        "tables\nand columns the program expects, listing every difference."),
         {},
         1,
         RunCheckDb},
        {QStringLiteral("check-stock"),
         QStringLiteral("check-stock CONNECTION [--repair]"),
         QStringLiteral("recompute the stock of every warehouse and ware from the documents and "
                        "list\nwhere the running balance differs (exit 1); --repair rebuilds it "
                        "then in one\ntransaction. check-db runs the check too."),
         {QStringLiteral("repair")},
         1,
         RunCheckStock},
        {QStringLiteral("stock"),
         QStringLiteral("stock CONNECTION [--house ID] [--date YYYY-MM-DD]"),
         QStringLiteral("print the stock balance as CSV (HouseId,WareId,Qty,Fund,Price), one row "
                        "per warehouse\nand ware with documents or opening balances; --house "
                        "keeps one warehouse,\n--date counts documents up to that day."),
         {},
         1,
         RunStock,
         {QStringLiteral("house"), QStringLiteral("date")}},
        {QStringLiteral("cost"),
         QStringLiteral("cost CONNECTION --house ID --ware ID [--method N]"),
         QStringLiteral("print the cost rows of a ware in a warehouse (0 or less: all "
                        "warehouses) as CSV,\nthen \"total,QTY,FUND\"; --method 0 to 3 (default: "
                        "the ware's own)."),
         {},
         1,
         RunCost,
         {QStringLiteral("house"), QStringLiteral("ware"), QStringLiteral("method")},
         {QStringLiteral("house"), QStringLiteral("ware")}},
        {QStringLiteral("carry-over"),
         QStringLiteral("carry-over CONNECTION --date YYYY-MM-DD"),
         QStringLiteral("carry the stock over to the date: store it as opening balances and "
                        "delete every\ndocument dated on or before it. Progress on stderr."),
         {},
         1,
         RunCarryOver,
         {QStringLiteral("date")},
         {QStringLiteral("date")}},
        {QStringLiteral("report"),
         QStringLiteral("report CONNECTION NAME [options]"),
         ReportSummary(),
         {QStringLiteral("hide-zero"), QStringLiteral("warning")},
         2,
         RunReport,
         {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("date"),
          QStringLiteral("house"), QStringLiteral("dept"), QStringLiteral("ware"),
          QStringLiteral("class")}},
        {QStringLiteral("backup"),
         QStringLiteral("backup CONNECTION FILE"),
         QStringLiteral("write a backup of the database to FILE on this machine (sqlite: an "
                        "online copy,\nsafe while the program runs; postgresql: pg_dump "
                        "-Fc). An existing FILE is replaced\nonly when the backup is complete."),
         {},
         2,
         RunBackup},
        {QStringLiteral("restore"),
         QStringLiteral("restore CONNECTION FILE"),
         QStringLiteral("replace the database with the backup in FILE after checking it; "
                        "sqlite keeps the\nreplaced file as PATH.before-restore. A failed "
                        "restore changes nothing."),
         {},
         2,
         RunRestore},
        {QStringLiteral("clear-data"),
         QStringLiteral("clear-data CONNECTION --scope documents|all --yes"),
         QStringLiteral("delete every document and the carry-over balances (documents), and "
                        "with all the\nreference data too (wares, warehouses, classes, "
                        "partners, staff), in one\ntransaction. Operators, settings and "
                        "document types stay."),
         {QStringLiteral("yes")},
         1,
         RunClearData,
         {QStringLiteral("scope")},
         {QStringLiteral("scope")}},
        {QStringLiteral("print"),
         QStringLiteral("print CONNECTION --group N [--template ID] [--id DOCUMENT_ID | "
                        "--report NAME [options]] --pdf FILE"),
         QStringLiteral(
             "print through a template of report group N to a PDF file: a document by its id\n"
             "(groups 4 stock-in, 5 stock-out, 13 transfer, 15 stock count) or a report's result\n"
             "(NAME and its options as for the report command). Without --template the group's\n"
             "first template by title."),
         {QStringLiteral("hide-zero"), QStringLiteral("warning")},
         1,
         RunPrint,
         {QStringLiteral("group"), QStringLiteral("template"), QStringLiteral("id"),
          QStringLiteral("report"), QStringLiteral("pdf"), QStringLiteral("from"),
          QStringLiteral("to"), QStringLiteral("date"), QStringLiteral("house"),
          QStringLiteral("dept"), QStringLiteral("ware"), QStringLiteral("class")},
         {QStringLiteral("group"), QStringLiteral("pdf")}},
        {QStringLiteral("import"),
         QStringLiteral("import CONNECTION KIND FILE [--sheet NAME] [--house ID --date YYYY-MM-DD "
                        "[--handman ID] [--operator LOGIN]]"),
         QStringLiteral(
             "import reference data from a workbook (.xlsx, .xls, .ods, .csv): KIND is\n"
             "ware, house, supplier, client, dept or employee; columns are taken by their\n"
             "titles (the field labels); the first sheet unless --sheet. Every row is\n"
             "stored or none: the rows that cannot be stored are listed.\n"
             "KIND count stores one unaudited stock count of warehouse --house at --date\n"
             "(the opening stock of a new company): columns 货号 or 助查码, 盘点数量, 单价;\n"
             "book quantities as of that date. --handman: its handler; --operator: its\n"
             "preparer (default sa), who may change or delete it in the program."),
         {},
         3,
         RunImport,
         {QStringLiteral("sheet"), QStringLiteral("house"), QStringLiteral("date"),
          QStringLiteral("handman"), QStringLiteral("operator")}},
        {QStringLiteral("export"),
         QStringLiteral("export CONNECTION --report NAME [options] --format csv|txt|html|xls|xlsx "
                        "[--encoding gbk|utf8] FILE"),
         QStringLiteral("write a report's visible columns to FILE as the program's export does: "
                        "a header of\ncolumn titles, then the rows (NAME and its options as for "
                        "the report command).\nText files (csv, txt, xls: tab text, html) in GBK "
                        "unless --encoding utf8; xlsx is a\nworkbook with numbers and dates as "
                        "such."),
         {QStringLiteral("hide-zero"), QStringLiteral("warning")},
         2,
         RunExport,
         {QStringLiteral("report"), QStringLiteral("format"), QStringLiteral("encoding"),
          QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("date"),
          QStringLiteral("house"), QStringLiteral("dept"), QStringLiteral("ware"),
          QStringLiteral("class")},
         {QStringLiteral("report"), QStringLiteral("format")}},
    };
    // The reference stays valid for the whole program, since the list is static and never changed
    // after it is built.
    return commands;
}

// Compares the names with exact, case-sensitive QString equality, in the order of the table, and
// returns the first row that matches.
const TAdminCommand* FindAdminCommand(const QString& name) {
    // Iterating by const reference keeps the returned pointer aimed at the element in the static
    // list, not at a copy.
    for (const TAdminCommand& c : AdminCommands())
        if (c.Name == name)
            return &c;
    // An unknown name, including an empty one, gives nullptr.
    return nullptr;
}

// The union of the value options of every row; an option shared by several commands, such as house
// in stock, cost, report, print and import, appears once because it is a QSet.
QSet<QString> AdminValueOptions() {
    // Flags are not included, only the names listed in Options.
    QSet<QString> names;
    for (const TAdminCommand& c : AdminCommands())
        for (const QString& o : c.Options)
            names.insert(o);
    return names;
}
