/*
 * A folder picker dialog. A combo box lists the places of this machine, a QFileSystemModel tree
 * shows only the folders under the chosen place, and a label holds the chosen path. Directory()
 * returns the label's text. Changing the place re-roots the tree and resets the label when the
 * label's folder is not under that place. Selecting a tree item copies its path into the label.
 * SelectDirectory sets both the place and the tree item from a path. PickDirectory wraps the
 * dialog and keeps the old value unless OK is pressed.
 */
#include "maintenance/ui/DirPickerFrm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The places a folder is picked from: the root, the home folder, then every mounted volume
// that is a real device.
QStringList Places() {
    // Root and home come first. A volume whose root is already listed is not added again.
    QStringList places{QDir::rootPath(), QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // Only volumes backed by a device under "/dev/" are listed, which leaves pseudo file
        // systems out.
        if (volume.isValid() && volume.device().startsWith("/dev/") && !places.contains(root))
            places << root;
    }
    return places;
}

// The longest place the path lies in.
QString PlaceOf(const QStringList& places, const QString& path) {
    QString best = QDir::rootPath();
    for (const QString& place : places) {
        // The trailing slash keeps "/home" from matching "/homework". For "/home/ann/x" with
        // places "/" and "/home", the result is "/home".
        const QString prefix = place.endsWith(QLatin1Char('/')) ? place : place + QLatin1Char('/');
        if ((path == place || path.startsWith(prefix)) && place.size() > best.size())
            best = place;
    }
    return best;
}

}  // namespace

TDirPickerFrm::TDirPickerFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("DirPickerFrm"));
    setWindowTitle(QStringLiteral("选择目录"));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(12, 12, 12, 8);
    column->addWidget(new QLabel(QStringLiteral("请选择备份目录"), ClientArea()));
    cbDrive1 = new QComboBox(ClientArea());
    cbDrive1->setObjectName(QStringLiteral("cbDrive1"));
    cbDrive1->addItems(Places());
    column->addWidget(cbDrive1);

    model_ = new QFileSystemModel(this);
    // The tree shows folders and drives, without "." and "..".
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    tvDirs1 = new QTreeView(ClientArea());
    tvDirs1->setObjectName(QStringLiteral("tvDirs1"));
    tvDirs1->setModel(model_);
    // Only the name column stays visible.
    for (int c = 1; c < model_->columnCount(); ++c)
        tvDirs1->hideColumn(c);
    tvDirs1->header()->hide();
    tvDirs1->setMinimumSize(360, 300);
    column->addWidget(tvDirs1, 1);

    lblDir1 = new QLabel(ClientArea());
    lblDir1->setObjectName(QStringLiteral("lblDir1"));
    lblDir1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblDir1->setMaximumWidth(360);
    lblDir1->setWordWrap(true);
    column->addWidget(lblDir1);

    connect(cbDrive1, &QComboBox::currentTextChanged, this, &TDirPickerFrm::ShowPlace);
    connect(tvDirs1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    lblDir1->setText(model_->filePath(current));
            });
    ShowPlace(cbDrive1->currentText());
}

void TDirPickerFrm::ShowPlace(const QString& root) {
    tvDirs1->setRootIndex(model_->index(root));
    // A label still under the new place is kept. Otherwise the place itself becomes the choice and
    // the tree selection is cleared.
    if (!Directory().startsWith(root)) {
        lblDir1->setText(root);
        tvDirs1->setCurrentIndex(QModelIndex());
    }
}

void TDirPickerFrm::SelectDirectory(const QString& dir) {
    QString path = dir;
    // A trailing backslash is dropped before the folder check.
    if (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const QFileInfo info(path);
    // An empty path or a path that is no folder changes nothing.
    if (path.isEmpty() || !info.isDir())
        return;
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    const QStringList places = [this] {
        QStringList list;
        for (int i = 0; i < cbDrive1->count(); ++i)
            list << cbDrive1->itemText(i);
        return list;
    }();
    // When the place changes, this calls ShowPlace through currentTextChanged, which re-roots the
    // tree before the item is selected below.
    cbDrive1->setCurrentText(PlaceOf(places, clean));
    const QModelIndex index = model_->index(clean);
    tvDirs1->setCurrentIndex(index);
    tvDirs1->scrollTo(index);
    lblDir1->setText(clean);
}

QString TDirPickerFrm::Directory() const {
    return lblDir1->text();
}

QString PickDirectory(const QString& current, QWidget* parent) {
    TDirPickerFrm picker(parent);
    // Without a folder yet, the operator's home is where a folder is usually found.
    picker.SelectDirectory(current.isEmpty() ? QDir::homePath() : current);
    // Cancel, or OK with an empty label, returns `current` unchanged.
    if (picker.exec() != QDialog::Accepted || picker.Directory().isEmpty())
        return current;
    return picker.Directory();
}
