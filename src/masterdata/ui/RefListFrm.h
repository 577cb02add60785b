#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "masterdata/Importers.h"
#include "shell/ui/WinFrm.h"

class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class TDbSet;
class QFormLayout;
class TDatabase;
class TqzDBGrid;
class TqzEdit;

// What sets one reference list apart from the others.
struct TRefListTraits {
    const char* ObjectName;
    QString Caption;
    QSize Size;
    int GridNumber;
    int Right;
    const char* GridName;
    // The importer behind "导入"; none for a list without one.
    std::optional<TImportKind> Import;
};

// The common frame of the reference lists (warehouses, suppliers, clients, departments,
// employees, stock-in and stock-out types): the tool bar "添加 修改 删除 导入 导出 排序 打印
// 设置 退出", one read-only grid over the list's set, and for the lists edited in place an edit
// panel brought in front of the grid while a record is added or changed. "添加", "修改" and
// "删除" head the grid's popup menu; a double-click runs "修改"; " 设置 " drops the popup down.
class TRefListFrm : public TWinFrm {
    Q_OBJECT
public:
    // The commands. Each checks the list's right first (a refusal abandons it with EAbort).
    virtual void AddClick() = 0;
    virtual void EditClick() = 0;
    // Deletes the current row after confirmation; true when it was deleted.
    virtual bool DeleteClick() = 0;
    // "导入": the list's importer; the list shows the new rows after a store.
    void ImportClick();
    // Prints the grid's set through the print templates of the grid's number.
    void PrintClick();

    bool EditorShown() const;
    int GridNumber() const { return traits_.GridNumber; }
    int Right() const { return traits_.Right; }

    QStackedWidget* pnlPages1;
    QToolButton* btnAdd1;
    QToolButton* btnEdit1;
    QToolButton* btnDelete1;
    QToolButton* btnImport1 = nullptr;
    QToolButton* btnExport1;
    QToolButton* btnSort1;
    QToolButton* btnPrint1;
    QToolButton* btnSetup1;
    QToolButton* btnExit1;

protected:
    TRefListFrm(QWidget* parent, TDatabase* database, TRefListTraits traits);

    // Builds the tool bar and the list panel with the grid over `set`; the derived constructor
    // calls it once its set is open. Returns the grid.
    TqzDBGrid* BuildList(TDbSet* set);
    // The list panel's column above the grid, for a search line.
    QVBoxLayout* ListColumn() const { return listColumn_; }
    // The edit panel of the lists edited in place: a form of labelled fields, in tab order,
    // and "确定" (runs `ok` as a command) and "取消" (shows the list again) under them. Call
    // AddEditBox / AddEditRow for the fields, then FinishEditPanel.
    TqzEdit* AddEditBox(const QString& caption, const char* objectName, int maxLength);
    void AddEditRow(const QString& caption, QWidget* field);
    void FinishEditPanel(const std::function<void()>& ok);
    QWidget* EditPanel() const { return pnlEdit1_; }

    void ShowEditor(QWidget* focus);
    void ShowList();

    TDatabase& Db() const;
    void CheckRight() const;
    // The missing-name check of the edit panels: shows "%s 必须填写." (information, or a
    // warning) and focuses the box.
    bool RequireText(TqzEdit* box, const QString& label, bool warning = false);
    // How a database refusal of a delete reaches the user.
    enum class TRefusal { IntegrityMessage, ErrorDisplay };
    // Asks the delete confirmation for `name` and runs `remove`; the current row of `set`
    // goes only after a success. A refusal (EDatabaseError) shows
    // the integrity message with the database's own text, or goes on to the command's error
    // display.
    bool RemoveCurrent(TDbSet& set, const QString& name, const std::function<bool()>& remove,
                       TRefusal refusal = TRefusal::IntegrityMessage);

    TqzDBGrid* grid_ = nullptr;
    TDbSet* listSet_ = nullptr;  // the set the list was built on ("导入" reopens it)

private:
    void UpdateCommands();

    TDatabase* database_;
    TRefListTraits traits_;
    QWidget* pnlList1_ = nullptr;
    QWidget* pnlEdit1_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QFormLayout* editForm_ = nullptr;
    QWidget* lastEditField_ = nullptr;
};
