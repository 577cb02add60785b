/*
 * Fills the placeholders of report statements, and refuses a period that ends before it begins,
 * with a message to the user.
 */
#include "reports/PeriodSql.h"

#include "data/Database.h"
#include "data/Prompt.h"

QString PeriodSql(const QString& sql, const TDatabase& db, int id, const QDate& beginDate,
                  const QDate& endDate) {
    // QString(sql) is a copy, so the chained replaces leave the caller's text unchanged.
    return QString(sql)
        .replace(QLatin1String("%h"), QString::number(id))
        .replace(QLatin1String("%dt1"), db.DateLiteral(beginDate))
        .replace(QLatin1String("%dt2"), db.DateLiteral(endDate));
}

bool PeriodInOrder(const QDate& beginDate, const QDate& endDate) {
    if (beginDate <= endDate)
        return true;
    ShowInfo(QStringLiteral("起始日期(%1)晚于截止日期(%2),请重新选择统计期间!")
                 .arg(beginDate.toString(Qt::ISODate), endDate.toString(Qt::ISODate)));
    return false;
}
