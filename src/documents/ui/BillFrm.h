#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

#include "shell/ui/WinFrm.h"

class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TBillGrid;
class TBillLineSet;
class TDatabase;
class TRefComboBox;
class TqzDateTimePicker;
class TqzEdit;
struct RClient;
struct RWare;

// The window states of a document editor, shown in its title.
enum TBillState {
    bsNew = 0,      // a new document never saved
    bsChanged = 1,  // a saved document with unsaved changes
    bsBrowse = 2,   // a saved, unaudited document without changes
    bsClosed = 3,   // no document
    bsAudited = 4,  // an audited document
};

// What sets the editor of one document kind apart from the others.
struct TBillKindUi {
    const char* ObjectName;  // also the help topic, without "Frm"
    QString Word;            // "入库单": the title's first part
    int PriceOptionKey;      // settings key of the kind's price option
    int GridNumber;          // grid layout key and print template group
    int CreateRight;         // "新建" and "复制"
    QString PropertiesCaption = QStringLiteral("属性");
    bool MakesTakeout = false;  // shows "生成出库"
};

// Steps through a result list of documents (a document finder); false when it cannot step
// from the document shown, and the editor steps by Id instead.
class TBillStepper {
public:
    virtual ~TBillStepper() = default;
    virtual bool StepPrior(int& id) = 0;
    virtual bool StepNext(int& id) = 0;
};

// The stepper of a document finder that has StepPrior and StepNext.
template <class Finder>
class TFinderStepper : public TBillStepper {
public:
    explicit TFinderStepper(Finder* finder) : finder_(finder) {}
    bool StepPrior(int& id) override { return finder_->StepPrior(id); }
    bool StepNext(int& id) override { return finder_->StepNext(id); }

private:
    Finder* finder_;
};

// The shared frame of the four document editors: the tool bar, a header group the kind
// fills, the line grid with its buttons, the footer, the five states, the line rules and
// every command. The kind's editor supplies its header controls and how its record is read,
// shown and stored (TBillFrmOf does the record part for each document class).
class TBillFrm : public TWinFrm {
    Q_OBJECT
public:
    // The price options of a kind's lines.
    enum TPriceOption {
        poManual = 0,
        poOutPrice = 1,    // the ware's stock-out reference price
        poStockPrice = 2,  // the stock unit price in the document's warehouse
        poInPrice = 3,     // the ware's stock-in reference price
        poByAmount = 4,    // the user types amounts; price = amount / quantity
    };

    ~TBillFrm() override;

    int State() const { return state_; }
    void SetState(int state);
    static QString StateName(int state);
    const TBillKindUi& KindUi() const { return kind_; }

    // Loads the document of the Id and shows it (state 2 or 4); when there is none says so
    // with the Id and leaves the window as it was.
    bool LoadDocument(qint64 id);
    // An empty window: no document, state 3.
    void ClearDocument();
    // Appends a line of the ware (the line picker's callback): its price and amount follow
    // the line rules and the quantity cell gets the focus. False for an audited document or
    // an empty window.
    virtual bool AddWareLine(const RWare& ware);

    // The commands. Each checks its state first; a refused right abandons it with EAbort.
    void NewClick();
    void CopyClick();
    // True when the document was saved.
    bool SaveClick();
    void CancelClick();
    // True when the document was deleted.
    bool DeleteClick();
    void AuditClick();
    void PrintClick();
    void FindClick();
    void PriorClick();
    void NextClick();
    void AddLineClick();
    void DeleteLineClick();
    void PropertiesClick();
    virtual void MakeTakeoutClick() {}

    // The line rules for the current line of the line set (run when a line is posted):
    // rounding by the number formats, the price default of the price option, the amount.
    virtual void ApplyLineRules();
    int PriceOption() const { return priceOption_; }
    // The price option read at creation; changing it sets the grid's read-only columns again.
    void SetPriceOption(int option);
    // The background of the header's boxes and the grid: the window colour while the
    // document can be changed, cream (#FFFBF0) for an audited document or an empty window.
    QColor ControlColor() const;

