#pragma once

#include <QString>

#include "reports/print/PrintLayout.h"

// The files a laid-out print job goes to, every one drawn by TPageRenderer (the .xlsx holds the
// printed rows as cells). Each returns false with the reason in *error.
namespace PrintExports {

// A PDF with selectable text and the fonts embedded, the paper size of the template.
bool Pdf(const TPrintLayout& layout, const QString& path, QString* error);
// One image per page: path "list.png" gives list.png for one page, list-1.png, list-2.png ...
// for more; the format follows the suffix (png, jpg).
bool Images(const TPrintLayout& layout, const QString& path, double dpi, QString* error);
// The printed rows: the column header's texts, then one row per printed data band, the texts
// of its objects left to right (numbers stay numbers), then the summary.
bool Xlsx(const TPrintLayout& layout, const QString& path, QString* error);
// The path of page `page` (0-based) of `count` for Images.
QString ImagePath(const QString& path, int page, int count);

}  // namespace PrintExports
