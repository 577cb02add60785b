#pragma once

#include "shell/ui/ADlgFrm.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

// The folder picker of the backup settings: the places of this machine (its root, the home
// folder and the mounted drives), the folder tree below the chosen one, and a label that always
// shows the folder selected in the tree.
class TDirPickerFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TDirPickerFrm(QWidget* parent = nullptr);

    // Selects a folder (its place and the folder in the tree); a path that is no folder is
    // ignored and the tree stays where it was.
    void SelectDirectory(const QString& dir);
    // The folder shown in the label.
    QString Directory() const;

    QComboBox* cbDrive1;
    QTreeView* tvDirs1;
    QLabel* lblDir1;

private:
    void ShowPlace(const QString& root);
    QFileSystemModel* model_;
};

// The picker opened on `current`; returns `current` unchanged unless the operator confirms a
// folder with OK.
QString PickDirectory(const QString& current, QWidget* parent = nullptr);