    // A finder that steps through its result list for "上一单" and "下一单" (not owned).
    void SetStepper(TBillStepper* stepper) { stepper_ = stepper; }
    // Places the window 20 pixels right of and 50 below the owner's top-left corner, where it
    // shows instead of at the mouse.
    void PlaceBelow(const QWidget* owner, QPoint offset = QPoint(20, 50));

    TBillLineSet* LineSet() const { return lines_; }

    // The window the keys go back to when this one closes (the stock-in a stock-out was made
    // from), instead of the main window.
    void SetReturnTo(QWidget* window) { returnTo_ = window; }
    void done(int result) override;

    QToolButton* btnHelp1;
    QToolButton* btnSetup1;
    QToolButton* btnDelete1;
    QToolButton* btnCopy1;
    QToolButton* btnNew1;
    QToolButton* btnCancel1;
    QToolButton* btnSave1;
    QToolButton* btnAudit1;
    QToolButton* btnPrint1;
    QToolButton* btnFind1;
    QToolButton* btnPrior1;
    QToolButton* btnNext1;
    QToolButton* btnExit1;
    QGroupBox* grpHeader1;
    QLabel* lblCode1;
    // The header boxes of every kind: 单号 and 日期 beside the code, 备注 placed by the kind.
    TqzEdit* edtUserCode1;
    TqzDateTimePicker* dtpBizDate1;
    TqzEdit* edtNote1;
    TBillGrid* grdLines1;
    QPushButton* btnAddLine1;
    QPushButton* btnDeleteLine1;
    QPushButton* btnRelated1;
    QPushButton* btnMakeTakeout1;
    QLabel* lblBillman1;
    QLabel* lblBillTime1;
    QLabel* lblCheckman1;
    QLabel* lblCheckTime1;
    QAction* actAddLine1;
    QAction* actDeleteLine1;
    QAction* actProperties1;

protected:
    // lines: the kind's line set (the window takes it).
    TBillFrm(QWidget* parent, TDatabase* database, TBillKindUi kind, TBillLineSet* lines);

    // The kind's header boxes below the first row, each with its label: three label-and-box
    // pairs to a row, the box `span` pairs wide. The label is named after its box (lblHouse1
    // for cmbHouse1) and is what the required-field check colours.
    QLabel* PlaceHeaderBox(const QString& caption, QWidget* box, int row, int column, int span = 1);
    TRefComboBox* AddHeaderCombo(const char* name, const QString& caption, int row, int column,
                                 const std::function<void(TRefComboBox*)>& fill);
    TqzEdit* AddHeaderEdit(const char* name, const QString& caption, int maxLength, int row,
                           int column, int span = 1);
    // A supplier or client box with "..." at its right for the partner picker; the button takes
    // no focus, so Enter walks on from the box.
    using TPartnerPicker = bool (*)(int initialId, const std::function<bool(const RClient&)>& pick,
                                    QWidget* owner);
    TRefComboBox* AddPartnerBox(const char* name, const char* buttonName, const QString& caption,
                                int row, int column, const std::function<void(TRefComboBox*)>& fill,
                                TPartnerPicker picker);
    // The picker of a partner box, its partner preselected; the pick is selected in the box and
    // added to it when missing. Only while the document can be changed.
    void PickPartner(TRefComboBox* box, TPartnerPicker picker);
    QLabel* HeaderLabel(const QWidget* box) const;
    // The warehouse whose stock unit price a line takes; a line needs it chosen first.
    void SetPriceHouseBox(TRefComboBox* box) { priceHouse_ = box; }
    // "\r\n您没有<warehouse>的<word>操作权限" (审核权限 when auditing) when the operator lacks
    // the warehouse right of the kind on the box's warehouse; nothing without a warehouse.
    QStringList HouseRightRefusal(const TRefComboBox* box, int rightKind, const QString& word,
                                  bool audit) const;
    // Ends the construction, the kind's constructor calls it last: Enter and Tab walk 单号,
    // 日期, the boxes in order, 备注 and then the lines, and a change in any of them turns a
    // browsed document into a changed one; the line grid's columns; the empty state.
    void FinishSetup(std::initializer_list<QWidget*> headerBoxes);

