/*
 * Lists the template rows of one group for choosing: the constructor declares the Id and Title
 * fields, and Open fills them from the report table sorted by title.
 */
#include "reports/print/RepSet.h"

TRepSet::TRepSet(TDatabase* database, QObject* parent)
    : TRecordSet(database, parent),
      IdField(AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false)),
      TitleField(
          AddField(TFieldKind::Text, QStringLiteral("Title"), 100, true, QStringLiteral("标题"))) {}

int TRepSet::Open(int groupId) {
    return OpenSql(
        QStringLiteral("select Id,Title from report where GrpId=:GroupId order by Title"),
        {DBParam(QStringLiteral("GroupId"), groupId)});
}
