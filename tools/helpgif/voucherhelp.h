#pragma once
#include "gifencoder.h"

#include <QDate>
#include <QList>
#include <QString>

// The voucher an operation question asks for, as its expected answer states it:
// "date,summary,attachments,借 account amount,...,贷 account amount,...".
struct VoucherHelp {
    struct Line {
        bool debit = true;
        QString account;
        QString amount;
    };
    QDate date;
    QString summary;
    int attachments = 0;
    QList<Line> lines;

    // False when the text is not such an answer.
    static bool parse(const QString &answer, VoucherHelp &help);
};

// The steps of entering the voucher, drawn from the real voucher editor.
QList<gifencoder::Frame> voucherFrames(const VoucherHelp &help);
