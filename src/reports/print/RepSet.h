#pragma once

#include "data/QuerySet.h"

// The templates of one report group by title.
class TRepSet : public TRecordSet {
    Q_OBJECT
public:
    explicit TRepSet(TDatabase* database = nullptr, QObject* parent = nullptr);
    // "select Id,Title from report where GrpId=:GroupId order by Title"; the row count, -1
    // when the statement failed.
    int Open(int groupId);
    TField* IdField;
    TField* TitleField;
};
