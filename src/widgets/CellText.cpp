/*
 * Turns a field value into the text of a grid cell.
 */
#include "widgets/CellText.h"

#include "data/FieldValue.h"
#include "data/NumberFormats.h"

QString CellText(const TField& field, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    // A Float field with a display format is rounded by it and printed with its decimal count;
    // every other value goes through FieldValue::Text.
    if (field.Kind() == TFieldKind::Float && !field.DisplayFormat.isEmpty()) {
        const double v = RoundWith(value.toDouble(), field.DisplayFormat);
        return QString::number(v, 'f', DecimalsOf(field.DisplayFormat));
    }
    return FieldValue::Text(value, field.Kind());
}

QString CellText(const TField& field, int viewRow) {
    return CellText(field, field.ValueAt(viewRow));
}
