/*
 * Assembles the text of an error report. BugReportFacts collects the program's name, version and
 * build, the OS line, the company name and the error's dynamic class, message and time.
 * BugReportLines lays these out as labelled lines, followed by questions and contact prompts for
 * the user to fill in. OsDescription joins a distribution name with a kernel name and version, and
 * RunningOsDescription feeds it Qt's system information. ErrorReportQuestion wraps a message into
 * the question offered before the report.
 */
#include "support/BugReport.h"

#include <cxxabi.h>

#include <QSysInfo>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "data/Company.h"
#include "data/Database.h"
#include "data/RegionalFormats.h"
#include "shell/AppIdentity.h"

namespace {

const QString Rule = QStringLiteral("=========================================");
const QString ThinRule = QStringLiteral("-----------------------------------------");

}  // namespace

// Returns one string per line and joins nothing, so the caller picks the separator. The labels are
// padded with spaces so every value starts in one column under a fixed-pitch font. The QString()
// entries are the blank lines between blocks.
QStringList BugReportLines(const TBugReportFacts& facts) {
    return {
        QStringLiteral("运行期异常："),
        Rule,
        QStringLiteral("ProductName：      ") + facts.ProductName,
        QStringLiteral("ProductVersion：   ") + facts.ProductVersion,
        QStringLiteral("OS：               ") + facts.Os,
        QStringLiteral("CompanyName：      ") + facts.CompanyName,
        QStringLiteral("ActiveForm：       ") + facts.ActiveForm,
        QStringLiteral("ActiveControl：    ") + facts.ActiveControl,
        QStringLiteral("ExceptionClass：   ") + facts.ExceptionClass,
        QStringLiteral("ExceptionDescribe：") + facts.ExceptionDescribe,
        QStringLiteral("ExceptionTime：    ") + facts.ExceptionTime,
        Rule,
        QString(),
        QStringLiteral("请您选择描述以下问题："),
        ThinRule,
        QStringLiteral("1.出现以异常时,您曾做过哪些操作?"),
        QStringLiteral("2.您认为是什么原因导致此异常的发生?"),
        QStringLiteral("3.此异常是否经常发生,是否有规律性?"),
        QStringLiteral("4.以及其他您需要描述的问题："),
        QString(),
        QStringLiteral("请留下联系方式,以便我们能及时与您联系并请教："),
        ThinRule,
        QStringLiteral("电话："),
        QStringLiteral("电子邮件："),
        QStringLiteral("QQ："),
        QStringLiteral("MSN："),
    };
}

TBugReportFacts BugReportFacts(const std::exception& error, const QDateTime& time) {
    TBugReportFacts facts;
    facts.ProductName = AppTitle;
    facts.ProductVersion = AppEdition + QLatin1Char(' ') + AppBuild();
    facts.Os = RunningOsDescription();
    facts.CompanyName = AppCompany().CompanyName;
    facts.ExceptionClass = ErrorClassName(error);
    facts.ExceptionDescribe = ErrorMessage(error);
    facts.ExceptionTime = time.toString(RegionalFormats::LongDateFormat);
    return facts;
}

QString ErrorClassName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so std::free releases it. On failure status is
    // nonzero and the pointer is null, and the raw name from typeid is shown as it is.
    const std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && plain ? plain.get() : mangled);
}

QString ErrorMessage(const std::exception& error) {
    // A database error's own Message() wins over what(). Any other exception gives what(), read as
    // UTF-8.
    if (const auto* failed = dynamic_cast<const EDatabaseError*>(&error))
        return failed->Message();
    return QString::fromUtf8(error.what());
}

QString OsDescription(const QString& productName, const QString& kernelType,
                      const QString& kernelVersion) {
    // Examples: ("", "linux", "") gives "Linux", ("Name", "linux", "K") gives "Name, Linux K", and
    // three empty strings give "Unknown".
    QString kernel = kernelType;
    if (!kernel.isEmpty())
        kernel[0] = kernel[0].toUpper();  // uname says "linux"
    if (!kernelVersion.isEmpty())
        kernel += (kernel.isEmpty() ? QString() : QStringLiteral(" ")) + kernelVersion;
    if (productName.isEmpty() && kernel.isEmpty())
        return QStringLiteral("Unknown");
    if (kernel.isEmpty())
        return productName;
    if (productName.isEmpty())
        return kernel;
    return QStringLiteral("%1, %2").arg(productName, kernel);
}

QString RunningOsDescription() {
    // Qt reads the distribution's pretty name from os-release, the kernel from uname(2); a
    // system without os-release gets a generic name that says no more than the kernel.
    QString product = QSysInfo::prettyProductName();
    if (QSysInfo::productType() == QLatin1String("unknown"))
        product.clear();
    return OsDescription(product, QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

QString ErrorReportQuestion(const QString& message) {
    return QStringLiteral("\r\n非常抱歉,系统遇到如下异常:\r\n\r\n") + message +
           QStringLiteral(
               "\r\n\r\n请参考相关异常说明,如果有必要点击\"是\"将此问题发送到我们的网站上!");
}
