#include "reports/PeriodSql.h"

#include "data/Database.h"

QString PeriodSql(const QString& sql, const TDatabase& db, int id, const QDate& beginDate,
                  const QDate& endDate) {
    return QString(sql)
        .replace(QLatin1String("%h"), QString::number(id))
        .replace(QLatin1String("%dt1"), db.DateLiteral(beginDate))
        .replace(QLatin1String("%dt2"), db.DateLiteral(endDate));
}
