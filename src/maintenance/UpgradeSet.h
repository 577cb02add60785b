#pragma once

#include "data/QuerySet.h"

// The upgrade scripts, edited in memory and saved together. DeleId is the live marker: the
// row's Id when loaded, 1 for a version added in memory, 0 for one deleted in memory; the set
// shows only live rows (filter "DeleId > 0").
class TUpgradeSet : public TQuerySet {
    Q_OBJECT
public:
    explicit TUpgradeSet(TDatabase* database = nullptr, QObject* parent = nullptr);

    // Reads every version; -1 when the statement failed (shown).
    int OpenScripts();
    // A new live version with an empty script, made current.
    void AddVersion(const QString& version);
    // Renames / marks deleted the current version (in memory).
    void RenameCurrent(const QString& version);
    void DeleteCurrent() override;
    // The script of the current version (in memory).
    void SetCurrentScript(const QString& text);
    bool LocateVersion(const QString& version);

    // Writes every change: live rows with an Id are updated, live rows without one inserted
    // with the next Id (which the row then takes), deleted rows with an Id removed. The filter
    // is off while the rows are walked and on again afterwards, also after an error (which is
    // thrown on; rows written before it stay written).
    void Save();

    TField* DeleIdFld;
    TField* IdFld;
    TField* VersionFld;
    TField* SqlTextFld;
};
