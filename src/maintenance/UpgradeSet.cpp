/*
 * Edits the rows of the upgrade table in memory through a TQuerySet and writes them back in Save.
 * DeleId carries each row's state: it equals Id when opened, is 1 for a new row and 0 for a row
 * marked deleted. The filter DeleId > 0 hides deleted rows while editing. Save lifts the filter,
 * visits every row, then deletes, updates or inserts by Id and DeleId, and filters again.
 */
#include "maintenance/UpgradeSet.h"

#include <QSqlQuery>

TUpgradeSet::TUpgradeSet(TDatabase* database, QObject* parent) : TQuerySet(database, parent) {
    DeleIdFld = AddField(TFieldKind::Integer, QStringLiteral("DeleId"), -1, false);
    IdFld = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    VersionFld =
        AddField(TFieldKind::Text, QStringLiteral("Version"), 50, true, QStringLiteral("版本"));
    SqlTextFld =
        AddField(TFieldKind::Memo, QStringLiteral("SqlText"), -1, true, QStringLiteral("SQL"));
}

int TUpgradeSet::OpenScripts() {
    // DeleId starts equal to Id, so a stored row passes the filter only when its Id is above 0.
    const int rows = OpenSql(QStringLiteral("select d.*, d.Id AS DeleId from upgrade d "));
    SetFilter(QStringLiteral("DeleId > 0"));
    SetFiltered(true);
    return rows;
}

void TUpgradeSet::AddVersion(const QString& version) {
    Append();
    // DeleId 1 keeps the new row visible; Id 0 marks it as not yet stored.
    DeleIdFld->SetValue(1);
    IdFld->SetValue(0);
    VersionFld->SetValue(version);
    SqlTextFld->SetValue(QString());
    Post();
}

void TUpgradeSet::RenameCurrent(const QString& version) {
    if (IsEmpty())
        return;
    Edit();
    VersionFld->SetValue(version);
    Post();
}

void TUpgradeSet::DeleteCurrent() {
    if (IsEmpty())
        return;
    Edit();
    // The row only leaves the filtered view; Save deletes it from the table.
    DeleIdFld->SetValue(0);
    Post();
}

void TUpgradeSet::SetCurrentScript(const QString& text) {
    // An unchanged text makes no edit.
    if (IsEmpty() || SqlTextFld->AsString() == text)
        return;
    Edit();
    SqlTextFld->SetValue(text);
    Post();
}

bool TUpgradeSet::LocateVersion(const QString& version) {
    return Locate(QStringLiteral("Version"), version);
}

void TUpgradeSet::Save() {
    TDatabase& db = *Database();
    // The filter is lifted so rows marked deleted are visited too.
    SetFiltered(false);
    try {
        for (int row = 0; row < RecordCount(); ++row) {
            MoveTo(row);
            const qint64 id = IdFld->AsInteger();
            const TDBParameters text{DBParam(QStringLiteral("Version"), VersionFld->AsString()),
                                     DBParam(QStringLiteral("SqlText"), SqlTextFld->AsString())};
            // A deleted row that was never stored (Id 0) is skipped.
            if (DeleIdFld->AsInteger() == 0) {
                if (id != 0)
                    db.ExecSql(QStringLiteral("delete from upgrade where Id=:Id"),
                               {DBParam(QStringLiteral("Id"), id)});
            } else if (id != 0) {
                db.ExecSql(QStringLiteral("update upgrade set Version=:Version, SqlText=:SqlText "
                                          "where Id=:Id"),
                           text + TDBParameters{DBParam(QStringLiteral("Id"), id)});
            } else {
                qint64 newId = 0;
                int inserted = 0;
                // The new key and the insert share one transaction.
                db.InTrans([&] {
                    newId = db.NewKey(QStringLiteral("upgrade"));
                    inserted =
                        db.ExecSql(QStringLiteral("insert into upgrade( Id, Version, "
                                                  "SqlText )values(:Id,:Version,:SqlText )"),
                                   TDBParameters{DBParam(QStringLiteral("Id"), newId)} + text);
                    return true;
                });
                // The row takes the new Id and DeleId only when one row was inserted, so a later
                // Save updates it instead of inserting it again.
                if (inserted == 1) {
                    Edit();
                    IdFld->SetValue(newId);
                    DeleIdFld->SetValue(newId);
                    Post();
                }
            }
        }
    } catch (...) {
        // The filter is restored on failure too before the exception goes on.
        SetFiltered(true);
        throw;
    }
    SetFiltered(true);
}
