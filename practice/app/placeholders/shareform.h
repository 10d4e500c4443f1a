#pragma once
#include <QDialog>

// Placeholder for the holder of the web-service client: created at start-up in its place until its own
// code arrives, so the start-up order stays complete.
class TshareForm : public QDialog
{
    Q_OBJECT
public:
    explicit TshareForm(QWidget *parent = nullptr)
        : QDialog(parent)
    {
    }
};
