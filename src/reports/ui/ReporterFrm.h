#pragma once

#include <functional>

#include "shell/ui/aFrm.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class TRep;

// The print dialog "打印": the templates of one report group, "预览" (also a double-click),
// and with the design right "新建", "删除", "重命名" and "设计".
class TReporterFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TReporterFrm(QWidget* parent = nullptr);

    // Fills the list with the group's templates and selects the first.
    void SetGroupId(int groupId);
    int GroupId() const { return groupId_; }
    void SetCanDesign(bool canDesign);
    bool CanDesign() const { return canDesign_; }
    TRep* Reper = nullptr;

    // The asking of a text ("添加报表" ...): the input box, replaced by tests.
    std::function<bool(const QString& title, const QString& label, QString* text)> AskText;

    // The buttons; each does nothing but show "请先从左框列表中选中您要操作的项目." when no
    // template is selected (except "新建").
    void PreviewClick();
    void NewClick();
    void DeleteClick();
    void RenameClick();
    void DesignClick();

    // The ids of the listed templates in list order, and the selected one (0 when none).
    QList<qint64> ListedIds() const;
    qint64 SelectedId() const;
    void SelectId(qint64 id);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refill();
    bool Selected(qint64* id, QString* title) const;
    // Selected, or says that a template must be chosen first.
    bool Chosen(qint64* id, QString* title) const;

    int groupId_ = 0;
    bool canDesign_ = true;
    QListWidget* lstReports1_;
    QPushButton* btnPreview1_;
    QAction* actNew1_;
    QAction* actDelete1_;
    QAction* actRename1_;
    QAction* actDesign1_;
};
