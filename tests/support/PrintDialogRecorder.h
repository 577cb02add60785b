#pragma once

#include <QList>

#include "reports/print/Rep.h"

// Stands in for the print windows and keeps what the print dialog was asked to show: the
// template group and the data handed to the templates. Installs itself while it lives.
struct PrintDialogRecorder : TPrintWindows {
    PrintDialogRecorder() { SetPrintWindows(this); }
    ~PrintDialogRecorder() override { SetPrintWindows(nullptr); }
    QList<int> Groups;
    QList<TPrintData> Data;
    void Preview(TRep&) override {}
    void Design(TRep&) override {}
    void ShowPrintDialog(TRep& rep, int groupId, bool) override {
        Groups << groupId;
        Data << rep.Data();
    }
};
