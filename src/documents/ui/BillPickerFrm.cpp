#include "documents/ui/BillPickerFrm.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <exception>

#include "data/KeyValue2.h"
#include "data/Prompt.h"
#include "masterdata/ui/WareGrid.h"

TBillPickerFrm::TBillPickerFrm(const QString& objectName, QWidget* editor, TPick onWare,
                               TDatabase* database)
    : TWarePickerFrm(std::move(onWare), editor, database), editor_(editor) {
    setObjectName(objectName);
    setModal(false);
    resize(width(), DesignHeight);
    chkAutoHide1 = new QCheckBox(QStringLiteral("自动隐藏"), this);
    chkAutoHide1->setObjectName(QStringLiteral("chkAutoHide1"));
    BottomRow()->addWidget(chkAutoHide1);
    setTabOrder(grdWare1, chkAutoHide1);
    TKeyValue2 settings(Database());
    chkAutoHide1->setChecked(settings.ReadBool(AutoHideKey));
}

TBillPickerFrm::~TBillPickerFrm() {
    StoreSearchSettings();
}

const QString TBillPickerFrm::HelpPage = QStringLiteral("BillPicker");

void TBillPickerFrm::ShowHelp(const QString& topic) {
    TWarePickerFrm::ShowHelp(topic.isEmpty() ? HelpPage : topic);
}

QRect TBillPickerFrm::Placement(const QRect& screen, int editorLeft, const QSize& current) {
    // Kept on the screen: a short screen or an editor far to the right would otherwise put the
    // title bar above the screen or the right part beyond it.
    const int top = std::max(screen.top(), screen.top() + screen.height() - current.height() - 60);
    const int left =
        std::max(screen.left(),
                 std::min(editorLeft + 150, screen.left() + screen.width() - current.width()));
    return QRect(left, top, current.width(), ShownHeight);
}

void TBillPickerFrm::ShowBeside() {
    show();
    raise();
    activateWindow();
}

void TBillPickerFrm::showEvent(QShowEvent* event) {
    TWarePickerFrm::showEvent(event);
    if (event->spontaneous())
        return;
    QScreen* screen = editor_ ? editor_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int editorLeft =
        editor_ ? editor_->window()->frameGeometry().left() : screen->geometry().left();
    const QRect place = Placement(screen->geometry(), editorLeft, size());
    move(place.topLeft());
    resize(place.size());
}

void TBillPickerFrm::Taken() {
    if (chkAutoHide1->isChecked())
        hide();
    // The new line waits for its quantity, whose cell the editor has focused: the keyboard goes
    // there, the picker staying in view without auto-hide. The add-line key or a click brings
    // the keyboard back to the picker.
    if (editor_)
        editor_->window()->activateWindow();
}

void TBillPickerFrm::setVisible(bool visible) {
    const bool handBack = !visible && isVisible() && isActiveWindow();
    TWarePickerFrm::setVisible(visible);
    // Hidden after a pick or by Esc, the picker hands the keys to its editor, where the new
    // line waits for its quantity, whatever window the desktop would activate.
    if (!handBack || !editor_ || !editor_->isVisible())
        return;
    editor_->window()->raise();
    editor_->window()->activateWindow();
}

void TBillPickerFrm::StoreSearchSettings() {
    TWarePickerFrm::StoreSearchSettings();
    TQuietPrompts quiet;
    try {
        TKeyValue2 settings(Database());
        settings.WriteBool(AutoHideKey, chkAutoHide1->isChecked());
    } catch (const std::exception&) {
    }
}

TPutinPickerFrm::TPutinPickerFrm(QWidget* editor, TPick onWare, TDatabase* database)
    : TBillPickerFrm(QStringLiteral("PutinPickerFrm"), editor, std::move(onWare), database) {}

TTakeoutPickerFrm::TTakeoutPickerFrm(QWidget* editor, TPick onWare, TDatabase* database)
    : TBillPickerFrm(QStringLiteral("TakeoutPickerFrm"), editor, std::move(onWare), database) {}

TMovePickerFrm::TMovePickerFrm(QWidget* editor, TPick onWare, TDatabase* database)
    : TBillPickerFrm(QStringLiteral("MovePickerFrm"), editor, std::move(onWare), database) {}

TRegulatePickerFrm::TRegulatePickerFrm(QWidget* editor, TPick onWare, TDatabase* database)
    : TBillPickerFrm(QStringLiteral("RegulatePickerFrm"), editor, std::move(onWare), database) {}
