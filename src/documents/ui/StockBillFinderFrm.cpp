/*
 * Builds the stock finder by adding the shared stock-in and stock-out condition boxes, in finder
 * order, to the inherited condition area.
 */
#include "documents/ui/StockBillFinderFrm.h"

#include "documents/ui/StockBillBoxes.h"

TStockBillFinderFrm::TStockBillFinderFrm(const QString& objectName, int gridNumber, bool forClients,
                                         QWidget* editor, TDatabase* database)
    : TBillFinderFrm(objectName, gridNumber, editor, database),
      StockBoxes(new TStockBillBoxes(Boxes(), forClients, TStockBillBoxes::TForm::Finder)) {}
