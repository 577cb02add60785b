#pragma once

#include <QFrame>

class QLabel;

// The title band of the report windows: white, a picture at the left, the bold title beside it
// and a grey line along the bottom edge.
class TTitle1Fra : public QFrame {
    Q_OBJECT
public:
    explicit TTitle1Fra(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* imgTitle1_;
    QLabel* lblTitle1_;
};
