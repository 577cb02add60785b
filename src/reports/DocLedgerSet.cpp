/*
 * Holds the columns and the running-balance pass shared by the warehouse and department ledgers. A
 * descendant opens its statement, whose column names must match the fields declared here, then
 * calls RunBalance, which fills the increase, decrease and balance columns row by row. TLoadOrder
 * lets that pass, and any code that edits rows in statement order, see every row unsorted and
 * unfiltered for one scope.
 */
#include "reports/DocLedgerSet.h"

#include "data/Captions.h"
#include "masterdata/FundField.h"

TDocLedgerSet::TLoadOrder::TLoadOrder(TDataSet& set)
    : set_(set), sort_(set.Sort()), filtered_(set.Filtered()) {
    if (filtered_)
        set_.SetFiltered(false);
    if (!sort_.isEmpty())
        set_.SetSort(QString());
}

// Sort is restored before the filter, the reverse of how the constructor cleared them.
TDocLedgerSet::TLoadOrder::~TLoadOrder() {
    if (!sort_.isEmpty())
        set_.SetSort(sort_);
    if (filtered_)
        set_.SetFiltered(true);
}

TDocLedgerSet::TDocLedgerSet(const QString& placeName, const QString& placeCaption,
                             TDatabase* database, QObject* parent)
    : TQuerySet(database, parent), where_(new TPeriodWhere(this)) {
    const TCaptions& c = AppCaptions();
    auto text = [this](const char* name, int size, const QString& caption) {
        return AddField(TFieldKind::Text, QLatin1String(name), size, true, caption);
    };
    auto number = [this](const char* name, const char* caption, bool visible = true) {
        return AddField(TFieldKind::Float, QLatin1String(name), -1, visible,
                        QString::fromUtf8(caption));
    };
    BillIdFld = AddField(TFieldKind::Integer, QStringLiteral("BillId"), -1, false);
    BillCodeFld = text("BillCode", 30, QStringLiteral("单号"));
    BizDateFld =
        AddField(TFieldKind::DateTime, QStringLiteral("BizDate"), -1, true, QStringLiteral("日期"));
    BriefFld = text("Brief", 30, QStringLiteral("摘要"));
    WareIdFld = AddField(TFieldKind::Integer, QStringLiteral("WareId"), -1, false);
    WareLookIdFld = text("WareLookId", 50, QStringLiteral("助查码"));
    WareCodeFld = text("WareCode", 50, c.WareCode);
    WareNameFld = text("WareName", 50, c.WareName);
    WarePartNoFld = text("WarePartNo", 200, c.WarePartNo);
    WareBrandFld = text("WareBrand", 50, c.WareBrand);
    WarePackageFld = text("WarePackage", 50, c.WarePackage);
    WareBarcodeFld = text("WareBarcode", 50, c.WareBarcode);
    WareUnitFld = text("WareUnit", 50, QStringLiteral("单位"));
    QtyFld = number("Qty", "数量");
    PriceFld = number("Price", "单价");
    // The signed amount stays hidden; readers see it split into the increase and decrease columns.
    FundFld = TFundField::Apply(number("Fund", "金额", false));
    InFundFld = TFundField::Apply(number("InFund", "金额|增加"));
    OutFundFld = TFundField::Apply(number("OutFund", "金额|减少"));
    BalanceFld = TFundField::Apply(number("Balance", "金额|结存"));
    CompanyFld = text("Company", 50, QStringLiteral("对方单位"));
    // The field name and caption come from the descendant, so one base serves both ledgers.
    PlaceFld = AddField(TFieldKind::Text, placeName, 50, true, placeCaption);
    HandmanFld = text("Handman", 30, QStringLiteral("经手人"));
    dlNoteFld = text("dlNote", 250, QStringLiteral("备注"));
}

void TDocLedgerSet::RunBalance(double opening) {
    // The progress handler may abandon the run: the controls come back on the way out.
    TControlsHeld held(*this);
    {
        TLoadOrder order(*this);
        double balance = opening;
        // Counted inside TLoadOrder, so the total is every row, not only those the view's filter
        // would show.
        const int n = RecordCount();
        for (First(); !Eof(); Next()) {
            const double fund = FundFld->AsFloat();  // empty counts 0
            Edit();
            // A zero or empty amount leaves both columns empty. Example: balance 100 and Fund -30
            // give OutFund 30 and Balance 70.
            InFundFld->SetValue(fund > 0 ? QVariant(fund) : QVariant());
            OutFundFld->SetValue(fund < 0 ? QVariant(-fund) : QVariant());
            balance += fund;
            BalanceFld->SetValue(balance);
            Post();
            if (OnProgress)
                OnProgress(n, RecNo() + 1);
        }
    }
    // Runs after TLoadOrder has restored sort and filter, so this is the first row of the view.
    First();
}
