#pragma once

#include <QList>
#include <QString>

#include "reports/print/PrintTemplate.h"

// The templates every new database starts with: the four documents (groups 4, 5, 13, 15),
// the stock-shortage list (108), and one plain table for each report group and list grid.
// The shipped template files (resources/print) are written from these; a new database reads
// those files.
struct TDefaultTemplate {
    int Id;
    int GroupId;
    QString Title;
    TPrintTemplate Report;
};
QList<TDefaultTemplate> DefaultTemplates();

// The file name of a default template in resources/print ("t4-1.lrt": group 4, id 1) and the
// index file there: one line "Id<TAB>GroupId<TAB>Title<TAB>file" per template.
QString DefaultTemplateFile(const TDefaultTemplate& t);
QString DefaultTemplateIndex(const QList<TDefaultTemplate>& templates);