    // The current document.
    virtual bool LoadRecord(qint64 id) = 0;  // false when there is none
    virtual void ShowCurrent() = 0;          // header, code, footer and lines
    virtual void ShowBlank() = 0;            // an empty document becomes current
    virtual void MakeNew() = 0;
    virtual void MakeCopy() = 0;
    // Builds the record from the window (a new one, or the current one changed) and saves
    // it; on success it becomes the current document. False with the reason in msg, or with
    // msg empty when the stock check refused.
    virtual bool SaveRecord(bool asNew, QString& msg) = 0;
    virtual bool RemoveRecord(QString& msg) = 0;
    // False with the reason in msg, or msg empty when nothing more is known.
    virtual bool SwitchCheckRecord(QString& msg) = 0;
    virtual qint64 CurrentId() const = 0;
    virtual QString CurrentBillman() const = 0;
    virtual QString CurrentCode() const = 0;
    virtual bool CurrentAudited() const = 0;
    virtual qint64 PriorId() = 0;
    virtual qint64 NextId() = 0;
    virtual void PrintCurrent();

    // The kind.
    // The header boxes that must have an item selected, in the order their labels are
    // reported.
    virtual QList<QComboBox*> RequiredFields() const = 0;
    // The warehouse rights the operator lacks for saving or auditing, one message each.
    virtual QStringList HouseRightRefusals(bool audit) const = 0;
    // Whether the warehouses a line needs are chosen; else says which and focuses its box. By
    // default the price warehouse.
    virtual bool CheckLineHouse();
    // The warehouse whose stock unit price a line gets; 0 when none is chosen.
    int PriceHouseId() const;
    // The lines' checks before saving, one message each.
    virtual QStringList LineRefusals();
    // The kind's own read-only columns, set after the shared ones whenever the grid's
    // columns are set (at creation and on a change of the price option).
    virtual void SetKindColumns() {}
    // "查找" and the line picker of "增加明细".
    virtual void ShowFinder() = 0;
    virtual void ShowLinePicker() = 0;

    // The current line's cell of the field takes the keyboard, its editor open.
    void FocusLineCell(const QString& fieldName);
    // The ware's stock unit price in the warehouse over all dates.
    double StockPrice(int houseId, int wareId) const;
    void ShowFooter(const QString& billman, const QVariant& billTime, const QString& checkman,
                    const QVariant& checkTime);
    TDatabase& Db() const;
    TDatabase* Database() const { return database_; }  // nullptr: AppDatabase()

    bool CloseQuery() override;
    void showEvent(QShowEvent* event) override;

    // While a document is put into the window its changes are not the user's.
    int loading_ = 0;
    struct TLoading {
        explicit TLoading(TBillFrm* f) : frm(f) { ++frm->loading_; }
        ~TLoading() { --frm->loading_; }
        TBillFrm* frm;
    };

private:
    void BuildToolBar(class QVBoxLayout* column);
    void BuildLines(class QVBoxLayout* column);
    void BuildFooter(class QVBoxLayout* column);
    void BuildHeader(class QVBoxLayout* column);
    void BindCommandKeys();
    void SetGridColumns();
    // A header box whose change turns a browsed document into a changed one.
    void WatchHeader(QWidget* box);
    void Step(bool forward);
    void Changed();
    int StateOfCurrent() const;
    bool CheckRequired();

    TDatabase* database_;
    TBillKindUi kind_;
    TBillLineSet* lines_;
    QGridLayout* headerLayout_;
    QHash<const QWidget*, QLabel*> headerLabels_;
    TRefComboBox* priceHouse_ = nullptr;
    int state_ = bsClosed;
    int lineCount_ = 0;
    int priceOption_ = poManual;
    TBillStepper* stepper_ = nullptr;
    std::optional<QPoint> placeAt_;
    QPointer<QWidget> returnTo_;
};
