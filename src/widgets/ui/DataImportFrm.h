#pragma once

#include <memory>

#include "shell/ui/aFrm.h"
#include "widgets/Importer.h"
#include "widgets/Workbook.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TDataSet;
class TDatabase;
class TqzDBGrid;
class TqzEdit;

// "导入": reads a sheet of a workbook, maps its columns to the importer's fields, converts the
// rows for review and stores them through the importer. Four pages, one in front at a time:
// the file, the sheet, the mapping and the review. The window knows nothing of the kinds.
class TDataImportFrm : public TaFrm {
    Q_OBJECT
public:
    enum TPage { FilePage, SheetPage, MappingPage, ReviewPage };

    // database: where the importer stores and grid layouts are kept (nullptr: AppDatabase()).
    TDataImportFrm(TImporter& importer, QWidget* parent = nullptr, TDatabase* database = nullptr);
    ~TDataImportFrm() override;

    TPage Page() const;
    // File page "下一步": opens the workbook and lists its sheets, the first one chosen; false
    // (page kept) when the file is missing or cannot be read.
    bool NextFromFile();
    // Sheet page: shows the chosen sheet in the source grid.
    bool ChooseSheet(const QString& name);
    // Sheet page "下一步": the mapping editor, each field pre-mapped to the column of its label.
    void NextFromSheet();
    // Mapping page "下一步": converts the rows afresh; false (mapping page kept, the rows
    // converted before the bad cell stay until the next conversion) when a cell does not
    // convert.
    bool NextFromMapping();
    // Review page "上一步": discards the converted rows.
    void PriorFromReview();
    void Prior();
    // Review page popup "删除": after confirmation, deletes the selected converted rows.
    bool DeleteSelectedRows();
    // "确定": stores every row or none; on success shows the message and closes with OK,
    // otherwise lists every failing row and keeps the review page with those rows marked (and
    // first), to be deleted or put right in the review grid.
    bool OkClick();
    // "打开": opens the example workbook with the desktop's program.
    void OpenExample();

    // The mapping editor's choice for a target (its row), "" for none.
    void SetMapping(int row, const QString& column);
    QString Mapping(int row) const;
    TImportMappings Mappings() const;
    const TImportSource& Source() const { return source_; }

    TqzEdit* edtFile1;
    TqzEdit* edtExample1;
    QPushButton* btnBrowse1;
    QPushButton* btnOpen1;
    QListWidget* lstSheets1;
    TqzDBGrid* grdSource1;
    QTableWidget* vleMap1;
    TqzDBGrid* grdReview1;
    QProgressBar* pbConvert1;
    QProgressBar* pbStore1;
    QPushButton* btnPrior1;
    QPushButton* btnNext1;
    QPushButton* btnOk1;
    QPushButton* btnCancel1;
    QStackedWidget* pnlPages1;

private:
    QWidget* BuildFilePage();
    QWidget* BuildSheetPage();
    QWidget* BuildMappingPage();
    QWidget* BuildReviewPage();
    void ShowPage(TPage page);
    void Next();
    void BrowseClick();

    TImporter& importer_;
    TDatabase* database_;
    std::unique_ptr<TWorkbook> book_;
    TImportSource source_;
    TDataSet* sourceSet_;
};

// Shows the import window for the importer; true when it ended with a successful store.
bool RunImport(TImporter& importer, QWidget* parent = nullptr, TDatabase* database = nullptr);
