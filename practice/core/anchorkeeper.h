#pragma once
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Watches one parent and moves or stretches its anchored children on every resize.
class AnchorKeeper : public QObject
{
    Q_OBJECT
public:
    explicit AnchorKeeper(QWidget *parent);

    void add(QWidget *control, int edges);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QPointer<QWidget> control;
        int edges;
        QMargins distances;
    };
    void place(const Entry &entry, const QSize &parentSize) const;

    QList<Entry> entries_;
};
