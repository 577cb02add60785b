#pragma once

#include <QWidget>
#include <functional>

class QHeaderView;

// The grid's footer row: below each column whose footer is on, its text, aligned with the
// column as the title row places it.
class TGridFooter : public QWidget {
    Q_OBJECT
public:
    TGridFooter(QHeaderView* header, QWidget* parent);
    // The text under a column (logical index); empty for none.
    void SetTextSource(std::function<QString(int logical)> source) { text_ = source; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHeaderView* header_;
    std::function<QString(int)> text_;
};
