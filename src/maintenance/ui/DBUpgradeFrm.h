#pragma once

#include <functional>

#include "shell/ui/aFrm.h"

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class TDatabase;
class TUpgradeSet;

// The database upgrade: one form with two pages shown one at a time. "升级" picks the
// version the data comes from and runs its script; "编写", the hidden editor, writes, tests
// and saves the scripts (kept in memory until "确定").
class TDBUpgradeFrm : public TaFrm {
    Q_OBJECT
public:
    enum TPage { UpgradePage, EditPage };
    TDBUpgradeFrm(TPage page, QWidget* parent = nullptr, TDatabase* database = nullptr);

    // The menu command: the "升级" page as a fixed dialog. True when an upgrade was
    // committed (the caller restarts the program).
    static bool ShowUpgrade(QWidget* parent = nullptr);
    // The hidden editor, on `version` (or the first version); true when closed with "确定".
    static bool EditScripts(const QString& version, QWidget* parent = nullptr);

    TUpgradeSet* Scripts() const { return scripts_; }
    // Reads the scripts again and fills the version lists.
    void ReloadScripts();

    // "升级" page.
    void PictureDoubleClicked();  // the third one shows "设置"
    bool RunUpgrade();            // "确定": true when the upgrade was committed
    bool Upgraded() const { return upgraded_; }
    void OpenEditor();  // "设置"

    // "编写" page.
    void SelectVersion(int row);
    void StoreMemo();  // the memo's text into the selected version (in memory)
    void AddVersion();
    void RenameVersion();
    void DeleteVersion();
    bool TestScript();
    void SaveScripts();  // "确定": save, "保存成功", close with OK
    void UpdateEditButtons();

    // The name question of "新增" and "重命名"; tests replace it. Returns the answer, empty
    // for Cancel.
    std::function<QString(const QString& title, const QString& preset)> AskVersionName;
    // How the editor is opened from "设置"; tests replace it.
    std::function<bool(const QString& version)> RunEditor;

    QStackedWidget* pages1;
    // "升级"
    QComboBox* cbVers1;
    QLabel* imgUpgrade1;
    QPushButton* btnOK1;
    QPushButton* btnCancel1;
    QPushButton* btnSetup1;
    QProgressBar* pbProgress1;
    // "编写"
    QListWidget* lbVers1;
    QPlainTextEdit* memScript1;
    QPushButton* btnAdd1;
    QPushButton* btnRename1;
    QPushButton* btnDelete1;
    QPushButton* btnTest1;
    QPushButton* btnSave1;
    QPushButton* btnClose1;
    QMenu* popVers1;

protected:
    bool EscapeCancels() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildUpgradePage();
    QWidget* BuildEditPage();
    void FillLists();
    TDatabase& Db() const;
    QString ProgramDir() const;

    TDatabase* database_;
    TUpgradeSet* scripts_;
    int pictureClicks_ = 0;
    int selectedRow_ = -1;
    bool upgraded_ = false;
};
