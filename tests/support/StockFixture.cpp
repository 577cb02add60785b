/*
 * Writes stock documents, reference rows and opening balances straight into the tables with SQL,
 * for tests of the stock figures. Each document call takes the next free Id and dlId as the
 * maximum plus one, writes one head row and one line row, and then updates the running stock
 * balance as the document writer would. The opening-balance calls rebuild the balance instead.
 * Lines turns a short text script into a series of such documents, one day apart.
 */
#include "support/StockFixture.h"

#include <QSqlQuery>
#include <QStringList>

#include "data/StockBalance.h"

namespace {

// Documents of every fixture in a test program are numbered and timed in one sequence.
int DocumentSeq = 0;

}  // namespace

// Only a reference is kept, so the database must outlive the fixture.
TStockFixture::TStockFixture(TDatabase& db) : db_(db) {}

// Inserts only when no row has that Id, so repeated calls are harmless; the name is
// "<table>-<id>", for example "warehouse-3".
void TStockFixture::Ensure(const QString& table, int id) {
    QSqlQuery q = db_.NewQuery();
    db_.RunQuery(q, QStringLiteral("select count(*) from %1 where Id=:Id").arg(table),
                 {DBParam(QStringLiteral("Id"), id)}, {}, true);
    if (q.next() && q.value(0).toInt() > 0)
        return;
    db_.ExecSql(QStringLiteral("insert into %1 (Id, Name) values (:Id, :Name)").arg(table),
                {DBParam(QStringLiteral("Id"), id),
                 DBParam(QStringLiteral("Name"), QStringLiteral("%1-%2").arg(table).arg(id))});
}

// On an empty table max() returns NULL, which toInt turns into 0, so the first Id is 1.
int TStockFixture::MaxPlusOne(const QString& table, const QString& key) {
    QSqlQuery q = db_.NewQuery();
    db_.RunQuery(q, QStringLiteral("select max(%1) from %2").arg(key, table), {}, {}, true);
    return (q.next() ? q.value(0).toInt() : 0) + 1;
}

void TStockFixture::House(int id) {
    Ensure(QStringLiteral("warehouse"), id);
}

// Not made on demand like House: each call inserts a new ware row.
void TStockFixture::Ware(int id, int costId) {
    db_.ExecSql(QStringLiteral("insert into ware (Id, Code, Name, CostId) values (:Id, :Code, "
                               ":Name, :CostId)"),
                {DBParam(QStringLiteral("Id"), id),
                 DBParam(QStringLiteral("Code"), QStringLiteral("W%1").arg(id)),
                 DBParam(QStringLiteral("Name"), QStringLiteral("ware %1").arg(id)),
                 DBParam(QStringLiteral("CostId"), costId)});
}

void TStockFixture::WareClass(int id, const QString& code) {
    db_.ExecSql(QStringLiteral("insert into wareclass (Id, Code, Name, SlfId, PrtId) values (:Id, "
                               ":Code, :Name, :Id, 0)"),
                {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Code"), code),
                 DBParam(QStringLiteral("Name"), QStringLiteral("class ") + code)});
}

// A classId of 0 or below writes a typed integer NULL, which leaves the ware without a class.
void TStockFixture::Classify(int ware, int classId) {
    db_.ExecSql(QStringLiteral("update ware set ClassId=:ClassId where Id=:Id"),
                {DBParam(QStringLiteral("ClassId"),
                         classId > 0 ? QVariant(classId) : QVariant(QMetaType::fromType<int>())),
                 DBParam(QStringLiteral("Id"), ware)});
}

// A null limit becomes a typed double NULL; any other value is converted to a double, so
// QVariant("5") is stored as 5.0.
void TStockFixture::Limits(int ware, const QVariant& minQty, const QVariant& maxQty) {
    auto number = [](const QVariant& v) {
        return v.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant(v.toDouble());
    };
    db_.ExecSql(
        QStringLiteral("update ware set MinQty=:MinQty, MaxQty=:MaxQty where Id=:Id"),
        {DBParam(QStringLiteral("MinQty"), number(minQty)),
         DBParam(QStringLiteral("MaxQty"), number(maxQty)), DBParam(QStringLiteral("Id"), ware)});
}

