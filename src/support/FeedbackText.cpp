/*
 * Turns the feedback form's fields into the single text block posted as the form field "Data".
 */
#include "support/FeedbackText.h"

QString FeedbackText(const TFeedbackFields& fields) {
    const QString end = QStringLiteral("\r\n");
    const QString rule = QStringLiteral("---------------------------------------------");
    // The labels are right-aligned so the colons line up, and every line ends in CRLF. An empty
    // note still leaves the two rules, with an empty line between them.
    return QStringLiteral("      Company: ") + fields.Company + end +
           QStringLiteral("      Address: ") + fields.Address + end +
           QStringLiteral("          Zip: ") + fields.Zip + end +
           QStringLiteral("      Linkman: ") + fields.Linkman + end +
           QStringLiteral("      LinkTel: ") + fields.LinkTel + end +
           QStringLiteral("        Email: ") + fields.Email + end +
           QStringLiteral("         Note: ") + end + rule + end + fields.Note + end + rule + end;
}
