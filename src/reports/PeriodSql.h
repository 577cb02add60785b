#pragma once

#include <QDate>
#include <QString>

class TDatabase;

// A report statement with its placeholders filled in every occurrence: "%h" by the id (a
// warehouse or a department), "%dt1" and "%dt2" by the date literals of the period's first
// and last day.
QString PeriodSql(const QString& sql, const TDatabase& db, int id, const QDate& beginDate,
                  const QDate& endDate);

// True when the period's first day is not after its last; otherwise tells the user and
// returns false (the figures of such a period would be wrong).
bool PeriodInOrder(const QDate& beginDate, const QDate& endDate);
