#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "reports/print/PrintLayout.h"
#include "reports/print/PrintTemplate.h"

class TDatabase;
class TDataSet;
class TRep;

// The windows of printing, installed by the program (the core has none): the preview of a
// loaded template, its designer and the print dialog of a group.
class TPrintWindows {
public:
    virtual ~TPrintWindows() = default;
    virtual void Preview(TRep& rep) = 0;
    virtual void Design(TRep& rep) = 0;
    virtual void ShowPrintDialog(TRep& rep, int groupId, bool canDesign) = 0;
};
// Installs the windows (not owned); nullptr removes them (printing then does nothing).
void SetPrintWindows(TPrintWindows* windows);
TPrintWindows* CurrentPrintWindows();

// A print job: the data sets and variables handed to the templates, the template loaded from
// the report table, and the operations on the templates of that table.
class TRep {
public:
    explicit TRep(TDatabase* database = nullptr);  // nullptr: AppDatabase()
    virtual ~TRep();

    void AddVariable(const QString& name, const QString& value);
    // A data set offered to the templates under `name` ("d0"); not owned.
    void AddDataSet(const QString& name, TDataSet* dataSet);
    const TPrintData& Data() const { return data_; }
    TDatabase& Database() const { return *db_; }

    // Reads template `id` ("select * from report where Id=:Id") into Report() and remembers
    // its id, group and title for saving. An empty Fr3File gives an empty template. False
    // with the reason in LastError() when the row is missing or its template is damaged.
    bool Load(qint64 id);
    qint64 Id() const { return id_; }
    int GroupId() const { return groupId_; }
    QString Title() const { return title_; }
    TPrintTemplate& Report() { return report_; }
    const TPrintTemplate& Report() const { return report_; }
    QString LastError() const { return error_; }

    // Writes Report() into the row of Id() (designer "保存"); when another workstation deleted
    // the row meanwhile, it is inserted again with its group and title.
    void Save();
    // Reads a template file into Report(), keeping the id (designer "打开"). A file that is
    // not one of our templates, or damaged, is refused: false, the reason in LastError(), and
    // Report() stays as it was.
    bool LoadFromFile(const QString& path);
    // Writes Report() to a file (designer "另存为"); false with the reason in LastError().
    bool SaveToFile(const QString& path);

    // Pages of Report() over the handed data.
    TPrintLayout Layout() const { return TPrintLayout(report_, data_); }

    // Loads the template and shows the preview / the designer (through the installed windows).
    virtual bool Preview(qint64 id);
    virtual bool Design(qint64 id);

    // A new template row (no layout yet) with the table's next id, taken inside the writing
    // transaction; returns the id.
    qint64 NewTemplate(const QString& title, int groupId);
    void RenameTemplate(qint64 id, const QString& title);
    void DeleteTemplate(qint64 id);

private:
    TDatabase* db_;
    TPrintData data_;
    TPrintTemplate report_;
    qint64 id_ = 0;
    int groupId_ = 0;
    QString title_;
    QString error_;
};
