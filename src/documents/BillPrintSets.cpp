/*
 * Opens the head and line data sets for printing a document of one of four print groups.
 * OpenBillPrintSets maps the group number to a head set, a bill class and a line set class, and
 * passes them to one template. The template opens the head by id, loads the record with its lines,
 * and copies those lines into a new line set. On success the caller's TBillPrintSets owns both
 * sets; on failure error holds a message.
 */
#include "documents/BillPrintSets.h"

#include "documents/BillLineSet.h"
#include "documents/MoveSet.h"
#include "documents/PutinSet.h"
#include "documents/RegulateSet.h"
#include "documents/TakeoutSet.h"

namespace {

template <class HeadSet, class Bill, class LineSet>
bool Open(TDatabase& db, qint64 id, const QString& what, TBillPrintSets* sets, QString* error) {
    auto head = std::make_unique<HeadSet>(&db);
    typename Bill::Record record;
    record.Id = id;
    // The head row and the loaded record must both be found; if either is missing, the same "no
    // document with this id" message is given.
    if (head->OpenById(id) != 1 || !Bill::Load(record, db)) {
        *error = QStringLiteral("没有编号为%1的%2.").arg(id).arg(what);
        return false;
    }
    auto lines = std::make_unique<LineSet>();
    lines->SetAsDatas(record.Lines);
    // The sets are moved in only after both steps succeed, so a failed open never replaces sets
    // the caller already holds.
    sets->Head = std::move(head);
    sets->Lines = std::move(lines);
    return true;
}

}  // namespace

bool IsBillPrintGroup(int group) {
    // Must list the same groups as the switch in OpenBillPrintSets, or a group would pass here and
    // then be refused there.
    return group == 4 || group == 5 || group == 13 || group == 15;
}

bool OpenBillPrintSets(TDatabase& db, int group, qint64 id, TBillPrintSets* sets, QString* error) {
    switch (group) {
        case 4:
            return Open<TPutinSet, TPutinBill2, TPutindlSet>(db, id, QStringLiteral("入库单"), sets,
                                                             error);
        case 5:
            return Open<TTakeoutSet, TTakeoutBill2, TTakeoutdlSet>(db, id, QStringLiteral("出库单"),
                                                                   sets, error);
        case 13:
            return Open<TMoveSet, TMoveBill2, TMovedlSet>(db, id, QStringLiteral("调拨单"), sets,
                                                          error);
        case 15:
            return Open<TRegulateSet, TRegulateBill2, TRegulatedlSet>(
                db, id, QStringLiteral("盘点单"), sets, error);
        default:
            *error = QStringLiteral("报表组%1不是单据的打印样式.").arg(group);
            return false;
    }
}
