#pragma once
#include <QDialog>

// Placeholder for the error feedback dialog: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TtrainCtfkForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtrainCtfkForm(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