int TStockFixture::Document(const QString& table, const QString& prefix, const QString& headColumns,
                            const QString& headValues, const TDBParameters& headParams, int ware,
                            double qty, double price, double fund, const QString& lineExtraColumns,
                            const QString& lineExtraValues, const TDBParameters& lineParams) {
    // Head and line keys are each taken from their own table's current maximum, so documents
    // written earlier in the test are never overwritten.
    const int id = MaxPlusOne(table, QStringLiteral("Id"));
    const int dlId = MaxPlusOne(table + QStringLiteral("dl"), QStringLiteral("dlId"));
    const int seq = ++DocumentSeq;
    // The shared counter spaces creation times one minute apart: seq 1 is 08:01 and seq 3 is
    // 08:03, which keeps the ledger order equal to the writing order.
    const QDateTime billTime = QDateTime(QDate(2020, 1, 1), QTime(8, 0)).addSecs(60 * seq);
    TDBParameters head = headParams;
    // The code is the prefix followed by seq padded to six digits, for example "NK000012" for the
    // twelfth document.
    head << DBParam(QStringLiteral("Id"), id)
         << DBParam(QStringLiteral("Code"),
                    QStringLiteral("%1%2").arg(prefix).arg(seq, 6, 10, QLatin1Char('0')))
         << DBParam(QStringLiteral("UserCode"), QStringLiteral("U%1").arg(seq))
         << DBParam(QStringLiteral("BillTime"), billTime);
    db_.ExecSql(QStringLiteral("insert into %1 (Id, Code, UserCode, BillTime, %2) values (:Id, "
                               ":Code, :UserCode, :BillTime, %3)")
                    .arg(table, headColumns, headValues),
                head);
    TDBParameters line = lineParams;
    line << DBParam(QStringLiteral("dlId"), dlId) << DBParam(QStringLiteral("MastId"), id)
         << DBParam(QStringLiteral("WareId"), ware) << DBParam(QStringLiteral("Qty"), qty)
         << DBParam(QStringLiteral("Price"), price)
         << DBParam(QStringLiteral("Fund"), fund == Auto ? qty * price : fund);
    // The line table is the head table's name plus "dl"; the extra column and value lists start
    // with their own comma, or are empty.
    db_.ExecSql(QStringLiteral("insert into %1dl (dlId, MastId, WareId, Qty, Price, Fund%2) "
                               "values (:dlId, :MastId, :WareId, :Qty, :Price, :Fund%3)")
                    .arg(table, lineExtraColumns, lineExtraValues),
                line);
    // Written past the document writer: the running balance follows the way the writer does.
    StockBalance::Apply(db_, {}, StockBalance::DocumentSums(db_, table, id));
    // Returns the head Id, which is also the MastId of its line.
    return id;
}

// A stock-in or stock-out: warehouse, sign and a type (made when missing) on the head.
int TStockFixture::SignedDocument(const QString& table, const QString& typeTable,
                                  const QString& prefix, const QDate& date, int house, int ware,
                                  double qty, double price, double fund, int sign) {
    // Type row 1 is made when it is missing, because the head always gets the literal TypeId 1.
    House(house);
    Ensure(typeTable, 1);
    return Document(
        table, prefix, QStringLiteral("BizDate, HouseId, SignId, TypeId"),
        QStringLiteral(":BizDate, :HouseId, :SignId, 1"),
        {DBParam(QStringLiteral("BizDate"), date), DBParam(QStringLiteral("HouseId"), house),
         DBParam(QStringLiteral("SignId"), sign)},
        ware, qty, price, fund);
}

int TStockFixture::PutIn(const QDate& date, int house, int ware, double qty, double price,
                         double fund, int sign) {
    return SignedDocument(QStringLiteral("putin"), QStringLiteral("putintype"),
                          QStringLiteral("NK"), date, house, ware, qty, price, fund, sign);
}

int TStockFixture::TakeOut(const QDate& date, int house, int ware, double qty, double price,
                           double fund, int sign) {
    return SignedDocument(QStringLiteral("takeout"), QStringLiteral("takeoutype"),
                          QStringLiteral("CK"), date, house, ware, qty, price, fund, sign);
}

