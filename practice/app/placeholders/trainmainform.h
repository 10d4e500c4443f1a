#pragma once
#include <QDialog>

// Placeholder for the practice window: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TtrainMainForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtrainMainForm(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
