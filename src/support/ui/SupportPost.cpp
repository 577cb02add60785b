/*
 * Posts text to the support endpoint and then tells the user how it went.
 */
#include "support/ui/SupportPost.h"

#include "data/Prompt.h"
#include "shell/ui/WaitCursor.h"
#include "support/Httper.h"
#include "support/SupportMessages.h"

bool PostToSupport(const QString& data, const QString& sentText) {
    THttper httper;
    httper.AddField(QStringLiteral("Data"), data);
    THttpResult result;
    {
        TWaitCursor hourglass;
        result = httper.Post(SupportUrl());
    }
    ShowInfo(result.Success ? sentText : PostFailureText(result));
    return result.Success;
}
