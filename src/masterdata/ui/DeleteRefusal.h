#pragma once

#include <QString>

// What a list window shows when the database refuses to delete a row that documents use,
// followed by the database's own message.
QString DeleteRefusalText(const QString& databaseMessage);
