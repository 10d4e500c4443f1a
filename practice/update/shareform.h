#pragma once
#include "httprio.h"

#include <QDialog>

// Created at start-up and never shown: it holds the client of the web
// service, set up from config.ini when the form is created.
class TshareForm : public QDialog
{
    Q_OBJECT
public:
    explicit TshareForm(QWidget *parent = nullptr);
    ~TshareForm() override;

    THTTPRIO HTTPRIO1;
};

// The one instance; null outside its life.
extern TshareForm *shareForm;
