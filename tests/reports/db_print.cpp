#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "data/Database.h"
#include "documents/BillPrintSets.h"
#include "reports/print/DefaultTemplates.h"
#include "reports/print/PrintTemplateXml.h"
#include "reports/print/Rep.h"
#include "reports/print/RepSet.h"
#include "support/TestSupport.h"

namespace {

// Id, group, title and template bytes of every template, in id order.
QStringList Rows(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select Id, GrpId, Title, Fr3File from report order by Id"), {},
                {}, true);
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         QString::fromLatin1(q.value(3).toByteArray().toBase64()));
    return rows;
}

TPrintTemplate SmallTemplate(const QString& text) {
    TPrintTemplate t;
    TPrintBand b;
    b.Kind = TBandKind::ReportTitle;
    TPrintObject o;
    o.Name = QStringLiteral("Text1");
    o.Text = text;
    b.Objects.push_back(o);
    t.Bands.push_back(b);
    return t;
}

}  // namespace

class PrintDbTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(OpenFreshTestDatabase(db_, true)); }

    // A new database carries the default templates; every one reads back as it was written.
    void defaultTemplatesInstalled() {
        const QList<TDefaultTemplate> defaults = DefaultTemplates();
        TRep rep(&db_);
        for (const TDefaultTemplate& d : defaults) {
            QVERIFY2(rep.Load(d.Id), qPrintable(rep.LastError()));
            QCOMPARE(rep.GroupId(), d.GroupId);
            QCOMPARE(rep.Title(), d.Title);
            QVERIFY(rep.Report() == d.Report);
        }
        TRepSet set(&db_);
        QCOMPARE(set.Open(5), 1);
        QCOMPARE(set.TitleField->StringAt(0), QStringLiteral("出库单"));
    }

    // Every expression of the four document templates finds its field in the demo documents.
    void documentTemplatesPrintWithoutErrors_data() {
        QTest::addColumn<int>("group");
        for (int g : {4, 5, 13, 15})
            QTest::newRow(qPrintable(QString::number(g))) << g;
    }
    void documentTemplatesPrintWithoutErrors() {
        QFETCH(int, group);
        TBillPrintSets sets;
        QString error;
        QVERIFY2(OpenBillPrintSets(db_, group, 1, &sets, &error), qPrintable(error));
        QVERIFY(sets.Lines->RecordCount() > 0);
        TRepSet list(&db_);
        QCOMPARE(list.Open(group), 1);
        TRep rep(&db_);
        rep.AddVariable(QStringLiteral("u_Company"), QStringLiteral("公司"));
        for (const char* v : {"u_Tel", "u_Fax", "u_Address", "u_Zip", "u_Operator"})
            rep.AddVariable(QLatin1String(v), QStringLiteral(" "));
        rep.AddDataSet(QStringLiteral("d0"), sets.Head.get());
        rep.AddDataSet(QStringLiteral("d1"), sets.Lines.get());
        QVERIFY(rep.Load(list.IdField->IntegerAt(0)));
        const TPrintLayout layout = rep.Layout();
        int lines = 0;
        for (int page = 0; page < layout.PageCount(); ++page)
            for (const TPlacedBand& p : layout.Page(page).Bands) {
                const auto& band = layout.Template().Bands[size_t(p.Band)];
                lines += band.Kind == TBandKind::MasterData;
                for (size_t i = 0; i < band.Objects.size(); ++i) {
                    const QString text =
                        layout.Text(p.Band, int(i)).Print(*layout.Context(page, p));
                    QVERIFY2(!text.contains(QStringLiteral("错误")), qPrintable(text));
                }
            }
        QCOMPARE(lines, sets.Lines->RecordCount());
    }

    // "新建" in an empty table takes id 1, then 2: the key comes from the table inside the
    // writing transaction.
    void newTemplateIds() {
        db_.ExecSql(QStringLiteral("delete from report"));
        TRep rep(&db_);
        QCOMPARE(rep.NewTemplate(QStringLiteral("甲"), 4), qint64(1));
        QCOMPARE(rep.NewTemplate(QStringLiteral("乙"), 5), qint64(2));
        QCOMPARE(Rows(db_), QStringList({"1|4|甲|", "2|5|乙|"}));
        // A template not designed yet loads as an empty one.
        QVERIFY(rep.Load(1));
        QVERIFY(rep.Report().IsEmpty());
        rep.RenameTemplate(2, QStringLiteral("丙"));
        rep.DeleteTemplate(1);
        QCOMPARE(Rows(db_), QStringList({"2|5|丙|"}));
    }

    // "保存" updates the row; when another workstation deleted it meanwhile, the row comes
    // back with its group and title, so it still shows in its group's list.
    void saveAfterDelete() {
        db_.ExecSql(QStringLiteral("delete from report"));
        TRep rep(&db_);
        const qint64 id = rep.NewTemplate(QStringLiteral("入库单(窄)"), 4);
        QVERIFY(rep.Load(id));
        rep.Report() = SmallTemplate(QStringLiteral("[d0.Code]"));
        rep.Save();
        const QString saved = QString::fromLatin1(PrintTemplateXml::Write(rep.Report()).toBase64());
        QCOMPARE(Rows(db_), QStringList({QStringLiteral("%1|4|入库单(窄)|%2").arg(id).arg(saved)}));

        TRep other(&db_);
        other.DeleteTemplate(id);
        rep.Report() = SmallTemplate(QStringLiteral("[d0.UserCode]"));
        rep.Save();
        const QString again = QString::fromLatin1(PrintTemplateXml::Write(rep.Report()).toBase64());
        QCOMPARE(Rows(db_), QStringList({QStringLiteral("%1|4|入库单(窄)|%2").arg(id).arg(again)}));
        TRepSet list(&db_);
        QCOMPARE(list.Open(4), 1);
    }

    // A file that is not one of our templates is refused with the reason; the template in hand
    // and the database stay as they were. A file of ours loads and keeps the template id.
    void templateFiles() {
        db_.ExecSql(QStringLiteral("delete from report"));
        TRep rep(&db_);
        const qint64 id = rep.NewTemplate(QStringLiteral("出库单"), 5);
        QVERIFY(rep.Load(id));
        rep.Report() = SmallTemplate(QStringLiteral("原来的"));
        rep.Save();
        const QStringList before = Rows(db_);
        const TPrintTemplate inHand = rep.Report();

        QTemporaryDir dir;
        const struct {
            const char* name;
            QByteArray bytes;
            const char* reason;
        } foreign[] = {
            {"other.fr3", "<?xml version=\"1.0\"?><TfrxReport Version=\"4.0\"/>", "不是本程序"},
            {"damaged.lrt", PrintTemplateXml::Write(inHand).left(120), "第"},
            {"empty.lrt", QByteArray(), "文件是空的"},
        };
        for (const auto& f : foreign) {
            const QString path = dir.filePath(QLatin1String(f.name));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(f.bytes);
            file.close();
            QVERIFY(!rep.LoadFromFile(path));
            QVERIFY2(rep.LastError().contains(QLatin1String(f.name)), qPrintable(rep.LastError()));
            QVERIFY2(rep.LastError().contains(QString::fromUtf8(f.reason)),
                     qPrintable(rep.LastError()));
            QVERIFY(rep.Report() == inHand);
        }
        QVERIFY(!rep.LoadFromFile(dir.filePath(QStringLiteral("missing.lrt"))));
        QCOMPARE(Rows(db_), before);

        // Export, change, import: the file's template comes back under the same id.
        const QString path = dir.filePath(QStringLiteral("ours.lrt"));
        QVERIFY(rep.SaveToFile(path));
        rep.Report() = SmallTemplate(QStringLiteral("改过的"));
        QVERIFY2(rep.LoadFromFile(path), qPrintable(rep.LastError()));
        QVERIFY(rep.Report() == inHand);
        QCOMPARE(rep.Id(), id);
    }

private:
    TDatabase db_{QStringLiteral("print_db")};
};

LUMORA_TEST_MAIN(PrintDbTest)
#include "db_print.moc"
