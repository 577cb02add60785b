#pragma once

#include <functional>

#include "shell/ui/ADlgFrm.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDatabase;

// The backup settings: the schedule of the backup at exit, the backup folder, and "备份" and
// "恢复" on demand. OK stores the schedule and the folder in [backup].
class TFrmBackup : public TADlgFrm {
    Q_OBJECT
public:
    explicit TFrmBackup(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // The menu command: reads the settings, shows the dialog, stores them on OK.
    static void ShowBackupSettings(QWidget* parent = nullptr);

    // Fills the schedule and the folder from [backup].
    void LoadSettings();
    // What OK stores; on failure the error is shown and the dialog stays open.
    bool SaveSettings();
    int Schedule() const;

    // The window's help page is "Backup".
    void ShowHelp(const QString& topic = QString()) override;

    // "备份": a file chosen in the folder of the edit box, backed up to; the outcome shown.
    // True when a backup was made.
    bool BackupNow();
    // "恢复": a backup chosen, the question asked, the restore run; the outcome shown.
    bool RestoreNow();

    // The file dialogs; tests replace them. Each gets the starting folder and returns the
    // chosen file, empty for Cancel.
    std::function<QString(const QString& dir)> ChooseBackupFile;
    std::function<QString(const QString& dir)> ChooseRestoreFile;
    // The folder picker; tests replace it.
    std::function<QString(const QString& current)> ChooseDirectory;

    QButtonGroup* rgType1;
    QLineEdit* edtBackDir1;
    QPushButton* btnPickDir1;
    QPushButton* btnRestore1;
    QPushButton* btnBackup1;
    QLabel* lblNote1;

protected:
    bool CloseQuery() override;

private:
    TDatabase& Db() const;
    QString StartFolder() const;
    TDatabase* database_;
};
