#pragma once

#include <QString>

#include "support/Httper.h"

// The messages of the support windows after a post.
inline const QString ReportSentText = QStringLiteral("报告成功！我们会尽快处理并与您联系，谢谢！");
inline const QString FeedbackSentText = QStringLiteral(":) 反馈成功！谢谢您的支持！");
inline const QString PostFailedText =
    QStringLiteral("对不起,发送失败,请检查网络后重试,或将内容复制后以电子邮件发给您的软件供应商.");

// What a failed post tells the user: the server's own answer, or the fixed failure text when
// the post did not get through.
inline QString PostFailureText(const THttpResult& result) {
    return result.Reply.isEmpty() ? PostFailedText : result.Reply;
}
