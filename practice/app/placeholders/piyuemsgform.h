#pragma once
#include <QDialog>

// Placeholder for the grading prompt: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TpiyueMsgForm : public QDialog
{
    Q_OBJECT
public:
    explicit TpiyueMsgForm(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