int TStockFixture::Move(const QDate& date, int outHouse, int inHouse, int ware, double qty,
                        double price, double fund) {
    // Both warehouses are made on demand before the head refers to them as OutId and InId.
    House(outHouse);
    House(inHouse);
    return Document(
        QStringLiteral("move"), QStringLiteral("DB"), QStringLiteral("BizDate, OutId, InId"),
        QStringLiteral(":BizDate, :OutId, :InId"),
        {DBParam(QStringLiteral("BizDate"), date), DBParam(QStringLiteral("OutId"), outHouse),
         DBParam(QStringLiteral("InId"), inHouse)},
        ware, qty, price, fund);
}

int TStockFixture::Regulate(const QDate& date, int house, int ware, double qty, double price,
                            double fund) {
    House(house);
    // BookQty is 0 and ReguQty equals qty, so the signed qty is the whole count difference.
    return Document(
        QStringLiteral("regulate"), QStringLiteral("PD"), QStringLiteral("BizDate, HouseId"),
        QStringLiteral(":BizDate, :HouseId"),
        {DBParam(QStringLiteral("BizDate"), date), DBParam(QStringLiteral("HouseId"), house)}, ware,
        qty, price, fund, QStringLiteral(", BookQty, ReguQty"), QStringLiteral(", 0, :ReguQty"),
        {DBParam(QStringLiteral("ReguQty"), qty)});
}

void TStockFixture::CarryHead(const QDate& endDate, int id) {
    // Old carry rows are deleted first, so only one opening-balance head exists at a time.
    db_.ExecSql(QStringLiteral("delete from carry"));
    db_.ExecSql(QStringLiteral("insert into carry (Id, EndDate) values (:Id, :EndDate)"),
                {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("EndDate"), endDate)});
    // Opening balances change every balance from the start, so the balance is rebuilt in full here
    // rather than applied incrementally.
    StockBalance::Rebuild(db_);
}

void TStockFixture::CarryLine(int house, int ware, double qty, double price, double fund,
                              int mastId) {
    House(house);
    db_.ExecSql(QStringLiteral("insert into carrydl (MastId, HouseId, WareId, Qty, Price, Fund) "
                               "values (:MastId, :HouseId, :WareId, :Qty, :Price, :Fund)"),
                {DBParam(QStringLiteral("MastId"), mastId),
                 DBParam(QStringLiteral("HouseId"), house), DBParam(QStringLiteral("WareId"), ware),
                 DBParam(QStringLiteral("Qty"), qty), DBParam(QStringLiteral("Price"), price),
                 DBParam(QStringLiteral("Fund"), fund == Auto ? qty * price : fund)});
    // The default mastId of 1 matches CarryHead's default id, and the balance is rebuilt again
    // after each line.
    StockBalance::Rebuild(db_);
}

void TStockFixture::Lines(int ware, const QString& lines, const QDate& firstDay) {
    QDate day = firstDay;
    for (const QString& token : lines.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar kind = token.at(0);
        const QStringList amount = token.mid(1).split(QLatin1Char('='));
        const QStringList parts = amount.value(0).split(QLatin1Char('@'));
        const double qty = parts.value(0).toDouble();
        // A token with no '@', such as "-4", gets a price of 0.
        const double price = parts.value(1, QStringLiteral("0")).toDouble();
        const double fund = amount.size() > 1 ? amount.value(1).toDouble() : Auto;
        if (kind == QLatin1Char('+'))
            PutIn(day, 1, ware, qty, price, fund);
        else if (kind == QLatin1Char('-'))
            TakeOut(day, 1, ware, qty, price, fund);
        else if (kind == QLatin1Char('g'))
            Regulate(day, 1, ware, qty, price, fund);
        else if (kind == QLatin1Char('l'))
            Regulate(day, 1, ware, -qty, price, fund == Auto ? -qty * price : -fund);
        else if (kind == QLatin1Char('m'))
            Move(day, 1, 2, ware, qty, price, fund);
        // The day advances after every token, including one with an unknown kind that writes
        // nothing.
        day = day.addDays(1);
    }
}

int TStockFixture::Count(const QString& table) {
    QSqlQuery q = db_.NewQuery();
    db_.RunQuery(q, QStringLiteral("select count(*) from ") + table, {}, {}, true);
    // Returns -1 when the count query yields no row.
    return q.next() ? q.value(0).toInt() : -1;
}
