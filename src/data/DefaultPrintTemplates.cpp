/*
 * Adds the shipped default print templates to the report table. It first reads every existing Id
 * and GrpId from report, then the list of defaults from the resource index. It inserts each
 * default whose group is still empty, storing the template file's bytes as the Fr3File blob. The
 * sets of Ids and groups grow as rows go in, so later defaults in the same list see the earlier
 * ones.
 */
#include "data/DefaultPrintTemplates.h"

#include <QFile>
#include <QSet>
#include <QSqlQuery>

#include "data/Database.h"
#include "data/Resources.h"

namespace {

struct TDefaultTemplate {
    int Id = 0;
    int GrpId = 0;
    QString Title;
    QString File;
};

// Only lines that split into exactly four tab-separated fields count, so blank lines and the empty
// piece after a final newline are skipped. An Id or GrpId that is not a number reads as 0 through
// toInt.
QList<TDefaultTemplate> DefaultTemplates() {
    QFile index(QStringLiteral(":/print/templates.txt"));
    if (!index.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("找不到默认的打印模板"));
    QList<TDefaultTemplate> list;
    const QStringList lines = QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() == 4)
            list.append({f[0].toInt(), f[1].toInt(), f[2], f[3]});
    }
    return list;
}

}  // namespace

int InsertMissingDefaultTemplates(TDatabase& db) {
    RegisterResources();
    QSet<int> ids;
    QSet<int> groups;
    int maxId = 0;
    QSqlQuery q = db.NewQuery();
    // Reads forward only (the last argument), since the rows are read once, in order.
    db.RunQuery(q, QStringLiteral("select Id,GrpId from report"), {}, {}, true);
    while (q.next()) {
        const int id = q.value(0).toInt();
        ids.insert(id);
        groups.insert(q.value(1).toInt());
        maxId = qMax(maxId, id);
    }
    const QList<TDefaultTemplate> defaults = DefaultTemplates();
    // A default that must move goes above every listed Id, so the others keep theirs.
    for (const TDefaultTemplate& t : defaults)
        maxId = qMax(maxId, t.Id);
    int inserted = 0;
    for (const TDefaultTemplate& t : defaults) {
        if (groups.contains(t.GrpId))
            continue;
        QFile file(QStringLiteral(":/print/") + t.File);
        if (!file.open(QIODevice::ReadOnly))
            throw EDatabaseError(QStringLiteral("找不到默认的打印模板 %1").arg(t.File));
        const int id = ids.contains(t.Id) ? ++maxId : t.Id;
        db.Execute(QStringLiteral("insert into report (Id,GrpId,Title,Fr3File)values(:Id,:GrpId,"
                                  ":Title,:Fr3File)"),
                   {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("GrpId"), t.GrpId),
                    DBParam(QStringLiteral("Title"), t.Title)},
                   {{QStringLiteral("Fr3File"), file.readAll()}});
        // Recording the new row prevents a second default of the same group from going in and
        // prevents its Id from being given out again.
        ids.insert(id);
        groups.insert(t.GrpId);
        ++inserted;
    }
    return inserted;
}
