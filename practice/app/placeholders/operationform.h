#pragma once
#include <QDialog>

// Placeholder for the operation-question bar: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TOperationForm : public QDialog
{
    Q_OBJECT
public:
    explicit TOperationForm(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
