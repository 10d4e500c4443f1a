#pragma once
#include <QDialog>

// Placeholder for the results dialog: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TtrainResultForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtrainResultForm(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
