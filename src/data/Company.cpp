/*
 * Keeps the company's details in a TCompany. LoadCompany reads the first row of the Company table
 * through the application record set, and SaveCompany writes the fields back with an update or an
 * insert keyed by Id. EditCompany runs the dialog registered through SetCompanyDialog on a copy,
 * saving and reopening until a save succeeds or the dialog is cancelled. AppCompany holds one
 * instance for the whole process.
 */
#include "data/Company.h"

#include <QSqlQuery>

#include "data/Database.h"
#include "data/Gbk.h"
#include "data/Prompt.h"
#include "data/QuerySet.h"

namespace {

TCompanyDialog* companyDialog = nullptr;

}  // namespace

void TCompany::LoadCompany() {
    TRecordSet& rs = AppRecordSet();
    // OpenSql's result is taken as the row count; with no row, every text below comes out empty,
    // Id 0 and Updated false.
    const bool found = rs.OpenSql(QStringLiteral("select * from Company")) > 0;
    // Only the first row is read if the table holds several.
    if (found)
        rs.First();
    auto text = [&](const char* name) {
        return found ? rs.FieldByName(QLatin1String(name))->AsString() : QString();
    };
    Id = found ? int(rs.FieldByName(QStringLiteral("Id"))->AsInteger()) : 0;
    CompanyName = text("CompanyName");
    Manager = text("Manager");
    Tel = text("Tel");
    Fax = text("Fax");
    Address = text("Address");
    Zip = text("Zip");
    Profile = text("Profile");
    Updated = found && rs.FieldByName(QStringLiteral("Updated"))->AsBoolean();
    rs.Close();
}

void TCompany::SaveCompany() const {
    TDatabase& db = AppDatabase();
    const TDBParameters params{DBParam(QStringLiteral("CompanyName"), CompanyName),
                               DBParam(QStringLiteral("Manager"), Manager),
                               DBParam(QStringLiteral("Tel"), Tel),
                               DBParam(QStringLiteral("Fax"), Fax),
                               DBParam(QStringLiteral("Address"), Address),
                               DBParam(QStringLiteral("Zip"), Zip),
                               DBParam(QStringLiteral("Profile"), Profile),
                               DBParam(QStringLiteral("Updated"), Updated),
                               DBParam(QStringLiteral("Id"), Id)};
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select 1 from Company where Id=:Id"),
                {DBParam(QStringLiteral("Id"), Id)}, {}, true);
    // The rows with this Id are counted by stepping through the whole result.
    int rows = 0;
    while (q.next())
        ++rows;
    // Exactly one row means an update; none, or more than one, leads to the insert.
    if (rows == 1)
        db.ExecSql(QStringLiteral("update Company set CompanyName=:CompanyName,Manager=:Manager,"
                                  "Tel=:Tel,Fax=:Fax,Address=:Address,Zip=:Zip,Profile=:Profile,"
                                  "Updated=:Updated where Id=:Id"),
                   params);
    else
        db.ExecSql(QStringLiteral("insert into Company(Id,CompanyName,Manager,Tel,Fax,Address,"
                                  "Zip,Profile,Updated)values(:Id,:CompanyName,:Manager,:Tel,"
                                  ":Fax,:Address,:Zip,:Profile,:Updated)"),
                   params);
}

bool TCompany::HasCompanyName() const {
    // True only when the name's GbkLength is over 7.
    return GbkLength(CompanyName) > 7;
}

bool TCompany::EditCompany(bool readOnly) {
    // With no dialog registered through SetCompanyDialog, nothing is edited and false is returned.
    return companyDialog && EditCompany(readOnly, *companyDialog);
}

bool TCompany::EditCompany(bool readOnly, TCompanyDialog& dialog) {
    for (;;) {
        // The dialog works on a copy, so a cancel leaves this object as it was.
        TCompany edited = *this;
        if (!dialog.Execute(edited, readOnly))
            return false;
        *this = edited;
        try {
            SaveCompany();
            return true;
        } catch (const EDatabaseError& e) {
            ShowInfo(e.Message());
            // After a failed save the stored values are read back over the edits, and the loop
            // opens the dialog again on them.
            LoadCompany();
        }
    }
}

TCompany& AppCompany() {
    // Built on the first call and shared for the rest of the process.
    static TCompany company;
    return company;
}

void SetCompanyDialog(TCompanyDialog* dialog) {
    companyDialog = dialog;
}
