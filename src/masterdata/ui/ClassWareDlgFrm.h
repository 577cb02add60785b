#pragma once

#include <functional>

#include "masterdata/MasterRecords.h"
#include "shell/ui/ADlgFrm.h"

class QPushButton;
class QTreeWidgetItem;
class TDatabase;
class TWareClassTree;

// "分类": picks a node of the class tree (the fixed nodes included). OK hands the selected
// node's class to the choose callback and closes only when it accepts; without a selected
// node OK does nothing. A double click on a node without children is OK. "设置" opens the
// class editor and reloads the tree when it was closed with OK.
class TClassWareDlgFrm : public TADlgFrm {
    Q_OBJECT
public:
    using TChoose = std::function<bool(const RWareCata& chosen)>;

    TClassWareDlgFrm(const QString& initialCode, TChoose choose, QWidget* parent = nullptr,
                     TDatabase* database = nullptr);

    // The class editor "设置" opens (true when it closed with OK; the class tree editor unless
    // replaced); the button is hidden without one.
    void SetClassEditor(std::function<bool()> editor);
    void SetupClick();

    TWareClassTree* tvClass1;
    QPushButton* btnSetup1;

protected:
    bool CloseQuery() override;

private:
    void NodeDoubleClicked(QTreeWidgetItem* node);

    TChoose choose_;
    std::function<bool()> editor_;
};

// Shows the class chooser modally with the node of the Code selected; true when a class was
// chosen and accepted by the callback.
bool ChooseClass(const QString& initialCode, const TClassWareDlgFrm::TChoose& choose,
                 QWidget* owner = nullptr);
