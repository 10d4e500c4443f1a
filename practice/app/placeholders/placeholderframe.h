#pragma once
#include <QPalette>
#include <QTableView>
#include <QWidget>

// A module page of the main window whose own code has not arrived yet: an empty
// white page that counts the calls of its initialisation, so that the main
// window's module switching can be checked.
class PlaceholderFrame : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderFrame(QWidget *parent = nullptr) : QWidget(parent)
    {
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
    }

    int initCalls = 0;
};

// A placeholder page of a module that lists rows: its grid and no-data panel,
// hidden until the module lists rows.
class PlaceholderGridFrame : public PlaceholderFrame
{
    Q_OBJECT
public:
    explicit PlaceholderGridFrame(QWidget *parent = nullptr) : PlaceholderFrame(parent)
    {
        DBGridEh1->hide();
        pnlNoData->hide();
    }

    QTableView *DBGridEh1 = new QTableView(this);
    QWidget *pnlNoData = new QWidget(this);
};
