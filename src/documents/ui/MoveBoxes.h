#pragma once

#include <QObject>

class TConditionBoxes;
class TRefComboBox;
class TqzDateTimePicker;
class TqzEdit;
struct RMoveWhere;

// The search conditions of transfer lists: period, issuing and receiving warehouse, code,
// handler and ware. Its "单号" box searches the system code, which is what the transfer
// lists match.
class TMoveBoxes : public QObject {
    Q_OBJECT
public:
    // Adds the controls to boxes and fills the lists; the finder captions the period
    // "时间段" … "至", the report "日期(始)" … "日期(止)".
    enum class TForm { Finder, Report };
    TMoveBoxes(TConditionBoxes* boxes, TForm form);

    // The search record of the controls (TopRecord 0).
    RMoveWhere Conditions() const;

    TqzDateTimePicker* dtpBegin1;
    TqzDateTimePicker* dtpEnd1;
    TRefComboBox* cbOutHouse1;
    TRefComboBox* cbInHouse1;
    TqzEdit* edtCode1;
    TRefComboBox* cbHandman1;
    TqzEdit* edtWareCode1;
    TqzEdit* edtLookId1;
    TqzEdit* edtWareName1;
};
