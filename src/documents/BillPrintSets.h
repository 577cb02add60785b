#pragma once

#include <QString>
#include <memory>

class TDatabase;
class TDataSet;

// The two data sets a document prints with (print template groups 4 stock-in, 5 stock-out,
// 13 transfer, 15 stock count): its head, the document list set opened for its id, and its
// lines as the editor holds them.
struct TBillPrintSets {
    std::unique_ptr<TDataSet> Head;
    std::unique_ptr<TDataSet> Lines;
};

// Whether the group prints a document.
bool IsBillPrintGroup(int group);
// Opens the sets of document `id` of the group's kind; false with the reason in *error when
// there is no such document.
bool OpenBillPrintSets(TDatabase& db, int group, qint64 id, TBillPrintSets* sets, QString* error);
