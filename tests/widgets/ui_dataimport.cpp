#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "data/Operator.h"
#include "masterdata/Importers.h"
#include "masterdata/ui/HouseListFrm.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataImportFrm.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"

namespace {

QString WriteCsv(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath(QStringLiteral("import.csv"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
    return path;
}

QStringList Names(TDatabase& db, const QString& table) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select Name from %1 order by Id").arg(table), {});
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Opens the file and goes on to the mapping page with the columns pre-mapped.
bool ToMappingPage(TDataImportFrm& frm, const QString& file) {
    frm.edtFile1->setText(file);
    if (!frm.NextFromFile())
        return false;
    frm.NextFromSheet();
    return frm.Page() == TDataImportFrm::MappingPage;
}

}  // namespace

class DataImportTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        db_ = new TDatabase(QStringLiteral("t_dataimport"));
        QVERIFY(OpenFreshTestDatabase(*db_));
        AppOperator().LoginId = QStringLiteral("sa");
        prompts_ = new PromptRecorder;
    }
    void cleanup() {
        delete prompts_;
        delete db_;
    }

    // The four pages with a warehouse sheet: a missing file is refused, the sheet shows,
    // every field is pre-mapped by its label, the blank row is skipped, going back from the
    // review discards the converted rows, a deleted row stays out, and OK stores the rest.
    void walkThePages() {
        QTemporaryDir dir;
        const QString file = WriteCsv(
            dir,
            QStringLiteral(
                "名称,负责人,电话,备注\n一号库,张三,123,\n , ,,\n二号库,李四,,x\n三号库,,,\n"));
        auto importer = Importers::New(TImportKind::House, *db_);
        TDataImportFrm frm(*importer, nullptr, db_);
        QCOMPARE(frm.windowTitle(), QStringLiteral("导入"));
        QVERIFY(frm.edtExample1->text().endsWith(QStringLiteral("house.xlsx")));
        QCOMPARE(frm.Page(), TDataImportFrm::FilePage);

        frm.edtFile1->setText(dir.filePath(QStringLiteral("none.xlsx")));
        QVERIFY(!frm.NextFromFile());
        QVERIFY(prompts_->Last().contains(QStringLiteral("源文件")));
        QCOMPARE(frm.Page(), TDataImportFrm::FilePage);

        frm.edtFile1->setText(file);
        QVERIFY(frm.NextFromFile());
        QCOMPARE(frm.Page(), TDataImportFrm::SheetPage);
        QCOMPARE(frm.lstSheets1->count(), 1);
        QCOMPARE(frm.grdSource1->Model()->rowCount(), 4);
        QCOMPARE(frm.grdSource1->Model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("名称"));

        frm.NextFromSheet();
        QCOMPARE(frm.Page(), TDataImportFrm::MappingPage);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(frm.Mapping(r), frm.Source().Columns[r]);
        QVERIFY(frm.NextFromMapping());
        QCOMPARE(frm.Page(), TDataImportFrm::ReviewPage);
        QCOMPARE(importer->Set()->RecordCount(), 3);

        frm.PriorFromReview();
        QCOMPARE(frm.Page(), TDataImportFrm::MappingPage);
        QCOMPARE(importer->Set()->RecordCount(), 0);
        frm.SetMapping(3, QString());  // 备注 not imported
        QVERIFY(frm.NextFromMapping());
        QCOMPARE(importer->Set()->RecordCount(), 3);

        // Two selected rows go, the one between them stays.
        QItemSelectionModel* selection = frm.grdReview1->selectionModel();
        for (int r : {0, 2})
            selection->select(frm.grdReview1->Model()->index(r, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        prompts_->Answers = {false, true};
        QVERIFY(!frm.DeleteSelectedRows());
        QCOMPARE(importer->Set()->RecordCount(), 3);
        QVERIFY(frm.DeleteSelectedRows());
        QVERIFY(prompts_->Last().endsWith(QStringLiteral("确定要删除所选中的行吗?")));
        QCOMPARE(importer->Set()->RecordCount(), 1);

        const QStringList before = Names(*db_, QStringLiteral("warehouse"));
        QVERIFY(frm.OkClick());
        QVERIFY(prompts_->Last().contains(QStringLiteral("恭喜,数据导入成功.")));
        QCOMPARE(frm.result(), int(QDialog::Accepted));
        QCOMPARE(Names(*db_, QStringLiteral("warehouse")),
                 before + QStringList{QStringLiteral("二号库")});
        QSqlQuery q = db_->NewQuery();
        // 备注 was left unmapped.
        db_->RunQuery(q, QStringLiteral("select count(*) from warehouse where [Note]='x'"), {});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // A refused store lists every failing row in one message, keeps the review page with the
    // failing rows marked and first, and stores nothing.
    void refusedStoreKeepsTheReview() {
        QTemporaryDir dir;
        const QString file =
            WriteCsv(dir, QStringLiteral("货号,品名,入库价\nA1,甲,1\nB2,,2\nA1,甲,3\nC3,丙,4\n"));
        auto importer = Importers::New(TImportKind::Ware, *db_);
        TDataImportFrm frm(*importer, nullptr, db_);
        QVERIFY(ToMappingPage(frm, file));
        QVERIFY(frm.NextFromMapping());
        const QStringList before = Names(*db_, QStringLiteral("ware"));
        QVERIFY(!frm.OkClick());
        QCOMPARE(frm.Page(), TDataImportFrm::ReviewPage);
        QCOMPARE(Names(*db_, QStringLiteral("ware")), before);
        const QString text = prompts_->Last();
        for (const char* row : {"第2行", "第3行", "第4行"})
            QVERIFY2(text.contains(QString::fromUtf8(row)), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("第5行")));
        TDataSet* set = importer->Set();
        QCOMPARE(set->RecordCount(), 4);
        for (int r = 0; r < 3; ++r)
            QVERIFY(!importer->ProblemFld->StringAt(r).isEmpty());
        QVERIFY(importer->ProblemFld->StringAt(3).isEmpty());

        // Put right in the review grid: the missing name typed in, the second A1 deleted. The
        // row number and the reason cannot be typed over.
        TDataSetModel* model = frm.grdReview1->Model();
        auto cell = [&](int sheetRow, const QString& field) {
            const int column = frm.grdReview1->FindColumn(field);
            for (int r = 0; r < model->rowCount(); ++r)
                if (importer->SheetRowFld->IntegerAt(r) == sheetRow)
                    return model->index(r, column);
            return QModelIndex();
        };
        QVERIFY(!(model->flags(cell(3, QStringLiteral("SheetRow"))) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(cell(3, QStringLiteral("ImportProblem"))) & Qt::ItemIsEditable));
        QVERIFY(model->setData(cell(3, QStringLiteral("Name")), QStringLiteral("乙")));
        set->MoveTo(cell(4, QStringLiteral("Name")).row());
        set->Delete();
        QVERIFY(frm.OkClick());
        QCOMPARE(Names(*db_, QStringLiteral("ware")),
                 before + (QStringList{QStringLiteral("甲"), QStringLiteral("乙"),
                                       QStringLiteral("丙")}));
    }

    // A text in a number column stops the conversion on the mapping page and names the cell.
    void textInPriceColumn() {
        QTemporaryDir dir;
        const QString file =
            WriteCsv(dir, QStringLiteral("货号,品名,入库价\nA1,甲,1\nB2,乙,十元\n"));
        auto importer = Importers::New(TImportKind::Ware, *db_);
        TDataImportFrm frm(*importer, nullptr, db_);
        QVERIFY(ToMappingPage(frm, file));
        QVERIFY(!frm.NextFromMapping());
        QCOMPARE(frm.Page(), TDataImportFrm::MappingPage);
        QVERIFY2(prompts_->Last().contains(QStringLiteral("第3行 C列(入库价)")),
                 qPrintable(prompts_->Last()));
        QCOMPARE(importer->Set()->RecordCount(), 1);

        // Without the price column the next conversion starts afresh: no row twice.
        frm.SetMapping(8, QString());  // 入库价
        QCOMPARE(frm.Mapping(8), QString());
        QVERIFY(frm.NextFromMapping());
        QCOMPARE(importer->Set()->RecordCount(), 2);
    }

    // The warehouse list's "导入" opens the window for warehouses; after the store the list
    // shows the new rows at once. Nothing to store is refused.
    void fromTheWarehouseList() {
        QTemporaryDir dir;
        const QString file = WriteCsv(dir, QStringLiteral("名称,负责人\n五号库,钱七\n"));
        THouseListFrm list(nullptr, db_);
        const int shown = list.grdHouse1->Model()->rowCount();
        bool driven = false;
        QTimer::singleShot(0, this, [&] {
            auto* frm = qobject_cast<TDataImportFrm*>(QApplication::activeModalWidget());
            if (!frm)
                return;
            QCOMPARE(frm->grdReview1->LayoutId(), 201);
            QVERIFY(!frm->OkClick());  // nothing converted yet
            QVERIFY(prompts_->Last().contains(QStringLiteral("没有要导入的数据")));
            frm->edtFile1->setText(file);
            if (frm->NextFromFile()) {
                frm->NextFromSheet();
                driven = frm->NextFromMapping() && frm->OkClick();
            }
            if (!driven)
                frm->reject();
        });
        list.btnImport1->click();
        QVERIFY(driven);
        QCOMPARE(list.grdHouse1->Model()->rowCount(), shown + 1);
        QCOMPARE(Names(*db_, QStringLiteral("warehouse")).last(), QStringLiteral("五号库"));
    }

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

LUMORA_UI_TEST_MAIN(DataImportTest)
#include "ui_dataimport.moc"
