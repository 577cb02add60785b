/*
 * Keeps a print job's variables and data sets, and moves its template between the report table,
 * files and the print windows installed through SetPrintWindows. Load fills report_ together with
 * the id, group and title that Save and the windows use later, so Preview and Design always load
 * first and only then hand *this to the windows. Templates are read and written with
 * PrintTemplateXml, and a failure leaves its reason in error_. The windows pointer is one value
 * shared by the whole program.
 */
#include "reports/print/Rep.h"

#include <QFile>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/Database.h"
#include "reports/print/PrintTemplateXml.h"

namespace {
// Shared by every TRep and not owned; it is set and cleared only through SetPrintWindows.
TPrintWindows* g_windows = nullptr;
}

void SetPrintWindows(TPrintWindows* windows) {
    g_windows = windows;
}

TPrintWindows* CurrentPrintWindows() {
    return g_windows;
}

// A null database falls back to the application database, so db_ is never null afterwards.
TRep::TRep(TDatabase* database) : db_(database ? database : &AppDatabase()) {}

TRep::~TRep() = default;

void TRep::AddVariable(const QString& name, const QString& value) {
    // Names match without regard to case, so adding "Company" after "company" replaces the value
    // but keeps the first spelling; new names go to the end.
    for (auto& v : data_.Variables)
        if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
            v.second = value;
            return;
        }
    data_.Variables.append({name, value});
}

// Names are not checked here, so a second set under the same name is appended as well.
void TRep::AddDataSet(const QString& name, TDataSet* dataSet) {
    data_.Sets.append({name, dataSet});
}

bool TRep::Load(qint64 id) {
    // Everything is reset before the query, so a failed load leaves nothing of the previous
    // template, group or title behind; id_ keeps the requested id even when the load fails.
    report_ = TPrintTemplate();
    id_ = id;
    groupId_ = 0;
    title_.clear();
    error_.clear();
    QSqlQuery q = db_->NewQuery();
    db_->RunQuery(q, QStringLiteral("select * from report where Id=:Id"),
                  {DBParam(QStringLiteral("Id"), id)}, {}, true);
    if (!q.next()) {
        error_ = QStringLiteral("报表%1已经被删除.").arg(id);
        return false;
    }
    const QSqlRecord r = q.record();
    groupId_ = q.value(r.indexOf(QStringLiteral("GrpId"))).toInt();
    title_ = q.value(r.indexOf(QStringLiteral("Title"))).toString();
    const QByteArray bytes = q.value(r.indexOf(QStringLiteral("Fr3File"))).toByteArray();
    TPrintTemplate t;
    // When the template is damaged, error_ gets the reader's reason and report_ stays the empty
    // template set above.
    if (!PrintTemplateXml::Read(bytes, &t, &error_))
        return false;
    report_ = std::move(t);
    // A template without its own title takes the Title of its row.
    if (report_.Title.isEmpty())
        report_.Title = title_;
    return true;
}

void TRep::Save() {
    const QByteArray bytes = PrintTemplateXml::Write(report_);
    // The existence check and the write run inside one transaction after LockTables on report, so
    // the choice between update and insert rests on the row as it stands at that moment.
    db_->InTrans([&] {
        db_->LockTables({QStringLiteral("report")});
        const TDBParameters key{DBParam(QStringLiteral("Id"), id_)};
        QSqlQuery q = db_->NewQuery();
        db_->RunQuery(q, QStringLiteral("select 1 from report where Id=:Id"), key, {}, true);
        const bool exists = q.next();
        // Ends the select before the update or insert runs.
        q.finish();
        // Only the template bytes go in the separate blob parameter list; the id, group and title
        // are ordinary parameters.
        const TxDBParameters blob{{QStringLiteral("Fr3File"), bytes}};
        if (exists)
            db_->Execute(QStringLiteral("update report set Fr3File=:Fr3File where Id=:Id"), key,
                         blob);
        else
            db_->Execute(
                QStringLiteral("insert into report (Fr3File,Id,GrpId,Title)values("
                               ":Fr3File,:Id,:GrpId,:Title)"),
                {DBParam(QStringLiteral("Id"), id_), DBParam(QStringLiteral("GrpId"), groupId_),
                 DBParam(QStringLiteral("Title"), title_)},
                blob);
        return true;
    });
}

bool TRep::LoadFromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("无法打开文件 %1: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    TPrintTemplate t;
    QString reason;
    // Unlike an empty Fr3File in Load, an empty file is refused before parsing, and the message
    // says so instead of giving a reader's reason; report_ is replaced only after a successful
    // read.
    if (bytes.isEmpty() || !PrintTemplateXml::Read(bytes, &t, &reason)) {
        error_ = QStringLiteral("文件 %1 不是本程序的报表模板,没有打开.\n%2")
                     .arg(path, bytes.isEmpty() ? QStringLiteral("文件是空的.") : reason);
        return false;
    }
    report_ = std::move(t);
    return true;
}

bool TRep::SaveToFile(const QString& path) {
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(PrintTemplateXml::Write(report_)) < 0 ||
        !f.commit()) {
        error_ = QStringLiteral("无法写入文件 %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool TRep::Preview(qint64 id) {
    if (!Load(id))
        return false;
    // Without installed windows the template is still loaded and true is returned.
    if (g_windows)
        g_windows->Preview(*this);
    return true;
}

bool TRep::Design(qint64 id) {
    if (!Load(id))
        return false;
    if (g_windows)
        g_windows->Design(*this);
    return true;
}

qint64 TRep::NewTemplate(const QString& title, int groupId) {
    qint64 id = 0;
    db_->InTrans([&] {
        id = db_->NewKey(QStringLiteral("report"));
        db_->Execute(
            QStringLiteral("insert into report(Id,GrpId,Title)values(:Id,:GroupId,:Title)"),
            {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("GroupId"), groupId),
             DBParam(QStringLiteral("Title"), title)});
        return true;
    });
    return id;
}

void TRep::RenameTemplate(qint64 id, const QString& title) {
    // Nothing checks that the row exists; an unknown id updates no row.
    db_->Execute(QStringLiteral("update report set Title=:Title where Id=:Id"),
                 {DBParam(QStringLiteral("Title"), title), DBParam(QStringLiteral("Id"), id)});
}

void TRep::DeleteTemplate(qint64 id) {
    db_->Execute(QStringLiteral("delete from report where Id=:Id"),
                 {DBParam(QStringLiteral("Id"), id)});
}
