#pragma once
#include <QHeaderView>

// A horizontal grid header whose titles may have two levels, written
// "upper|lower": neighbouring columns with the same upper title share one
// band above their own titles; columns without "|" take the full height.
class TwoLevelHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TwoLevelHeader(QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QString title(int logicalIndex) const;
    QString upper(int logicalIndex) const;
    void drawCell(QPainter *painter, const QRect &rect, const QString &text, int logicalIndex) const;
};
