/*
 * A dialog for the backup schedule and folder, which also runs a backup or a restore on demand.
 * The constructor builds the widgets and sets the three chooser functions to real file and folder
 * dialogs. LoadSettings must run before exec to fill the widgets from the stored settings, as
 * ShowBackupSettings does. The "备份" and "恢复" buttons each ask for a file, starting in the folder
 * typed in the edit box, run the operation against Db() under a wait cursor, and show the outcome.
 * A successful restore reloads the settings. CloseQuery writes the schedule and folder only for
 * OK, and a failed write keeps the dialog open.
 */
#include "maintenance/ui/BackupFrm.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Prompt.h"
#include "maintenance/BackupSettings.h"
#include "maintenance/DatabaseBackup.h"
#include "maintenance/ui/DirPickerFrm.h"
#include "shell/ui/Pictures.h"
#include "shell/ui/WaitCursor.h"
#include "widgets/ui/qzEdit.h"

namespace {

// The order matters: index i becomes the button id in rgType1, which is the TypeId written and
// read by the settings. For example, "每周星期一备份" has id 2.
const char* const ScheduleItems[] = {"不备份", "每次系统退出时备份", "每周星期一备份",
                                     "每月一号备份"};
// A Qt name filter with two entries separated by ";;", shared by the backup and restore dialogs.
const char* const BackupFilter = "备份文件(*.bak);;所有文件(*)";

}  // namespace

