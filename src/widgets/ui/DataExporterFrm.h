#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "shell/ui/ADlgFrm.h"
#include "widgets/DataExport.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDataSet;
class TqzComboBox;
class TqzEdit;

// "导出...": writes the rows of a set to a file in two pages. Page 1 ("选择数据列") moves fields
// between the available and the chosen list and orders the chosen ones; page 2 ("输出") takes
// the format, the encoding of text files and the file. "确定(&N)" on the last page checks the
// answers, writes the file and offers to open it.
class TDataExporterFrm : public TADlgFrm {
    Q_OBJECT
public:
    // Every field of the set is offered, in field order, by its display label.
    explicit TDataExporterFrm(TDataSet* set, QWidget* parent = nullptr);

    // The chosen labels, one a line (CR LF between lines). Writing moves each listed label that
    // is available to the end of the chosen list, in the given order; empty text changes
    // nothing.
    QString SelectedFields() const;
    void SetSelectedFields(const QString& labels);
    // The set's field indexes of the chosen columns, in the chosen order.
    QList<int> SelectedFieldIndexes() const;

    // Page 1.
    void AddClick();     // " >": the selected available field to the end of the chosen ones
    void RemoveClick();  // "< ": the selected chosen field back to the end of the available ones
    void UpClick();      // "上移"
    void DownClick();    // "下移"

    // Paging: "下一步(&N)" (on the last page "确定(&N)", which finishes) and "上一步(&P)".
    int PageIndex() const;
    void NextClick();
    void PriorClick();

    // Page 2. The format by its place in the group (-1: none); choosing one changes the
    // extension of a typed file name to the format's.
    int FormatIndex() const;
    void SetFormatIndex(int index);
    TTextEncoding Encoding() const;
    void SetEncoding(TTextEncoding encoding);
    void BrowseClick();

    // The checks of finishing, then the file written; true when it was (the wizard may
    // close). The closing question is asked after it.
    bool Finish();
    // Rows written by the last Finish.
    int ExportedRecords() const { return exported_; }

    // Opens the written file with the desktop's program for it; runs `failed` when none did.
    // Tests replace it.
    std::function<void(const QString& path, std::function<void()> failed)> OpenFile;
    // Asked with the progress of the writing besides the progress window's "取消": true stops
    // the export. Tests set it.
    std::function<bool(int done, int total)> StopExport;

    QStackedWidget* pcPages1;
    QListWidget* lbAvailable1;
    QListWidget* lbSelected1;
    QPushButton* btnAdd1;
    QPushButton* btnRemove1;
    QPushButton* btnUp1;
    QPushButton* btnDown1;
    QGroupBox* rgFormat1;
    QList<QRadioButton*> rbFormats1;
    TqzComboBox* cbEncoding1;
    TqzEdit* edtFile1;
    QPushButton* btnBrowse1;
    QPushButton* btnPrior1;
    QPushButton* btnNext1;

protected:
    bool CloseQuery() override;

private:
    QWidget* BuildFieldsPage();
    QWidget* BuildOutputPage();
    void ShowPage(int index);
    void UpdateButtons();
    // Moves the selected item of one list to the end of the other.
    void MoveItem(QListWidget* from, QListWidget* to);
    void FormatChosen(int index);

    TDataSet* set_;
    QButtonGroup* formats_;
    int exported_ = 0;
};

// The remembered encoding of text exports (cfg.ini, section export): GBK unless UTF-8 was
// chosen last.
TTextEncoding RememberedExportEncoding();
void RememberExportEncoding(TTextEncoding encoding);

// Shows the export wizard modally for the set.
void ExecuteDataExporter(QWidget* parent, TDataSet* set);
