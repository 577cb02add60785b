// lumora-print-templates DIR: writes the default print templates and their index into DIR
// (resources/print of the source tree, which new databases are filled from).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "reports/print/DefaultTemplates.h"
#include "reports/print/PrintTemplateXml.h"

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
        return true;
    QTextStream(stderr) << "cannot write " << path << ": " << f.errorString() << "\n";
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "Usage: lumora-print-templates DIR\n";
        return 1;
    }
    const QDir dir(args[1]);
    const QList<TDefaultTemplate> templates = DefaultTemplates();
    for (const TDefaultTemplate& t : templates)
        if (!WriteFile(dir.filePath(DefaultTemplateFile(t)), PrintTemplateXml::Write(t.Report)))
            return 1;
    return WriteFile(dir.filePath(QStringLiteral("templates.txt")),
                     DefaultTemplateIndex(templates).toUtf8())
               ? 0
               : 1;
}
