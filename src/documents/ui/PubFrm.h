#pragma once

#include <QtGlobal>

class QWidget;
class TBillFrm;
class TDatabase;
class TTakeoutBillFrm;
struct RTakeout;

// The shared entry of the document editors: opening an editor by kind, and the editor a
// stock-in turns into a stock-out.
class TPubFrm {
public:
    // Document kinds.
    enum TKind { Putin = 0, Takeout = 1, Move = 2, Regulate = 3 };

    // Opens a new editor of the kind on the document of the Id, the newest one for an Id of 0
    // or below, or empty when there is none (saying so with the Id); the hourglass shows
    // meanwhile. A missing right to open it abandons the command with EAbort. Several editors
    // may be open at once; each shows 20 pixels right of and 50 below the owner's corner.
    // Null for a kind whose editor is not available.
    static TBillFrm* OpenBillEditor(int kind, QWidget* owner, qint64 id,
                                    TDatabase* database = nullptr);

    // "生成出库": shows the unsaved stock-out as a new document (state 0) in a new stock-out
    // editor 30 pixels right of and below `from`. The editor belongs to `from`'s owner, so it
    // stays open when `from` closes.
    static TTakeoutBillFrm* OpenTakeoutFrom(const RTakeout& takeout, QWidget* from,
                                            TDatabase* database = nullptr);
};
