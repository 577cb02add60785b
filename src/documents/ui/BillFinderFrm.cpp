#include "documents/ui/BillFinderFrm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/QuerySet.h"
#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"
#include "shell/ui/Application.h"
#include "shell/ui/WaitCursor.h"
#include "shell/ui/main1Frm.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

constexpr int ConditionsPerRow = 3;

QPushButton* NewButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(true);  // Enter presses the button that has the focus
    return button;
}

// The main window the finder centres on; the editor's own window when there is none.
QWidget* CentreOf(QWidget* owner) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Tmain1Frm*>(w) && w->isVisible())
            return w;
    return owner ? owner->window() : nullptr;
}

}  // namespace

TBillFinderFrm::TBillFinderFrm(const QString& objectName, int gridNumber, QWidget* editor,
                               TDatabase* database)
    : TaFrm(editor), gridNumber_(gridNumber), database_(database) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("打开"));
    resize(1080, 580);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    conditions_ = new QGridLayout;
    conditions_->setHorizontalSpacing(6);
    conditions_->setVerticalSpacing(4);
    for (int c = 0; c < ConditionsPerRow; ++c)
        conditions_->setColumnStretch(c * 2 + 1, 1);
    top->addLayout(conditions_, 1);
    auto* buttons = new QVBoxLayout;
    btnSearch1 = NewButton(QStringLiteral("查询"), QStringLiteral("btnSearch1"), this);
    btnReset1 = NewButton(QStringLiteral("重置"), QStringLiteral("btnReset1"), this);
    btnOpen1 = NewButton(QStringLiteral("打开"), QStringLiteral("btnOpen1"), this);
    btnCancel1 = NewButton(QStringLiteral("取消"), QStringLiteral("btnCancel1"), this);
    for (QPushButton* b : {btnSearch1, btnReset1, btnOpen1, btnCancel1})
        buttons->addWidget(b);
    buttons->addStretch(1);
    top->addSpacing(12);
    top->addLayout(buttons);
    column->addLayout(top);

    grdBill1 = new TqzDBGrid(this, database);
    grdBill1->setObjectName(QStringLiteral("grdBill1"));
    grdBill1->Tag = gridNumber;
    column->addWidget(grdBill1, 1);

    connect(btnSearch1, &QPushButton::clicked, this, [this] {
        RunCommand([this] {
            if (SearchClick() > 0)
                grdBill1->setFocus();
        });
    });
    connect(btnReset1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { ResetClick(); }); });
    connect(btnOpen1, &QPushButton::clicked, this, [this] { RunCommand([this] { OpenClick(); }); });
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdBill1, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand([this] { OpenClick(); }); });
    connect(grdBill1, &TqzDBGrid::KeyDown, this, [this](QKeyEvent* event) {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            event->accept();  // the window must not see it
            RunCommand([this] { OpenClick(); });
        }
    });
}

const QString TBillFinderFrm::HelpPage = QStringLiteral("BillFinder");

void TBillFinderFrm::ShowHelp(const QString& topic) {
    TaFrm::ShowHelp(topic.isEmpty() ? HelpPage : topic);
}

void TBillFinderFrm::AddCondition(const QString& label, QWidget* control) {
    const int at = controls_.size();
    auto* caption = new QLabel(label, this);
    caption->setBuddy(control);
    conditions_->addWidget(caption, at / ConditionsPerRow, (at % ConditionsPerRow) * 2,
                           Qt::AlignRight | Qt::AlignVCenter);
    conditions_->addWidget(control, at / ConditionsPerRow, (at % ConditionsPerRow) * 2 + 1);
    controls_ << control;
}

TRefComboBox* TBillFinderFrm::AddCombo(const QString& label, const QString& name) {
    auto* combo = new TRefComboBox(this, database_);
    combo->setObjectName(name);
    AddCondition(label, combo);
    return combo;
}

