#pragma once
#include <QTableView>
#include <QWidget>
#include <QPalette>

// Placeholder for the exam history page: an empty white page in the main window until
// its own code arrives. It counts the calls of its initialisation so that the
// main window's module switching can be checked.
class TwgzxFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TwgzxFrame(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
        DBGridEh1->hide();
        pnlNoData->hide();
    }

    void initInterFace() { ++initCalls; }
    int initCalls = 0;

    // The module grid and its no-data panel, hidden until the module lists rows.
    QTableView *DBGridEh1 = new QTableView(this);
    QWidget *pnlNoData = new QWidget(this);
};
