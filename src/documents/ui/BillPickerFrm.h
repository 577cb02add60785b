#pragma once

#include <functional>

#include "masterdata/ui/WarePickerFrm.h"

class QCheckBox;
class QWidget;
class TDatabase;

// "选择" beside a document editor: the ware picker, shown without being modal and kept while
// the editor lives, from which wares go to the editor one at a time as new lines. A ware the
// editor takes hands the keyboard to the editor, for the new line's quantity; with
// "自动隐藏" ticked the picker hides as well, without it it stays in view for the next ware. The
// search field, "高级搜索" and "自动隐藏" (settings keys 5, 36 and 35, shared by the four kinds)
// are stored when the picker goes.
class TBillPickerFrm : public TWarePickerFrm {
    Q_OBJECT
public:
    static constexpr int AutoHideKey = 35;
    static constexpr int DesignHeight = 469;
    static constexpr int ShownHeight = 500;

    ~TBillPickerFrm() override;

    // Shows the picker (not modal) in front of its editor and of other windows, and
    // activates it.
    void ShowBeside();
    void setVisible(bool visible) override;

    // Where the picker goes each time it is shown, from its size at that moment: the left
    // edge 150 pixels right of the editor's, the top edge the screen height minus the
    // current height minus 60, then 500 high (so the first showing, from the design height,
    // ends 29 pixels above the screen bottom and later ones 60). Neither its top edge nor its
    // left or right part leaves the screen.
    static QRect Placement(const QRect& screen, int editorLeft, const QSize& current);

    // The four kinds share one help page, "BillPicker".
    void ShowHelp(const QString& topic = QString()) override;
    static const QString HelpPage;

    QCheckBox* chkAutoHide1;

protected:
    // objectName: the window's name (its help topic); onWare: the editor's AddWareLine.
    TBillPickerFrm(const QString& objectName, QWidget* editor, TPick onWare, TDatabase* database);
    void Taken() override;
    void StoreSearchSettings() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* editor_;
};

class TPutinPickerFrm : public TBillPickerFrm {
    Q_OBJECT
public:
    TPutinPickerFrm(QWidget* editor, TPick onWare, TDatabase* database = nullptr);
};

class TTakeoutPickerFrm : public TBillPickerFrm {
    Q_OBJECT
public:
    TTakeoutPickerFrm(QWidget* editor, TPick onWare, TDatabase* database = nullptr);
};

class TMovePickerFrm : public TBillPickerFrm {
    Q_OBJECT
public:
    TMovePickerFrm(QWidget* editor, TPick onWare, TDatabase* database = nullptr);
};

class TRegulatePickerFrm : public TBillPickerFrm {
    Q_OBJECT
public:
    TRegulatePickerFrm(QWidget* editor, TPick onWare, TDatabase* database = nullptr);
};
