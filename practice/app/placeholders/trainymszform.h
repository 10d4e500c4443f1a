#pragma once
#include <QDialog>

// Placeholder for the page-settings dialog: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TtrainYmszForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtrainYmszForm(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