TqzEdit* TBillFinderFrm::AddText(const QString& label, const QString& name, int maxLength) {
    auto* edit = new TqzEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    AddCondition(label, edit);
    return edit;
}

TqzDateTimePicker* TBillFinderFrm::AddDate(const QString& label, const QString& name) {
    auto* date = new TqzDateTimePicker(this);
    date->setObjectName(name);
    date->SetShowCheckBox(true);
    AddCondition(label, date);
    return date;
}

TPickEdit* TBillFinderFrm::AddPartner(const QString& label, const QString& name,
                                      const QString& buttonName, QPushButton*& button) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* edit = new TPickEdit(box);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    row->addWidget(edit, 1);
    button = new QPushButton(QStringLiteral("..."), box);
    button->setObjectName(buttonName);
    button->setAutoDefault(true);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    row->addWidget(button);
    AddCondition(label, box);
    controls_.last() = edit;  // what "重置" clears
    pickButtons_.insert(edit, button);
    return edit;
}

void TBillFinderFrm::Start(TQuerySet* set) {
    set_ = set;
    grdBill1->SetDataSet(set);
    grdBill1->SetLayoutId(gridNumber_);
    grdBill1->SetReadOnly(true);
    grdBill1->SetRowSelect(true);
    grdBill1->SetMultiSelect(false);

    // Tab and Enter walk the conditions in their order, then the buttons, then the list.
    QWidget* prior = nullptr;
    auto chain = [&](QWidget* w) {
        if (prior)
            setTabOrder(prior, w);
        prior = w;
    };
    for (QWidget* control : controls_) {
        chain(control);
        if (QPushButton* pick = pickButtons_.value(control))
            chain(pick);
    }
    for (QWidget* w : {static_cast<QWidget*>(btnSearch1), static_cast<QWidget*>(btnReset1),
                       static_cast<QWidget*>(grdBill1), static_cast<QWidget*>(btnOpen1),
                       static_cast<QWidget*>(btnCancel1)})
        chain(w);

    ResetClick();
    Search(InitialCount);
}

void TBillFinderFrm::ResetClick() {
    for (QWidget* control : controls_) {
        if (auto* date = qobject_cast<TqzDateTimePicker*>(control))
            date->SetAsDate(QVariant());
        else if (auto* partner = qobject_cast<TPickEdit*>(control))
            partner->Clear();
        else if (auto* edit = qobject_cast<TqzEdit*>(control))
            edit->clear();
        else if (auto* combo = qobject_cast<TRefComboBox*>(control))
            combo->setCurrentIndex(-1);
    }
}

int TBillFinderFrm::SearchClick() {
    TWaitCursor wait;  // every document of a kind may be many
    return Search(0);
}

bool TBillFinderFrm::OpenClick() {
    if (!set_ || !set_->Active() || set_->IsEmpty() || !onPick_)
        return false;
    if (!onPick_(int(set_->FieldByName(QStringLiteral("Id"))->AsInteger())))
        return false;
    done(QDialog::Accepted);
    return true;
}

bool TBillFinderFrm::StepPrior(int& id) {
    return Step(-1, id);
}

bool TBillFinderFrm::StepNext(int& id) {
    return Step(1, id);
}

bool TBillFinderFrm::Step(int direction, int& id) {
    if (!set_ || !set_->Active() || set_->IsEmpty())
        return false;
    if (direction < 0)
        set_->Prior();
    else
        set_->Next();
    id = int(set_->FieldByName(QStringLiteral("Id"))->AsInteger());
    return true;
}

void TBillFinderFrm::showEvent(QShowEvent* event) {
    TaFrm::showEvent(event);
    if (event->spontaneous())
        return;
    // Like the program's dialogs it opens on its first control.
    if (!controls_.isEmpty())
        controls_.first()->setFocus();
    if (QWidget* centre = CentreOf(parentWidget())) {
        QRect frame = frameGeometry();
        frame.moveCenter(centre->frameGeometry().center());
        move(frame.topLeft());
    }
}
