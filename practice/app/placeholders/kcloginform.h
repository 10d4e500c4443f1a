#pragma once
#include <QDialog>

// Placeholder for the exam-room notice: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TkcloginForm : public QDialog
{
    Q_OBJECT
public:
    explicit TkcloginForm(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
