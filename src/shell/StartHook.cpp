/*
 * On start, an operator with right 10000 is asked to fill in a missing company name, then the
 * daily tip may follow.
 */
#include "shell/StartHook.h"

#include "data/Company.h"
#include "data/KeyValue2.h"
#include "data/Operator.h"

void Tmall::Start() {
    if (AppOperator().HasRight(10000) && !AppCompany().HasCompanyName())
        AppCompany().EditCompany(false);
    if (ShowTips && AppKeyValue2().DailyTipPrompt())
        ShowTips();
}