TFrmBackup::TFrmBackup(QWidget* parent, TDatabase* database)
    : TADlgFrm(parent), database_(database) {
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("备份设置与恢复"));
    auto* row = new QHBoxLayout(ClientArea());
    row->setContentsMargins(12, 12, 12, 8);
    auto* picture = new QLabel(ClientArea());
    picture->setObjectName(QStringLiteral("imgBackup1"));
    picture->setFixedWidth(96);
    ShowPictureOrBand(picture, QStringLiteral("backup.png"), 220);
    row->addWidget(picture, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    row->addLayout(column, 1);
    auto* schedule = new QGroupBox(QStringLiteral("备份计划"), ClientArea());
    schedule->setObjectName(QStringLiteral("gbType1"));
    auto* scheduleColumn = new QVBoxLayout(schedule);
    rgType1 = new QButtonGroup(this);
    // 4 is the number of ScheduleItems, so the ids run from 0 to 3.
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(ScheduleItems[i]), schedule);
        item->setObjectName(QStringLiteral("rbType%1").arg(i));
        rgType1->addButton(item, i);
        scheduleColumn->addWidget(item);
    }
    // Checked by default, so a schedule is already selected when LoadSettings meets a TypeId
    // without a button.
    rgType1->button(0)->setChecked(true);
    column->addWidget(schedule);

    auto* folder = new QGroupBox(QStringLiteral("备份目录"), ClientArea());
    folder->setObjectName(QStringLiteral("gbBackDir1"));
    auto* folderGrid = new QGridLayout(folder);
    // The backup is written by this program on this machine: beside an SQLite file, and for
    // the server by pg_dump on this workstation, not on the server.
    lblNote1 = new QLabel(folder);
    lblNote1->setObjectName(QStringLiteral("lblNote1"));
    lblNote1->setText(Db().IsServer()
                          ? QStringLiteral("注意：这里指的是本工作站(运行本程序的机器)的目录.")
                          : QStringLiteral("注意：这里指的是数据库所在机器的目录."));
    folderGrid->addWidget(lblNote1, 0, 0, 1, 2);
    edtBackDir1 = new TqzEdit(folder);
    edtBackDir1->setObjectName(QStringLiteral("edtBackDir1"));
    edtBackDir1->setMaxLength(255);
    edtBackDir1->setMinimumWidth(300);
    folderGrid->addWidget(edtBackDir1, 1, 0);
    btnPickDir1 = new QPushButton(QStringLiteral("..."), folder);
    btnPickDir1->setObjectName(QStringLiteral("btnPickDir1"));
    btnPickDir1->setAutoDefault(false);
    btnPickDir1->setFixedWidth(32);
    folderGrid->addWidget(btnPickDir1, 1, 1);
    column->addWidget(folder);
    column->addStretch(1);

    btnRestore1 = new QPushButton(QStringLiteral("恢复"), Band());
    btnRestore1->setObjectName(QStringLiteral("btnRestore1"));
    btnRestore1->setAutoDefault(false);
    btnBackup1 = new QPushButton(QStringLiteral("备份"), Band());
    btnBackup1->setObjectName(QStringLiteral("btnBackup1"));
    btnBackup1->setAutoDefault(false);
    // Inserted at positions 0 to 2, so restore, backup and a stretch come before whatever the band
    // already holds.
    BandLayout()->insertWidget(0, btnRestore1);
    BandLayout()->insertWidget(1, btnBackup1);
    BandLayout()->insertStretch(2, 1);

    // A save dialog with default suffix "bak": typing "daily" gives "daily.bak". Cancel returns an
    // empty string, which BackupNow treats as nothing to do.
    ChooseBackupFile = [this](const QString& dir) {
        QFileDialog dialog(this, QStringLiteral("备份"), dir, QString::fromUtf8(BackupFilter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("bak"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    ChooseRestoreFile = [this](const QString& dir) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("恢复"), dir,
                                            QString::fromUtf8(BackupFilter));
    };
    // PickDirectory returns `current` unless the operator confirms a folder, so on Cancel the edit
    // box gets back its own text.
    ChooseDirectory = [this](const QString& current) { return PickDirectory(current, this); };

    connect(btnPickDir1, &QPushButton::clicked, this,
            [this] { edtBackDir1->setText(ChooseDirectory(edtBackDir1->text())); });
    connect(btnBackup1, &QPushButton::clicked, this, [this] { BackupNow(); });
    connect(btnRestore1, &QPushButton::clicked, this, [this] { RestoreNow(); });
}

void TFrmBackup::ShowHelp(const QString& topic) {
    TADlgFrm::ShowHelp(topic.isEmpty() ? QStringLiteral("Backup") : topic);
}

TDatabase& TFrmBackup::Db() const {
    // Without a database passed in, the application database is used; ShowBackupSettings never
    // passes one.
    return database_ ? *database_ : AppDatabase();
}

void TFrmBackup::LoadSettings() {
    const TBackupSettings settings = ReadBackupSettings(Db());
    // button() returns null for a TypeId outside 0..3; the current choice is then kept.
    if (QAbstractButton* item = rgType1->button(settings.TypeId))
        item->setChecked(true);
    edtBackDir1->setText(settings.BackDir);
}

int TFrmBackup::Schedule() const {
    // checkedId() is -1 when no button is checked; that case is stored as 0.
    return qMax(0, rgType1->checkedId());
}

bool TFrmBackup::SaveSettings() {
    try {
        WriteBackupSettings(Db(), {Schedule(), edtBackDir1->text()});
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return false;
    }
    return true;
}

bool TFrmBackup::CloseQuery() {
    // Closing without OK stores nothing. For OK, a failed save returns false and the dialog stays
    // open.
    return result() != QDialog::Accepted || SaveSettings();
}

QString TFrmBackup::StartFolder() const {
    const QString dir = BackupFolderPath(edtBackDir1->text());
    // An empty folder path falls back to the home folder.
    return dir.isEmpty() ? QDir::homePath() : dir;
}

bool TFrmBackup::BackupNow() {
    const QString file = ChooseBackupFile(StartFolder());
    if (file.isEmpty())
        return false;
    QString error;
    bool done;
    {
        TWaitCursor hourglass;
        done = BackupTo(Db(), file, &error);
    }
    ShowInfo(done ? QStringLiteral("\r\n备份操作执行成功!") : QStringLiteral("\r\n") + error);
    return done;
}

bool TFrmBackup::RestoreNow() {
    const QString file = ChooseRestoreFile(StartFolder());
    if (file.isEmpty())
        return false;
    // Even after a file is chosen, declining the question leaves the data untouched.
    if (!Confirm(QStringLiteral("\r\n您确定要进行数据恢复操作吗?\t")))
        return false;
    QString error;
    bool done;
    {
        TWaitCursor hourglass;
        done = RestoreFrom(Db(), file, &error);
    }
    // The restored database has its own schedule and folder: OK must not store the old ones.
    if (done)
        LoadSettings();
    ShowInfo(done ? QStringLiteral("\r\n恢复操作执行成功!") : QStringLiteral("\r\n") + error);
    return done;
}

void TFrmBackup::ShowBackupSettings(QWidget* parent) {
    // ShowHelp, LoadSettings and CloseQuery all reach the database through Db(); here it is the
    // application database.
    TFrmBackup frm(parent);
    frm.LoadSettings();
    frm.exec();
}
