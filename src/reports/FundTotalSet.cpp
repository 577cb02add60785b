/*
 * Shared base of the period amount summaries: it keeps the database, falling back to the
 * application's own when none is given, holds the period conditions, and declares the amount
 * columns in a fixed order.
 */
#include "reports/FundTotalSet.h"

#include "masterdata/FundField.h"

TFundTotalSet::TFundTotalSet(TDatabase* database, QObject* parent)
    : TQzClientDataSet(parent),
      db_(database ? database : &AppDatabase()),
      where_(new TPeriodWhere(this)) {}

// Call after the descendant's leading columns and before CreateTable; without transfers the three
// Move fields stay nullptr.
void TFundTotalSet::DeclareFunds(bool withMoves) {
    auto fund = [this](const char* name, const char* caption) {
        return TFundField::Apply(
            AddField(TFieldKind::Float, QLatin1String(name), true, QString::fromUtf8(caption)));
    };
    BeginFundFld = fund("BeginFund", "期初结存");
    InFund0Fld = fund("InFund0", "本期入库|收货");
    InFund1Fld = fund("InFund1", "本期入库|退货");
    InFund9Fld = fund("InFund9", "本期入库|金额");
    OutFund0Fld = fund("OutFund0", "本期出库|发货");
    OutFund1Fld = fund("OutFund1", "本期出库|退货");
    OutFund9Fld = fund("OutFund9", "本期出库|金额");
    if (withMoves) {
        MoveFund0Fld = fund("MoveFund0", "本期调拨|调入");
        MoveFund1Fld = fund("MoveFund1", "本期调拨|调出");
        MoveFund9Fld = fund("MoveFund9", "本期调拨|金额");
    }
    ReguFund0Fld = fund("ReguFund0", "本期盘点|盘盈");
    ReguFund1Fld = fund("ReguFund1", "本期盘点|盘亏");
    ReguFund9Fld = fund("ReguFund9", "本期盘点|金额");
    EndFundFld = fund("EndFund", "期末结存");
}
