/*
 * Tests the carry-forward dialog TCarrierFrm on a database rebuilt before each test, with ware 1's
 * lines dated 2021-01-01 and ware 2's dated 2021-03-01. texts checks the title, the default end
 * date, the read-only warning text and the labels. confirmThenCarry queues a yes or no answer to
 * the confirmation, calls RunCarry with a cut-off of 2021-01-31, and checks the prompts shown and
 * which rows remain.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>

#include "data/NumberFormats.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "valuation/ui/CarrierFrm.h"
#include "widgets/ui/qzDateTimePicker.h"

class CarrierFrmTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void texts();
    void confirmThenCarry_data();
    void confirmThenCarry();

private:
    TDatabase* db_ = nullptr;
};

// Runs before every test and data row, so the declined row sees untouched data after the confirmed
// one.
void CarrierFrmTest::init() {
    db_ = new TDatabase(QStringLiteral("t_carrierfrm"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    SetNumberFormats(0, 2);
    TStockFixture f(*db_);
    f.Ware(1, 1);
    f.Ware(2, 2);
    f.Lines(1, QStringLiteral("+3@33.333=100"), QDate(2021, 1, 1));
    // Dated after the cut-off used in confirmThenCarry, so this ware's put-in must survive a
    // carry.
    f.Lines(2, QStringLiteral("+2@1"), QDate(2021, 3, 1));
}

void CarrierFrmTest::cleanup() {
    delete db_;
}

void CarrierFrmTest::texts() {
    TCarrierFrm frm(nullptr, db_);
    QCOMPARE(frm.objectName(), QStringLiteral("CarrierFrm"));
    QCOMPARE(frm.windowTitle(), QStringLiteral("结转"));
    QCOMPARE(frm.edtEndDate1->date(), QDate::currentDate());
    QVERIFY(frm.memWarning1->isReadOnly());
    const QStringList lines{"警告：",
                            "1.先根据截止日期统计库存及单价并作为期初数据；",
                            "2.然后删除截止日期前的所有单据；",
                            "3.适当的结转有助于加快库存及成本的核算速度；",
                            "4.建议根据实际业务量按每月、每季度或每年结转一次；",
                            "再次提醒，该操作将删除截止日期前的所有单据，建议操作前做好",
                            "数据备份。"};
    // The warning paragraphs are separated by blank lines.
    QCOMPARE(frm.memWarning1->toPlainText(), lines.join(QStringLiteral("\n\n")));
    QStringList labels;
    for (const QLabel* label : frm.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("截止日期")));
    QVERIFY(labels.contains(QStringLiteral("进度")));
    QCOMPARE(frm.OkButton()->text(), QStringLiteral("结转"));
    QCOMPARE(frm.CancelButton()->text(), QStringLiteral("取消"));
}

void CarrierFrmTest::confirmThenCarry_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

void CarrierFrmTest::confirmThenCarry() {
    QFETCH(bool, confirmed);
    PromptRecorder prompts;
    // The queued answer replies to the confirmation prompt.
    prompts.Answers << confirmed;
    TCarrierFrm frm(nullptr, db_);
    frm.edtEndDate1->setDate(QDate(2021, 1, 31));
    // RunCarry returns true only when the carry went ahead, so it equals the answer given.
    QCOMPARE(frm.RunCarry(), confirmed);
    QCOMPARE(prompts.Prompts.first().first, TPromptKind::Confirm);
    QVERIFY(
        prompts.Prompts.first().second.contains(QStringLiteral("确定要结转至 2021-01-31 吗?\t")));
    TStockFixture f(*db_);
    if (confirmed) {
        QCOMPARE(prompts.Prompts.size(), 2);
        QCOMPARE(prompts.Prompts.last().first, TPromptKind::Info);
        QVERIFY(prompts.Last().contains(QStringLiteral("结转操作成功!")));
        QCOMPARE(frm.pbProgress1->maximum(), 2);
        QCOMPARE(frm.pbProgress1->value(), 0);
        // After the carry, one carry detail row exists, and only the put-in dated 2021-03-01
        // remains.
        QCOMPARE(f.Count(QStringLiteral("carrydl")), 1);
        QCOMPARE(f.Count(QStringLiteral("putin")), 1);  // the later one
    } else {
        QCOMPARE(prompts.Prompts.size(), 1);
        // A declined carry writes no carry rows and deletes no documents.
        QCOMPARE(f.Count(QStringLiteral("carry")), 0);
        QCOMPARE(f.Count(QStringLiteral("putin")), 2);
    }
}

LUMORA_UI_TEST_MAIN(CarrierFrmTest)
#include "ui_carrierfrm.moc"
