#pragma once

#include <QByteArray>
#include <QString>

#include "reports/print/PrintTemplate.h"

// The stored form of a template: UTF-8 XML with the root element <LumoraReport version="1">,
// one <Page> element and one <Band> element per band holding its objects (<Text>, <Line>,
// <Rect>, <Picture>, <Barcode>). The same bytes go into report.Fr3File and into template files
// (extension TemplateFileExtension). Reading what was written gives an equal template.
namespace PrintTemplateXml {

inline const QString TemplateFileExtension = QStringLiteral("lrt");
// The file filter of the template file dialogs.
inline const QString TemplateFileFilter = QStringLiteral("报表模板文件(*.lrt);;所有文件(*)");

QByteArray Write(const TPrintTemplate& report);

// Reads a stored template. Empty bytes give an empty template (one not designed yet). Bytes
// that are not one of our templates, a newer format version or damaged XML give false and a
// message saying so in *error; *report is then left unchanged.
bool Read(const QByteArray& bytes, TPrintTemplate* report, QString* error);

// Whether the bytes start like one of our templates (for a quick check of a chosen file).
bool LooksLikeTemplate(const QByteArray& bytes);

}  // namespace PrintTemplateXml
