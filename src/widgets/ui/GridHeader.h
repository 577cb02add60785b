#pragma once

#include <QHeaderView>
#include <functional>

// The grid's title row. A caption "组|列" is drawn on two levels: the group once across
// neighbouring columns of the same group, the column's own caption below it. A sort marker
// (a triangle pointing up for ascending, down for descending, and the marker's place in the
// sort when several columns carry one) is drawn at the right of a title.
class TGridHeader : public QHeaderView {
    Q_OBJECT
public:
    // marker: 0 none, 1 ascending, 2 descending; order: 1-based place among the sort keys.
    struct Marker {
        int Direction = 0;
        int Order = 0;
    };

    explicit TGridHeader(QWidget* parent = nullptr);

    void SetMarkerSource(std::function<Marker(int logical)> source) { markers_ = source; }
    void SetSingleHeight(int height);
    // Whether some caption has a group (two title rows).
    bool TwoLevels() const;

    // The group and the column caption of a title ("组|列" gives 组 and 列; no bar: no group).
    static void SplitCaption(const QString& caption, QString* group, QString* title);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QString CaptionOf(int logical) const;
    QString GroupOf(int logical) const;
    void DrawCell(QPainter* painter, const QRect& rect, const QString& text) const;

    std::function<Marker(int)> markers_;
    int singleHeight_ = 20;
};
