#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTreeWidget>

class TDataSet;

// The fields the designer offers for dropping onto a band: the fields of each handed data set
// (under "d0", "d1" ...), the print variables and the page values. Each item carries the
// expression it inserts ("[d0.Code]", "[u_Company]", "[Page#]"); a double-click or Enter
// chooses it, a drag carries it to the page.
class TDesignFieldList : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int ExpressionRole = Qt::UserRole + 1;

    TDesignFieldList(const QList<QPair<QString, TDataSet*>>& sets,
                     const QList<QPair<QString, QString>>& variables, QWidget* parent = nullptr);

    // The item inserting `expression`, nullptr when there is none.
    QTreeWidgetItem* FindExpression(const QString& expression) const;

signals:
    void FieldChosen(const QString& expression);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void keyPressEvent(QKeyEvent* event) override;
};
