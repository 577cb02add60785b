#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>

class TDatabase;

// Writes many rows into one table by multi-row inserts with bound values (a statement per
// RowsPerStatement rows, prepared once). Values are bound as they are, so numbers arrive
// exactly. A writer with a parent (the lines of a document head) writes the parent's rows
// first, so every row finds the row it refers to. Flush writes what is still held; a failing
// insert throws EDatabaseError.
class TRowWriter {
public:
    static constexpr int RowsPerStatement = 100;

    TRowWriter(TDatabase& db, const QString& table, const QStringList& columns,
               TRowWriter* parent = nullptr);
    ~TRowWriter();

    void Add(std::initializer_list<QVariant> row);
    void Flush();

private:
    void Prepare(QSqlQuery& q, int rows);

    TDatabase& db_;
    QString table_;
    QStringList columns_;
    TRowWriter* parent_;
    QVariantList values_;
    std::unique_ptr<QSqlQuery> full_;  // the statement for a whole batch
};
