#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>

class TDatabase;

// Writes many rows into one table by multi-row inserts (a statement per RowsPerStatement
// rows). Every number must arrive exactly: SQLite gets the values bound (its reading of
// decimal text can be a unit in the last place off), PostgreSQL gets them as literals in the
// statement (binding through Qt's driver costs more than the insert), numbers in the shortest
// text that reads back exactly and texts through the quoting helper. A writer with a parent
// (the lines of a document head) writes the parent's rows first, so every row finds the row
// it refers to. Flush writes what is still held; a failing insert throws EDatabaseError.
class TRowWriter {
public:
    static constexpr int RowsPerStatement = 100;

    TRowWriter(TDatabase& db, const QString& table, const QStringList& columns,
               TRowWriter* parent = nullptr);
    ~TRowWriter();

    void Add(std::initializer_list<QVariant> row);
    void Add(const QVariantList& row);
    void Flush();

private:
    void Prepare(QSqlQuery& q, int rows);
    void FlushBound(int rows);
    void FlushLiteral(int rows);
    QString Literal(const QVariant& value) const;

    TDatabase& db_;
    QString table_;
    QStringList columns_;
    TRowWriter* parent_;
    QVariantList values_;
    std::unique_ptr<QSqlQuery> full_;  // the statement for a whole batch
};
