#pragma once

#include <QString>

// What the feedback form sends: the contact fields and the user's answer.
struct TFeedbackFields {
    QString Company;
    QString Address;
    QString Zip;
    QString Linkman;
    QString LinkTel;
    QString Email;
    QString Note;
};

// The text posted as the form field "Data": one labelled line per contact field, then the
// answer between two rules.
QString FeedbackText(const TFeedbackFields& fields);
